#pragma once

#include <QApplication>

class Morvalistre;

// The application: its event dispatch reports any failure that a handler leaves unhandled and
// ends the program, and once the program is ending it hands no further input or tick to the
// windows.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Ends the program at once: every window closes and no pending event is handled.
    void end(int status);

private:
    bool ending_ = false;
};

// What must hold before the application is made: one screen pixel per picture pixel.
void prepareScreenScaling();

// Maps the families the windows ask for onto fonts the machine has.
void installFontSubstitutes();

// Loads the board and shows it centred on the screen as the active window, focus on "Quiter".
void startBoard(Morvalistre& board);

// Ends the program at once, as "Quitter", "Quiter" and the board's close box do.
void endProgram(int status = 0);

// Frees the instructions window and the about box, loaded or waiting to be freed, once the event
// loop is over.
void unloadSecondaryWindows();

// The program: the board as the start-up window, then the event loop until the program ends. The
// arguments are ignored, whatever they are.
int runProgram(int argc, char** argv);

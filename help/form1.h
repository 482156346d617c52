#pragma once

#include <QWidget>

class CommandButton;
class TextBox;

// The instructions window: the board's "Aide" shows it, its "OK" hides it and brings the board back.
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1();

    // Run each time the window is loaded, before it is first shown.
    void Form_Load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void mode_emploi();
    void Command1_Click();

    TextBox* Text1 = nullptr;
    CommandButton* Command1 = nullptr;
};

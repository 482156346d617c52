#pragma once

#include "board/morvalistre.h"
#include "board/program.h"

#include <QImage>
#include <QPoint>
#include <QTest>
#include <memory>
#include <optional>

class Timer;
class QWindow;

// The board's members, read as a whole.
struct BoardMembers {
    QString a0, a1, a2, a3, b0, b1, b2, b3;
    QString mot_bin, nombre, suffixe;
    std::optional<double> chiffre;
    std::optional<int> cible;
    QString hex_a, hex_b;
    qint16 tics = 0;
    bool operator==(const BoardMembers&) const = default;
};

struct BoardInspector {
    static BoardMembers members(const Morvalistre& board);
    static Timer& timer(Morvalistre& board);
};

// A board made and started as the program does it.
std::unique_ptr<Morvalistre> startedBoard();

// A click at a point of a window, given in the window's coordinates: the stacking decides which
// control takes it, as for a user.
void clickAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton);

// A click at the centre of a control, or at an offset from its top-left corner.
QPoint pointOf(QWidget& window, const char* control, std::optional<QPoint> offset = std::nullopt);
void clickOn(QWidget& window, const char* control, std::optional<QPoint> offset = std::nullopt);

// The instructions window ("Form1") or the about box ("Info") while it is loaded, or nothing.
QWidget* loadedWindow(const QString& name);

// Delivers the tick that the board's timer would give at the end of its period; false when the
// timer is not running.
bool tick(Morvalistre& board);

// A key pressed and released on a window as a real keyboard sends it: the keypad's Enter
// (Qt::Key_Enter) comes with the keypad modifier.
void keyClickAt(QWindow* window, Qt::Key key);

// Which control a click at the centre of a control would reach.
QString controlAt(QWidget& window, QPoint point);

QImage grabbed(QWidget& widget);

// A run of the program's start-up in a child process that plays the given steps (tests/driver.cpp),
// with extra environment settings as NAME=VALUE.
struct DriverRun {
    int status;
    QString out;
    QString err;
};
DriverRun runDriver(const QStringList& steps, const QStringList& settings = {});

// A test program's main, with the program's own application.
#define MORVALISTRE_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv) {                                                                        \
        prepareScreenScaling();                                                                              \
        Application application(argc, argv);                                                                 \
        installFontSubstitutes();                                                                            \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

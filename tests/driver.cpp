// Starts the program as its main does, then plays the steps given on the command line, one event
// loop turn apart: "click:NAME" clicks the centre of a board control and "click:Form1/NAME" or
// "click:Info/NAME" one of that window, "key:space|enter|keypad-enter|tab" goes to the focused
// control ("enter" being the main Enter key), "menu:NAME" chooses a menu entry, "close" uses the
// board's close box and "close:Form1" or "close:Info" that window's, "wait:MS" lets time pass,
// "failon:NAME" makes a click on that control fail and "stop" leaves the event loop with status 3,
// as a program still running at the end of the script does. Actions joined by "+" are one step.
// When the program has ended it prints its exit status, the board's state, how many windows still
// show, how many secondary windows are left once the program has unloaded them, and which windows
// showed.
#include "testsupport.h"

#include "board/controls.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"

#include <QAction>
#include <QTimer>
#include <cstdio>
#include <new>

namespace {

// The window that a step names, the board when it names none.
QWidget& windowNamed(Morvalistre& board, const QString& name) {
    QWidget* window = name == "Form1" || name == "Info" ? loadedWindow(name) : &board;
    if (!window)
        qFatal("no window %s is loaded", qPrintable(name));
    return *window;
}

void act(Morvalistre& board, const QString& action) {
    const QString argument = action.section(':', 1);
    if (action.startsWith("click:")) {
        const bool inWindow = argument.contains('/');
        clickOn(windowNamed(board, inWindow ? argument.section('/', 0, 0) : QString()),
                qPrintable(argument.section('/', inWindow ? 1 : 0)));
    } else if (action.startsWith("key:")) {
        const Qt::Key key = argument == "space"          ? Qt::Key_Space
                            : argument == "tab"          ? Qt::Key_Tab
                            : argument == "keypad-enter" ? Qt::Key_Enter
                                                         : Qt::Key_Return;
        keyClickAt(QGuiApplication::focusWindow(), key);
    } else if (action.startsWith("menu:")) {
        board.findChild<QAction*>(argument)->trigger();
    } else if (action == "close" || action.startsWith("close:")) {
        windowNamed(board, argument).close();
    } else if (action == "stop") {
        QCoreApplication::exit(3);
    } else if (action.startsWith("failon:")) {
        QObject::connect(board.findChild<ImageControl*>(argument), &ImageControl::clicked, &board,
                         [] { throw std::bad_alloc(); });
    }
}

void play(Morvalistre& board, QStringList steps) {
    if (steps.isEmpty()) {
        // The script is over and the program still runs.
        QTimer::singleShot(3000, &board, [] { QCoreApplication::exit(3); });
        return;
    }
    const QString step = steps.takeFirst();
    const int delay = step.startsWith("wait:") ? step.section(':', 1).toInt() : 0;
    QTimer::singleShot(delay, &board, [&board, step, steps] {
        if (!step.startsWith("wait:"))
            for (const QString& action : step.split('+'))
                act(board, action);
        play(board, steps);
    });
}

} // namespace

int main(int argc, char** argv) {
    prepareScreenScaling();
    Application application(argc, argv);
    installFontSubstitutes();
    Morvalistre board;
    startBoard(board);
    if (!QTest::qWaitForWindowActive(&board))
        std::fprintf(stderr, "the board did not become the active window\n");
    play(board, application.arguments().mid(1));
    const int status = application.exec();
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window->objectName();
    shown.sort();
    unloadSecondaryWindows();
    int left = 0;
    for (QWidget* widget : QApplication::allWidgets())
        left += qobject_cast<Form1*>(widget) || qobject_cast<Info*>(widget);

    const BoardMembers m = BoardInspector::members(board);
    std::printf(
        "status=%d bits=%s%s%s%s%s%s%s%s hex_a=%s hex_b=%s tics=%d timer=%s windows=%d left=%d shown=%s\n",
        status, qPrintable(m.a3), qPrintable(m.a2), qPrintable(m.a1), qPrintable(m.a0), qPrintable(m.b3),
        qPrintable(m.b2), qPrintable(m.b1), qPrintable(m.b0), qPrintable(m.hex_a), qPrintable(m.hex_b),
        m.tics, BoardInspector::timer(board).isEnabled() ? "on" : "off", int(shown.size()), left,
        qPrintable(shown.join(',')));
    return status;
}

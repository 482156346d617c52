#include "board/program.h"

#include "board/morvalistre.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"

#include <QFont>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Hiding or closing the last window does not stop the event loop; an explicit exit does,
    // carrying its status.
    setQuitOnLastWindowClosed(false);
}

namespace {

bool isInputOrTick(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::Timer:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    // Returning true reports the event as handled although the receiver never saw it. Other types,
    // such as hide and deferred delete, still pass.
    if (ending_ && isInputOrTick(event))
        return true;
    // Exceptions must not travel through Qt's event loop, so they are caught at this boundary.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "morvalistre: unhandled failure in an event handler: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "morvalistre: unhandled failure in an event handler\n");
    }
    end(EXIT_FAILURE);
    return true;
}

void Application::end(int status) {
    // Set before the windows are hidden, since exit() only asks the loop to return and handlers
    // may still be on the stack.
    ending_ = true;
    for (QWidget* window : topLevelWidgets())
        window->hide();
    exit(status);
}

// Qt reads these variables while the application object is being made, so later changes would have
// no effect.
void prepareScreenScaling() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Fonts given in points keep the size they have at 96 dots per inch whatever the screen says,
    // so that the menu bar and the button keep their pixel heights too.
    qputenv("QT_FONT_DPI", "96");
}

void installFontSubstitutes() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

void startBoard(Morvalistre& board) {
    board.Form_Load();
    const QRect screen = board.screen()->availableGeometry();
    // Uses the size the board has after Form_Load, centred in the screen area left free by panels
    // and taskbars.
    board.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, board.size(), screen));
    board.show();
    board.activateWindow();
    // Looks the button up by object name, so a child widget must bear exactly this name.
    board.findChild<QWidget*>("Quit")->setFocus(Qt::OtherFocusReason);
}

void endProgram(int status) {
    if (auto* application = qobject_cast<Application*>(QCoreApplication::instance()))
        application->end(status);
    else
        QCoreApplication::exit(status);
}

void unloadSecondaryWindows() {
    // A window closed by its close box may still wait to be freed, with no event loop left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SingleWindow<Form1>::unload();
    SingleWindow<Info>::unload();
}

int runProgram(int argc, char** argv) {
    // The program reads no command line: the toolkit is handed the program's name alone, so that
    // none of its own options (-title, -geometry, -style, -reverse and the rest) can change it.
    char fallbackName[] = "morvalistre";
    char* nameOnly[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int nameCount = 1;
    prepareScreenScaling();
    Application application(nameCount, nameOnly);
    installFontSubstitutes();
    Morvalistre board;
    startBoard(board);
    const int status = application.exec();
    unloadSecondaryWindows();
    return status;
}

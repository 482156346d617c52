/*
 * Lets tests drive the real board and its secondary windows through Qt's own event paths. A test
 * gets a shown board, sends it clicks, keys and timer ticks, then reads back its private state or
 * its pixels. runDriver instead plays a script in a separate process, so that exit status and
 * output can be checked too.
 */
#include "testsupport.h"

#include "board/controls.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimerEvent>
#include <QWindow>

// Values are matched by position, so this order must follow the fields of BoardMembers.
BoardMembers BoardInspector::members(const Morvalistre& b) {
    return {b.a0,      b.a1,     b.a2,      b.a3,      b.b0,    b.b1,    b.b2,    b.b3,
            b.mot_bin, b.nombre, b.suffixe, b.chiffre, b.cible, b.hex_a, b.hex_b, b.tics};
}

Timer& BoardInspector::timer(Morvalistre& board) {
    return *board.Timer1;
}

std::unique_ptr<Morvalistre> startedBoard() {
    auto board = std::make_unique<Morvalistre>();
    startBoard(*board);
    if (!QTest::qWaitForWindowExposed(board.get()))
        qWarning("the board was not exposed");
    return board;
}

void clickAt(QWidget& window, QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(window.windowHandle(), button, {}, point);
}

// The offset counts from the control's own top-left corner: (3, 2) in a control at (100, 40) gives
// (103, 42).
QPoint pointOf(QWidget& window, const char* control, std::optional<QPoint> offset) {
    auto* widget = window.findChild<QWidget*>(control);
    Q_ASSERT_X(widget, "pointOf", control);
    const QPoint inside = offset.value_or(widget->rect().center());
    return widget->mapTo(&window, inside);
}

void clickOn(QWidget& window, const char* control, std::optional<QPoint> offset) {
    clickAt(window, pointOf(window, control, offset));
}

QWidget* loadedWindow(const QString& name) {
    if (name == "Form1")
        return SingleWindow<Form1>::loaded();
    if (name == "Info")
        return SingleWindow<Info>::loaded();
    return nullptr;
}

// Delivers one tick synchronously, without waiting for the interval; a timer that is not ticking
// gets nothing.
bool tick(Morvalistre& board) {
    Timer& timer = BoardInspector::timer(board);
    if (!timer.isTicking())
        return false;
    QTimerEvent event(timer.tickerId());
    QCoreApplication::sendEvent(&timer, &event);
    return true;
}

// Qt::Key_Enter is the keypad's key and carries its modifier; the main one is Qt::Key_Return.
void keyClickAt(QWindow* window, Qt::Key key) {
    QTest::keyClick(window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

QString controlAt(QWidget& window, QPoint point) {
    QWidget* widget = window.childAt(point);
    return widget ? widget->objectName() : QString();
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

DriverRun runDriver(const QStringList& steps, const QStringList& settings) {
    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Applied after the platform, so a setting can override it; "A=b=c" sets A to "b=c".
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    driver.setProcessEnvironment(environment);
    driver.start(qEnvironmentVariable("MORVALISTRE_DRIVER"), steps);
    if (!driver.waitForFinished(20000))
        driver.kill();
    return {driver.exitCode(), QString::fromLocal8Bit(driver.readAllStandardOutput()),
            QString::fromLocal8Bit(driver.readAllStandardError())};
}

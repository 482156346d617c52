// The instructions window and the about box as the board's menu bar opens them, their "OK" and
// close boxes, their keys and looks, and the ways the program ends while they are open.
#include "testsupport.h"

#include "board/controls.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"
#include "help/textbox.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QWindow>

namespace {

// How many instances of the window class exist, counting any that wait to be freed.
int instances(const QString& window) {
    // Ordinary event processing does not promise to run a deferred delete, so those pending are
    // delivered by name here; otherwise a closed window could still be found among the widgets
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    // The list holds hidden windows and child controls too. isWindow() keeps out a child that
    // happens to bear the same object name, and the comparison adds 0 or 1.
    for (QWidget* widget : QApplication::allWidgets())
        count += widget->objectName() == window && widget->isWindow();
    return count;
}

// A click on an item of the board's menu bar, where the user sees it.
void choose(Morvalistre& board, const char* item) {
    QMenuBar* bar = board.menuBar();
    // "aid" and "prop" are found directly as actions. "fich" is a menu, so this lookup gives null
    // and the action that stands for the menu in the bar is used instead, since actionGeometry()
    // needs an action. The name must belong to one or the other, because the second lookup is not
    // checked.
    QAction* action = board.findChild<QAction*>(item);
    if (!action)
        action = board.findChild<QMenu*>(item)->menuAction();
    clickAt(board, bar->mapTo(&board, bar->actionGeometry(action).center()));
}

// The menu-bar item that opens each window, and where its client area opens when it is loaded.
const char* opener(const QString& window) {
    return window == "Form1" ? "aid" : "prop";
}
QPoint initialPlace(const QString& window) {
    return window == "Form1" ? QPoint(141, 121) : QPoint(237, 105);
}

// Form1 must be loaded, shown or hidden, because the result of loaded() is dereferenced unchecked.
// The reference must not be kept across a step that closes the window.
TextBox& text1() {
    return *SingleWindow<Form1>::loaded()->findChild<TextBox*>("Text1");
}

Qt::Key keyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys{
        {"enter", Qt::Key_Return},        {"escape", Qt::Key_Escape}, {"tab", Qt::Key_Tab},
        {"backtab", Qt::Key_Backtab},     {"space", Qt::Key_Space},   {"x", Qt::Key_X},
        {"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete}};
    // A name missing from the table gives key 0 and no error, so a new key used in keys_data() has
    // to be entered here first.
    return keys.value(name);
}

// The comparison is exact, so even a faintly blended edge pixel of a glyph counts as ink. The row
// must lie inside the image.
bool inkless(const QImage& image, int row, QRgb background) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) != background)
            return false;
    return true;
}

QString focusName() {
    // This is the focus of the whole application, which is null while no window of the program is
    // active. It differs from window->focusWidget(), which also answers for a window that is
    // hidden or in the background.
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString activeName() {
    QWidget* active = QApplication::activeWindow();
    return active ? active->objectName() : QString();
}

// The lines of the box as the user sees them: one per paragraph of its document.
QStringList shownLines(TextBox& box) {
    QStringList lines;
    // A text that ends with a line break has one more, empty block after it, so 18 terminated
    // lines come back as 19 entries.
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

// Drives the real widgets of a board that init() builds anew for each data row. open() and play()
// act as the user would, through menu clicks, buttons and close(), and the tests then compare
// window state, text, geometry and pixels. programEnds() works differently: it hands its steps to
// runDriver() and judges what that run reports, since those steps end the program.
class HelpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Morvalistre> board;

    QWidget& open(const QString& window) {
        choose(*board, opener(window));
        QWidget* opened = loadedWindow(window);
        // QVERIFY cannot be used in a function that returns a reference, as it would leave with a
        // bare return. Aborting with the item's name is clearer than going on with a null pointer.
        if (!opened)
            qFatal("the menu-bar item %s loaded no window", opener(window));
        return *opened;
    }

    // A step of the user: "open" chooses the window's menu-bar item, "ok" presses its "OK",
    // "closebox" closes it from its title bar, "board" brings the board back to the front.
    void play(const QString& window, const QString& step) {
        // A step that matches none of the names does nothing and raises no error, so a misspelt
        // step in a data row would go unnoticed. "ok" and "closebox" need the window to be loaded,
        // as the pointer is used unchecked.
        if (step == "open") {
            open(window);
        } else if (step == "ok") {
            clickOn(*loadedWindow(window), "Command1");
        } else if (step == "closebox") {
            loadedWindow(window)->close();
        } else if (step == "board") {
            board->activateWindow();
            // Activation is answered by the window system some time later, hence the wait. On
            // failure this macro leaves play() only, not the test that called it.
            QTRY_VERIFY(board->isActiveWindow());
        }
    }

private slots:
    void init() { board = startedBoard(); }
    // Qt Test calls this after each row, even a failed one, so windows left open by a test do not
    // reach the next row. They are unloaded while the board still exists.
    void cleanup() {
        unloadSecondaryWindows();
        board.reset();
    }

    void openingFollowsTheWindowState_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("loadedAfresh");
        QTest::addColumn<QString>("active");
        // Five rows for each of the two windows. The test has already opened the window once when
        // the steps begin, so a single "open" means choosing the item again while the window is
        // shown.
        for (const char* window : {"Form1", "Info"}) {
            QTest::addRow("%s shown", window) << window << QStringList{"open"} << false << window;
            // Show brings a shown window to the front; making the about box visible again does not.
            QTest::addRow("%s behind the board", window)
                << window << QStringList{"board", "open"} << false
                << (window == QString("Form1") ? window : "Morvalistre");
            QTest::addRow("%s hidden by OK", window)
                << window << QStringList{"ok", "open"} << false << window;
            QTest::addRow("%s closed by its close box", window)
                << window << QStringList{"closebox", "open"} << true << window;
            // "loadedAfresh" compares with the instance opened first, not with the one before the
            // last step. Here the close box ends the first instance, and the last "open" merely
            // shows the second one again, so the value is still true.
            QTest::addRow("%s closed, opened, hidden", window)
                << window << QStringList{"closebox", "open", "ok", "open"} << true << window;
        }
    }

    // The window is opened, the user moves it and selects its text, then the steps follow.
    void openingFollowsTheWindowState() {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(bool, loadedAfresh);
        QFETCH(QString, active);
        // The board is recorded before any window opens, so the comparison at the end covers the
        // whole sequence of steps.
        const BoardMembers boardBefore = BoardInspector::members(*board);
        const QImage boardLook = grabbed(*board);

        QWidget& first = open(window);
        QVERIFY(first.isVisible());
        QCOMPARE(first.geometry().topLeft(), initialPlace(window));
        // A "closebox" step destroys this widget and leaves the reference "first" dangling. The
        // QPointer turns null instead, which makes it possible to ask later whether the first
        // instance survived.
        QPointer<QWidget> firstInstance = &first;
        // The new place and the selected text mark this instance: a window that was only hidden
        // comes back with both, while one loaded again starts at its initial place with nothing
        // selected.
        const QPoint moved(300, 200);
        first.setGeometry(QRect(moved, first.size()));
        if (window == "Form1")
            text1().selectAll();

        QPointer<QWidget> beforeLastStep;
        for (const QString& step : steps) {
            // Set anew on each round, so after the loop it refers to whatever was loaded just
            // before the last step. After "closebox", "open" it differs from the window now shown;
            // after "ok", "open" it is the same window.
            beforeLastStep = loadedWindow(window);
            play(window, step);
            // A failed wait inside play() returns only to this loop, so the failure has to be
            // looked up here or the remaining steps would run on a wrong state.
            if (QTest::currentTestFailed())
                return;
            if (step == "ok") {
                // "OK" hides the window but keeps it loaded, so loadedWindow() must still find it.
                // The board then becomes active, which may take a moment.
                QVERIFY(!loadedWindow(window)->isVisible());
                QTRY_VERIFY(board->isActiveWindow());
            }
        }

        QWidget* now = loadedWindow(window);
        QVERIFY(now && now->isVisible());
        // This has to stay ahead of the next check: instances() also carries out pending deferred
        // deletes, so a closed first window is gone by the time its QPointer is read.
        QCOMPARE(instances(window), 1);
        QCOMPARE(firstInstance.isNull(), loadedAfresh);
        // For Form1 the corner is (141, 121) after a fresh load, and (300, 200) when the moved
        // window was merely hidden, covered or left shown.
        QCOMPARE(now->geometry().topLeft(), loadedAfresh ? initialPlace(window) : moved);
        QTRY_COMPARE(activeName(), active);
        if (window == "Form1") {
            // Its text is composed once per load.
            QCOMPARE(text1().text().size(), 889);
            QCOMPARE(text1().textCursor().hasSelection(), !loadedAfresh);
        }
        // A window loaded by the last step has the focus where it is put on loading.
        if (now != beforeLastStep)
            QCOMPARE(now->focusWidget()->objectName(), QString(window == "Form1" ? "Text1" : "Picture1"));
        // Opening, hiding and closing these windows leaves the board as it was.
        QCOMPARE(BoardInspector::members(*board), boardBefore);
        QCOMPARE(grabbed(*board), boardLook);
    }

    void bothWindowsOpenWhileTheBoardWorks() {
        QWidget& instructions = open("Form1");
        QWidget& about = open("Info");
        QVERIFY(instructions.isVisible() && about.isVisible());
        // Clicking a1close sets bit 1 of word A, giving binary 0010 and the digit 2; b0close sets
        // bit 0 of word B, giving 0001 and the digit 1.
        clickOn(*board, "a1close");
        clickOn(*board, "b0close");
        QCOMPARE(board->findChild<QLabel*>("a_h")->text(), QString("2"));
        QCOMPARE(board->findChild<QLabel*>("b_h")->text(), QString("1"));
        clickOn(*board, "bp_open");
        // As 2 is greater than 1, the push button hides a_pg_bw, and the picture a_pg_br in the
        // same place becomes the topmost control there.
        QCOMPARE(controlAt(*board, pointOf(*board, "a_pg_bw")), QString("a_pg_br"));
        QVERIFY(tick(*board));
        // The animation takes two ticks. The second one stops the timer, which the next line
        // relies on.
        QVERIFY(tick(*board));
        QVERIFY(!BoardInspector::timer(*board).isEnabled());
        // Either window comes back to the front when its item is chosen again.
        choose(*board, "aid");
        // The about box was opened last and lies in front, so this shows that choosing an item
        // again activates a window that is already visible, without hiding the other.
        QTRY_VERIFY(instructions.isActiveWindow());
        QVERIFY(about.isVisible());
        QCOMPARE(instances("Form1") + instances("Info"), 2);
    }

    void fichierOnlyOpensItsList() {
        const BoardMembers before = BoardInspector::members(*board);
        choose(*board, "fich");
        auto* list = board->findChild<QMenu*>("fich");
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->actions().size(), 1);
        QCOMPARE(list->actions().first()->text(), QString("Quitter"));
        // Escape closes the list without choosing "Quitter", so the board goes on running and its
        // members can be compared afterwards.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QVERIFY(!loadedWindow("Form1") && !loadedWindow("Info"));
        QCOMPARE(BoardInspector::members(*board), before);
    }

    void keys_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("focus");
        // Neither "OK" is a default or a cancel button: only the focused button takes Space or Enter.
        QTest::newRow("Form1 Enter") << "Form1" << QStringList{"enter"} << false << "Text1";
        QTest::newRow("Form1 Escape") << "Form1" << QStringList{"escape"} << false << "Text1";
        QTest::newRow("Form1 typing")
            << "Form1" << QStringList{"x", "backspace", "delete", "space"} << false << "Text1";
        QTest::newRow("Form1 Tab") << "Form1" << QStringList{"tab"} << false << "Command1";
        // Each window has two tab stops, so a second Tab returns to the first. It also shows that
        // the text box passes Tab on instead of keeping it.
        QTest::newRow("Form1 Tab Tab") << "Form1" << QStringList{"tab", "tab"} << false << "Text1";
        // Tab moves to "OK" and Space presses it, which hides the window. The focus expected is
        // then the board's own "Quit", because focusName() follows the active window.
        QTest::newRow("Form1 Tab Space") << "Form1" << QStringList{"tab", "space"} << true << "Quit";
        QTest::newRow("Form1 Tab Enter") << "Form1" << QStringList{"tab", "enter"} << true << "Quit";
        QTest::newRow("Form1 Tab Escape") << "Form1" << QStringList{"tab", "escape"} << false << "Command1";
        QTest::newRow("Info Enter") << "Info" << QStringList{"enter"} << false << "Picture1";
        QTest::newRow("Info Escape Space") << "Info" << QStringList{"escape", "space"} << false << "Picture1";
        QTest::newRow("Info Tab") << "Info" << QStringList{"tab"} << false << "Command1";
        // With two stops, going backwards from the first wraps round to the last, so Shift+Tab
        // ends on the same control as Tab.
        QTest::newRow("Info Shift+Tab") << "Info" << QStringList{"backtab"} << false << "Command1";
        QTest::newRow("Info Tab Tab") << "Info" << QStringList{"tab", "tab"} << false << "Picture1";
        QTest::newRow("Info Tab Space") << "Info" << QStringList{"tab", "space"} << true << "Quit";
        QTest::newRow("Info Tab Enter") << "Info" << QStringList{"tab", "enter"} << true << "Quit";
        QTest::newRow("Info Tab Escape") << "Info" << QStringList{"tab", "escape"} << false << "Command1";
    }

    void keys() {
        QFETCH(QString, window);
        QFETCH(QStringList, keys);
        QFETCH(bool, hidden);
        QFETCH(QString, focus);
        QWidget& opened = open(window);
        // The window must be active before the first key, otherwise the application has no focus
        // widget to compare and the keys might not reach the intended control.
        QTRY_VERIFY(opened.isActiveWindow());
        QCOMPARE(focusName(), QString(window == "Form1" ? "Text1" : "Picture1"));
        // The keys are sent to the window, not to a widget, so Qt itself passes each one to
        // whatever has the focus. That is what lets Tab change the receiver of the next key.
        for (const QString& key : keys)
            QTest::keyClick(opened.windowHandle(), keyNamed(key));
        QCOMPARE(opened.isVisible(), !hidden);
        QTRY_COMPARE(focusName(), focus);
        // Even a window hidden by its "OK" must still be the same loaded instance.
        QCOMPARE(loadedWindow(window), &opened);
        if (window == "Form1")
            QCOMPARE(text1().text().size(), 889);
    }

    void instructionLines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("leadingBlanks");
        QTest::addColumn<int>("length");
        // Lengths without the line breaks. They add up to 853, and 18 breaks of two characters
        // make 853 + 36 = 889, the size that the other tests expect. A change to one line must be
        // carried into these totals.
        const int lengths[] = {37, 1, 50, 68, 83, 85, 57, 70, 87, 81, 28, 68, 77, 60, 1, 0, 0, 0};
        for (int line = 1; line <= 18; ++line)
            QTest::addRow("line %d", line) << line
                                           << (line == 11   ? 2
                                               : line <= 15 ? 1
                                                            : 0)
                                           << lengths[line - 1];
    }

    // Each line as the program holds it and as the box shows it.
    void instructionLines() {
        QFETCH(int, line);
        QFETCH(int, leadingBlanks);
        QFETCH(int, length);
        open("Form1");
        // The text ends with a line break, so the split gives 19 parts, the last one empty. Line
        // numbers start at 1, the list at 0.
        const QString text = text1().text().split("\r\n").at(line - 1);
        QCOMPARE(text.size(), length);
        qsizetype blanks = 0;
        while (blanks < text.size() && text.at(blanks) == u' ')
            ++blanks;
        QCOMPARE(blanks, leadingBlanks);
        QCOMPARE(text.endsWith(' '), line == 1 || line == 2 || line == 15);
        QCOMPARE(shownLines(text1()).at(line - 1), text);
    }

    void instructionText() {
        open("Form1");
        TextBox& box = text1();
        const QString text = box.text();
        QCOMPARE(text.size(), 889);
        QCOMPARE(text.count("\r\n"), 18);
        QCOMPARE(text.count('\r'), 18);
        // Equal counts of the pair, of CR and of LF show that no break character stands alone: a
        // stray one would raise its own count to 19.
        QCOMPARE(text.count('\n'), 18);
        QVERIFY(text.endsWith("\r\n"));
        QVERIFY(text.startsWith(" Simulation d'un morvalistre logique \r\n"));
        QVERIFY(text.contains(" Entrer dans le regitres A"));
        // Plain apostrophes; é and à are the only letters outside ASCII.
        for (QChar c : text)
            QVERIFY2(c.unicode() < 0x80 || c == u'é' || c == u'à', qPrintable(QString(c)));
        // The box shows the 18 lines and the empty place after the last line break.
        QCOMPARE(shownLines(box).size(), 19);
        QCOMPARE(shownLines(box).join("\r\n"), text);

        QVERIFY(box.isReadOnly());
        QVERIFY(box.textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        // The selection holds one separator character for each of the 18 breaks instead of two, so
        // 853 + 18 = 871 where text() has 889.
        QCOMPARE(box.textCursor().selectedText().size(), 871);
        // The whole text is still selected, so if the box accepted input, the first letter would
        // replace all of it. Both text() and the shown document are checked afterwards.
        QTest::keyClicks(&box, "abc");
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), text);
        QCOMPARE(shownLines(box).join("\r\n"), text);
    }

    void layout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        // Places in the client area; in the about box, places inside the panel's frame.
        QTest::newRow("Form1") << "Form1"
                               << "Form1" << QRect(141, 121, 545, 317);
        QTest::newRow("Text1") << "Form1"
                               << "Text1" << QRect(6, 30, 533, 283);
        QTest::newRow("Form1 OK") << "Form1"
                                  << "Command1" << QRect(232, 280, 41, 27);
        QTest::newRow("Info") << "Info"
                              << "Info" << QRect(237, 105, 375, 293);
        QTest::newRow("Picture1") << "Info"
                                  << "Picture1" << QRect(16, 8, 345, 273);
        QTest::newRow("Label1") << "Info"
                                << "Label1" << QRect(8, 8, 329, 25);
        QTest::newRow("Label2") << "Info"
                                << "Label2" << QRect(24, 32, 289, 17);
        QTest::newRow("Label8") << "Info"
                                << "Label8" << QRect(24, 48, 289, 17);
        QTest::newRow("Label4") << "Info"
                                << "Label4" << QRect(24, 64, 289, 33);
        QTest::newRow("Label3") << "Info"
                                << "Label3" << QRect(24, 96, 289, 17);
        QTest::newRow("Label5") << "Info"
                                << "Label5" << QRect(24, 112, 289, 33);
        QTest::newRow("Label7") << "Info"
                                << "Label7" << QRect(24, 144, 289, 41);
        QTest::newRow("Label6") << "Info"
                                << "Label6" << QRect(24, 184, 289, 17);
        QTest::newRow("Label9") << "Info"
                                << "Label9" << QRect(24, 200, 289, 25);
        QTest::newRow("Info OK") << "Info"
                                 << "Command1" << QRect(136, 232, 81, 33);
    }

    void layout() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        QWidget& opened = open(window);
        // findChild() searches below the window and does not return the window itself, so the row
        // about the window's own geometry is handled apart.
        QWidget* widget = control == window ? &opened : opened.findChild<QWidget*>(control);
        auto* panel = opened.findChild<QFrame*>("Picture1");
        // geometry() counts from the parent's corner, frame included. For children of the panel
        // the start of its contents is subtracted: with a frame of 2 pixels, a label at (10, 10)
        // would be compared as (8, 8). Form1 has no such panel and its places are used as they
        // are.
        const QPoint origin =
            panel && widget->parentWidget() == panel ? panel->contentsRect().topLeft() : QPoint();
        QCOMPARE(widget->geometry().translated(-origin), place);
        if (widget == &opened)
            return;
        // Making the window larger or smaller moves nothing.
        for (const QSize change : {QSize(120, 80), QSize(-100, -90)}) {
            // The changes add up. Form1 is asked to go from 545 x 317 to 665 x 397, and from there
            // to 565 x 307.
            opened.resize(opened.size() + change);
            QCOMPARE(widget->geometry().translated(-origin), place);
        }
    }

    void aboutBoxStacking_data() {
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QString>("control");
        // Rows where two labels overlap by one pixel: the lower-numbered label lies on top.
        QTest::newRow("Label1 over Label2") << QPoint(60, 32) << "Label1";
        QTest::newRow("Label2 over Label8") << QPoint(60, 48) << "Label2";
        QTest::newRow("Label4 over Label8") << QPoint(60, 64) << "Label4";
        QTest::newRow("Label3 over Label4") << QPoint(60, 96) << "Label3";
        QTest::newRow("Label3 over Label5") << QPoint(60, 112) << "Label3";
        QTest::newRow("Label5 over Label7") << QPoint(60, 144) << "Label5";
        QTest::newRow("Label6 over Label7") << QPoint(60, 184) << "Label6";
        QTest::newRow("Label6 over Label9") << QPoint(60, 200) << "Label6";
        // y 224 is the last row of Label9 (200 + 25 - 1), with no other label beneath or above it.
        QTest::newRow("Label9") << QPoint(60, 224) << "Label9";
        QTest::newRow("OK over the panel") << QPoint(176, 248) << "Command1";
        QTest::newRow("panel") << QPoint(4, 4) << "Picture1";
    }

    void aboutBoxStacking() {
        QFETCH(QPoint, inside);
        QFETCH(QString, control);
        QWidget& about = open("Info");
        auto* panel = about.findChild<QFrame*>("Picture1");
        // The points count from inside the panel's frame, so they are shifted by the frame and
        // then mapped to the window, where controlAt() looks.
        QCOMPARE(controlAt(about, panel->mapTo(&about, panel->contentsRect().topLeft() + inside)), control);
    }

    // Clicks on the panel or its labels do nothing.
    void aboutBoxIgnoresClicksOffOK() {
        QWidget& about = open("Info");
        const QImage look = grabbed(about);
        for (const char* control : {"Picture1", "Label1", "Label4", "Label6", "Label9"})
            clickOn(about, control, QPoint(3, 3));
        QVERIFY(about.isVisible());
        QCOMPARE(grabbed(about), look);
        QCOMPARE(loadedWindow("Info"), &about);
    }

    void colours_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        const QColor white(0xFF, 0xFF, 0xFF), yellow(0xFF, 0xFF, 0xC0);
        const QColor grey(0xC0, 0xC0, 0xC0), orange(0xFF, 0xC0, 0x80);
        QTest::newRow("Form1 above the box") << "Form1" << QPoint(300, 15) << white;
        QTest::newRow("Form1 left of the box") << "Form1" << QPoint(3, 200) << white;
        // Text1 ends at y 313 and the client area at 317, so 315 falls in the narrow strip
        // between. The other margin points are chosen in the same way from the rectangles in
        // layout_data().
        QTest::newRow("Form1 below the box") << "Form1" << QPoint(300, 315) << white;
        QTest::newRow("Text1") << "Form1" << QPoint(500, 260) << yellow;
        QTest::newRow("Info top margin") << "Info" << QPoint(8, 4) << grey;
        QTest::newRow("Info right margin") << "Info" << QPoint(370, 150) << grey;
        QTest::newRow("Info bottom margin") << "Info" << QPoint(200, 288) << grey;
        // The blank spacer Label8 and the panel left of the labels.
        QTest::newRow("Label8") << "Info" << QPoint(118, 66) << orange;
        // These points count from the window's corner, not the panel's. The panel starts at x 16,
        // so x 22 is at most 6 pixels inside it, while Label7 at this height begins 24 pixels
        // inside.
        QTest::newRow("panel") << "Info" << QPoint(22, 160) << orange;
    }

    void colours() {
        QFETCH(QString, window);
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        const QImage look = grabbed(open(window));
        // The size is checked first because the points are used as pixel indexes: an image of
        // another scale would put them on other controls.
        QCOMPARE(look.size(), window == "Form1" ? QSize(545, 317) : QSize(375, 293));
        QCOMPARE(look.pixelColor(point), colour);
    }

    void aboutBoxLook() {
        QWidget& about = open("Info");
        QCOMPARE(about.windowTitle(), QString("Vospiques"));
        QVERIFY(about.windowIcon().isNull());
        const QRgb orange = qRgb(0xFF, 0xC0, 0x80);

        // Each text starts at the top edge of its label and fits in it: no glyph is cut off.
        for (const char* name : {"Label1", "Label4", "Label5", "Label7", "Label9"}) {
            auto* label = about.findChild<QLabel*>(name);
            const QFontMetrics metrics = label->fontMetrics();
            // Measures the text wrapped within the label's own rectangle, so the width check
            // catches a word too long to be broken.
            const QRect needed =
                metrics.boundingRect(label->rect(), label->alignment() | Qt::TextWordWrap, label->text());
            QVERIFY2(needed.width() <= label->width(), name);
            const QImage drawn = grabbed(*label);
            int firstInked = 0;
            // Counts the blank rows from the top. The height bound ends the search if the label
            // shows no ink, and the count then equals the height.
            while (firstInked < drawn.height() && inkless(drawn, firstInked, orange))
                ++firstInked;
            // The ascent less the height of a capital is the gap normally left above capitals,
            // with two pixels to spare. With an ascent of 22 and capitals of 16, ink must begin by
            // row 8.
            QVERIFY2(firstInked <= metrics.ascent() - metrics.capHeight() + 2, name);
            // A blank last row shows that no glyph runs into the bottom edge.
            QVERIFY2(inkless(drawn, drawn.height() - 1, orange), name);
        }
    }

    void aboutBoxWording() {
        QWidget& about = open("Info");
        const auto text = [&](const char* name) { return about.findChild<QLabel*>(name)->text(); };
        QCOMPARE(text("Label1"), QString("VAZEDURAVIRO "));
        QCOMPARE(text("Label2"), QString(29, '_'));
        for (const char* blank : {"Label3", "Label6", "Label8"})
            QCOMPARE(text(blank), QString());
        // The tool the program is built with, its version, then the year.
        QCOMPARE(text("Label4"),
                 QString("Réalisé avec Qt %1.%2   -   2001").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR));
        const QRegularExpression address("@|www|http|\\.(fr|com|org)");
        for (const char* ours : {"Label5", "Label7", "Label9"})
            QVERIFY2(!text(ours).isEmpty() && !address.match(text(ours)).hasMatch(), ours);

        const auto family = [&](const char* name) {
            // QFontInfo tells which font is really used after matching, whereas QFont would repeat
            // the one asked for. The checks therefore fail if another family is substituted.
            return QFontInfo(about.findChild<QLabel*>(name)->font());
        };
        QCOMPARE(family("Label1").family(), QString("Liberation Serif"));
        QCOMPARE(family("Label1").pixelSize(), 24);
        QVERIFY(family("Label4").bold() && family("Label4").italic());
        QCOMPARE(family("Label9").family(), QString("Liberation Sans"));
        QVERIFY(family("Label9").bold() && family("Label9").italic());
        QCOMPARE(about.findChild<QLabel*>("Label2")->font(), about.font());
    }

    void instructionsLook() {
        QWidget& instructions = open("Form1");
        QCOMPARE(instructions.windowTitle(), QString("Mode d'emploi"));
        QVERIFY(instructions.windowIcon().isNull());
        QCOMPARE(QFontInfo(text1().font()).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(text1().font()).pixelSize(), 13);
        QCOMPARE(text1().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text1().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QImage look = grabbed(instructions);
        // The text is drawn in its blue, and "OK" lies over the lower part of the box.
        bool blue = false;
        // Looks in the upper part of the box and stops at the first hit. One pixel of the exact
        // colour is enough, since the edges of glyphs may be blended with the background.
        for (int y = 30; y < 130 && !blue; ++y)
            for (int x = 6; x < 539 && !blue; ++x)
                blue = look.pixel(x, y) == qRgb(0x00, 0x00, 0xC0);
        QVERIFY(blue);
        // Both points lie inside Text1, but only the first is within the button's rows 280 to 306.
        // Finding "Command1" there proves that it is stacked above the box.
        QCOMPARE(controlAt(instructions, QPoint(250, 290)), QString("Command1"));
        QVERIFY(controlAt(instructions, QPoint(250, 270)) != "Command1");
    }

    void programEnds_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("state");
        struct Steps {
            const char* name;
            QStringList steps;
        };
        const Steps endings[] = {
            {"Quitter", {"menu:quitte"}}, {"Quiter", {"click:Quit"}}, {"close box", {"close"}}};
        const Steps before[] = {
            {"instructions shown", {"menu:aid"}},
            {"instructions hidden", {"menu:aid", "click:Form1/Command1"}},
            {"about box shown", {"menu:prop"}},
            {"about box hidden", {"menu:prop", "click:Info/Command1"}},
            {"both shown", {"menu:aid", "menu:prop"}},
            {"both closed", {"menu:aid", "close:Form1", "menu:prop", "close:Info"}},
        };
        // Three endings after six starting states make 18 rows. The starting steps come first:
        // "both shown, Quitter" plays menu:aid, menu:prop, menu:quitte.
        for (const Steps& ending : endings)
            for (const Steps& start : before)
                QTest::addRow("%s, %s", start.name, ending.name)
                    << start.steps + ending.steps << "tics=0 timer=off";
        // A window closed by its close box in the same turn as the end is freed too.
        QTest::newRow("close box then Quitter at once")
            << QStringList{"menu:aid", "close:Form1+menu:quitte"} << "tics=0 timer=off";
        // The tick still to come is not handled.
        for (const Steps& ending : endings)
            QTest::addRow("%s during the animation", ending.name)
                << QStringList{"menu:aid", "menu:prop", "click:bp_open", "wait:300"} + ending.steps
                << "tics=1 timer=on";
    }

    void programEnds() {
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        const DriverRun run = runDriver(steps);
        // Both the run's own status and the status it printed must be zero. Its output is shown on
        // failure, as nothing else tells what happened in the run.
        QVERIFY2(run.status == 0 && run.out.startsWith("status=0 "), qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(state), qPrintable(run.out));
        QVERIFY2(run.out.contains("windows=0 left=0"), qPrintable(run.out));
    }
};

MORVALISTRE_TEST_MAIN(HelpTest)
#include "tst_help.moc"

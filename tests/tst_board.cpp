// The board as a student uses it: the start display, the switches and their words' digits, the
// latch and the push button BP, and the ways the program ends.
#include "testsupport.h"

#include "board/controls.h"

#include <QLabel>
#include <QMenuBar>
#include <QScreen>

namespace {

// The first index is the word (0 for A, 1 for B) and the second is the bit's weight, so
// `wordBits[1][2]` is "b2", worth 4. The order inside each row must stay ascending because setWord
// pairs it with `1 << bit`. The entries are only prefixes: adding "close", "open", "w" or "r"
// gives the name of a control.
const char* const wordBits[2][4] = {{"a0", "a1", "a2", "a3"}, {"b0", "b1", "b2", "b3"}};

// The result is a temporary in most calls, passed on through qPrintable. That pointer lives only
// until the end of the full expression, so it may be used as a call argument but not kept in a
// variable.
QString name(const char* prefix, const char* role) {
    return QString(prefix) + role;
}

// True means that neither the control nor a parent is hidden; a control wholly covered by another
// one still counts. What lies on top at a point is asked of controlAt instead. A name that matches
// no control gives false.
bool shown(QWidget& board, const QString& control) {
    auto* widget = board.findChild<QWidget*>(control);
    return widget && widget->isVisible();
}

// Opens the switches of the bits set in value, from a board whose word is all closed.
void setWord(Morvalistre& board, int word, int value) {
    // Bits are clicked from weight 1 up to weight 8: value 5 (0101) clicks the "close" pictures of
    // bits 0 and 2. A clear bit is left alone, never closed, hence the need for a closed word at
    // the start. Value 0 clicks nothing at all.
    for (int bit = 0; bit < 4; ++bit)
        if (value & (1 << bit))
            clickOn(board, qPrintable(name(wordBits[word][bit], "close")));
}

// The label must exist, since the pointer is used without a test.
QString caption(QWidget& board, const char* label) {
    return board.findChild<QLabel*>(label)->text();
}

// What a user sees at each output LED: "r" where the red picture shows, "w" where the white one does.
QString outputLook(Morvalistre& board) {
    QString look;
    // The order is greater, equal, less, seen from word A: 10 against 9 reads "rww", 15 against 15
    // "wrw", 0 against 1 "wwr". The point is taken from the white picture, and the name of the
    // control on top there decides; a name ending in "br" is the red one.
    for (const char* led : {"a_pg_bw", "a_egale_bw", "a_pp_bw"})
        look += controlAt(board, pointOf(board, led)).endsWith("br") ? "r" : "w";
    return look;
}

} // namespace

// Qt Test calls init and cleanup around each test function and again around each row of its data,
// so no row sees switches or a latch left by another.
class BoardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Morvalistre> board;
    // The snapshot is returned by value, so one taken before a click can be compared with one
    // taken after it.
    BoardMembers members() const { return BoardInspector::members(*board); }

private slots:
    void init() { board = startedBoard(); }
    // This also runs after a failed check, so the old board is gone before init makes the next
    // one.
    void cleanup() { board.reset(); }

    void startDisplay() {
        QCOMPARE(board->windowTitle(), QString("Morvalistre"));
        QCOMPARE(board->centralWidget()->size(), QSize(512, 416));
        // Both centres are rounded to whole pixels, which is why the check below allows a small
        // distance instead of asking for equality.
        const QPoint offCentre = board->geometry().center() - board->screen()->availableGeometry().center();
        QVERIFY(offCentre.manhattanLength() <= 2);
        QVERIFY(board->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Quit"));

        // Nothing is hidden at load: the upper picture of every pair is what shows.
        for (QWidget* image : board->findChildren<ImageControl*>())
            QVERIFY2(image->isVisible(), qPrintable(image->objectName()));
        for (const auto& word : wordBits)
            for (const char* bit : word) {
                // Both pictures of a pair are visible here, so isVisible can't tell them apart;
                // only a hit test shows which one is on top.
                QCOMPARE(controlAt(*board, pointOf(*board, qPrintable(name(bit, "close")))),
                         name(bit, "close"));
                QCOMPARE(controlAt(*board, pointOf(*board, qPrintable(name(bit, "w")))), name(bit, "w"));
            }
        QCOMPARE(outputLook(*board), QString("www"));
        QCOMPARE(controlAt(*board, pointOf(*board, "bp_open")), QString("bp_open"));
        // bp_close begins at y 78 and bp_open at y 82, so four rows of bp_close stick out above
        // the picture that covers it. Offset (17, 1) falls at y 79, inside that strip.
        QCOMPARE(controlAt(*board, pointOf(*board, "bp_close", QPoint(17, 1))), QString("bp_close"));

        QCOMPARE(caption(*board, "a_h"), QString());
        QCOMPARE(caption(*board, "b_h"), QString());
        QCOMPARE(caption(*board, "lab_A"), QString("A"));
        QCOMPARE(caption(*board, "lab_B"), QString("B"));

        // The values are positional and follow the field order of BoardMembers: eight bits, three
        // empty texts, two empty optionals, the two stored digits and tics. A field added or moved
        // there must be matched here. The stored digits are "0" although both squares are blank.
        const BoardMembers expected{"0", "0", "0", "0", "0", "0", "0", "0", {}, {}, {}, {}, {}, "0", "0", 0};
        QCOMPARE(members(), expected);
        QVERIFY(!BoardInspector::timer(*board).isEnabled());
    }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        // Places in the board's client area, below the menu bar.
        QTest::newRow("Picture1") << "Picture1" << QRect(20, 26, 469, 357);
        QTest::newRow("Quit") << "Quit" << QRect(222, 388, 89, 23);
        // Places inside the picture panel's frame.
        QTest::newRow("b3close") << "b3close" << QRect(134, 192, 28, 72);
        QTest::newRow("a0open") << "a0open" << QRect(350, 192, 28, 72);
        QTest::newRow("b0r") << "b0r" << QRect(230, 288, 12, 12);
        QTest::newRow("a1w") << "a1w" << QRect(326, 288, 12, 12);
        QTest::newRow("a_egale_bw") << "a_egale_bw" << QRect(256, 28, 12, 12);
        QTest::newRow("bp_open") << "bp_open" << QRect(394, 82, 34, 91);
        QTest::newRow("bp_close") << "bp_close" << QRect(394, 78, 34, 93);
        QTest::newRow("Image22") << "Image22" << QRect(232, 304, 51, 16);
        QTest::newRow("Image4") << "Image4" << QRect(284, 334, 24, 15);
        QTest::newRow("b_h") << "b_h" << QRect(184, 304, 25, 25);
        QTest::newRow("lab_A") << "lab_A" << QRect(310, 330, 19, 19);
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        auto* widget = board->findChild<QWidget*>(control);
        auto* panel = board->findChild<QFrame*>("Picture1");
        // The table mixes two coordinate systems. Children of the panel are listed from the inside
        // of its frame, while their geometry counts from its outer corner, so the frame is
        // subtracted. With a frame 2 pixels wide, a control at (136, 194) would compare as (134,
        // 192).
        const QPoint origin = widget->parentWidget() == panel ? panel->contentsRect().topLeft() : QPoint();
        QCOMPARE(widget->geometry().translated(-origin), place);
        // Growing the window moves nothing.
        board->resize(board->size() + QSize(200, 100));
        QCOMPARE(widget->geometry().translated(-origin), place);
    }

    void boardAtAnySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("larger") << QSize(800, 600) << false;
        QTest::newRow("wider, lower") << QSize(700, 300) << false;
        QTest::newRow("smaller") << QSize(300, 200) << false;
        QTest::newRow("narrower than the menu bar") << QSize(120, 60) << false;
        // The size is left invalid here because it depends on the screen; the test fills it in
        // after maximising.
        QTest::newRow("maximised") << QSize() << true;
    }

    // Whatever the window's size, the client area below the menu bar is orange around the panel and
    // "Quiter", and no control moves or changes its size.
    void boardAtAnySize() {
        QFETCH(QSize, size);
        QFETCH(bool, maximised);
        // Places are keyed by object name, so the comparison relies on the controls having
        // distinct names.
        QHash<QString, QRect> places;
        for (QWidget* control : board->centralWidget()->findChildren<QWidget*>())
            places.insert(control->objectName(), control->geometry());

        if (maximised) {
            board->showMaximized();
            size = board->screen()->availableGeometry().size();
            // Maximising may take effect only after events from the window system, so the size is
            // polled. The frame is included because it is the framed window that fills the
            // available area.
            QTRY_COMPARE(board->frameGeometry().size(), size);
        } else {
            board->resize(size);
            // The smallest rows check that the window accepts a size below its contents and even
            // below the menu bar's width; a minimum size would make this fail.
            QCOMPARE(board->size(), size);
        }

        const QRect client = board->centralWidget()->geometry();
        QCOMPARE(client, QRect(0, board->menuBar()->height(), board->width(),
                               board->height() - board->menuBar()->height()));
        for (QWidget* control : board->centralWidget()->findChildren<QWidget*>())
            QCOMPARE(control->geometry(), places.value(control->objectName()));

        const QImage look = grabbed(*board);
        QRegion controls;
        for (const char* control : {"Picture1", "Quit"}) {
            auto* widget = board->findChild<QWidget*>(control);
            // A control's own position is relative to its parent, but the grabbed picture starts
            // at the window's corner, menu bar included. mapTo brings the rectangle into the
            // picture's coordinates.
            controls += QRect(widget->mapTo(board.get(), QPoint()), widget->size());
        }
        int stray = 0;
        // QRect's bottom and right are the last row and column inside it, hence `<=`. Each pixel
        // adds 1 when it lies outside both controls and is not exactly the background colour.
        for (int y = client.top(); y <= client.bottom(); ++y)
            for (int x = client.left(); x <= client.right(); ++x)
                stray += !controls.contains(QPoint(x, y)) && look.pixel(x, y) != qRgb(0xFF, 0xE0, 0xC0);
        QCOMPARE(stray, 0);
    }

    void tabMovesBetweenQuitAndPanel() {
        // The focus widget is asked for again before each key, because the previous key has moved
        // it. Two Tabs come back to the start, so the ring has just these two stops.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Quit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Picture1"));
    }

    void wordToDigit_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("digit");
        // This makes 32 rows, "A=0" to "B=15". The expected digit is upper-case hexadecimal, so 9
        // gives "9" and 10 gives "A".
        for (int word = 0; word < 2; ++word)
            for (int value = 0; value < 16; ++value)
                QTest::addRow("%c=%d", "AB"[word], value)
                    << word << value << QString::number(value, 16).toUpper();
    }

    void wordToDigit() {
        QFETCH(int, word);
        QFETCH(int, value);
        QFETCH(QString, digit);
        setWord(*board, word, value);
        if (value == 0) {
            // Open and close bit 0: a word back at 0000 shows "0", not a blank.
            clickOn(*board, qPrintable(name(wordBits[word][0], "close")));
            clickOn(*board, qPrintable(name(wordBits[word][0], "open")));
        }
        const BoardMembers m = members();
        QString bits;
        // The text is built from the highest bit down: value 6 gives "0110", and then "0110B" for
        // nombre.
        for (int bit = 3; bit >= 0; --bit)
            bits += value & (1 << bit) ? "1" : "0";
        QCOMPARE(m.mot_bin, bits);
        QCOMPARE(m.nombre, bits + "B");
        QCOMPARE(m.suffixe, QString("B"));
        // chiffre is left holding the lowest bit alone, not the word's value: 1 for value 5, 0 for
        // value 6.
        QCOMPARE(m.chiffre, std::optional<double>(value & 1));
        QCOMPARE(caption(*board, word == 0 ? "a_h" : "b_h"), digit);
        QCOMPARE(word == 0 ? m.hex_a : m.hex_b, digit);
        // The other word's square stays blank and its stored digit "0"; word A never sets cible.
        QCOMPARE(caption(*board, word == 0 ? "b_h" : "a_h"), QString());
        QCOMPARE(word == 0 ? m.hex_b : m.hex_a, QString("0"));
        QCOMPARE(m.cible, word == 0 ? std::nullopt : std::optional<int>(0));
    }

    void eachWordKeepsItsOwnDigit() {
        setWord(*board, 1, 0xF);
        setWord(*board, 0, 0x5);
        QCOMPARE(caption(*board, "a_h"), QString("5"));
        QCOMPARE(caption(*board, "b_h"), QString("F"));
        // Opening a1 adds 2 to the 5 already set, giving 7; B's label and stored digit must not be
        // recomputed from A's bits.
        clickOn(*board, "a1close");
        QCOMPARE(caption(*board, "a_h"), QString("7"));
        QCOMPARE(members().hex_b, QString("F"));
        QCOMPARE(members().cible, std::optional<int>(0));
    }

    void switchToggles_data() {
        QTest::addColumn<QString>("bit");
        for (const auto& word : wordBits)
            for (const char* bit : word)
                QTest::newRow(bit) << QString(bit);
    }

    void switchToggles() {
        QFETCH(QString, bit);
        // The row's name becomes an index into the eight fields: "b2" gives 4 + 2 = 6, which is
        // b2. The pointers lead into the snapshot passed in, which may be a temporary, so the
        // lambda returns a copy of the text.
        const auto bitOf = [&](const BoardMembers& m) {
            const QString* bits[] = {&m.a0, &m.a1, &m.a2, &m.a3, &m.b0, &m.b1, &m.b2, &m.b3};
            return *bits[(bit[0] == 'b') * 4 + bit.back().digitValue()];
        };
        const QByteArray close = (bit + "close").toLatin1();
        // The click goes to the same place each time, whichever picture is on top there: "close"
        // takes the first, "open" the second. The third round shows that a switch that has been
        // closed again works like a new one.
        for (const char* expected : {"1", "0", "1"}) {
            const bool open = QString(expected) == "1";
            clickOn(*board, close.constData());
            QCOMPARE(bitOf(members()), QString(expected));
            QCOMPARE(shown(*board, bit + "open"), open);
            QCOMPARE(shown(*board, bit + "close"), !open);
            QCOMPARE(shown(*board, bit + "r"), open);
            QCOMPARE(shown(*board, bit + "w"), !open);
            QCOMPARE(controlAt(*board, pointOf(*board, close.constData())), bit + (open ? "open" : "close"));
        }
        // Moving a switch changes neither the latch nor the timer; those belong to BP.
        QCOMPARE(outputLook(*board), QString("www"));
        QVERIFY(!BoardInspector::timer(*board).isEnabled());
    }

    void clicksOffTheSwitchesChangeNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("offset");
        // Offset (3, 3) lies inside even the smallest of these controls, the 12 by 12 LEDs.
        for (const char* control : {"a2w", "b0w", "a_pg_bw", "a_pp_bw", "Image1", "Image22", "a_h", "lab_B"})
            QTest::newRow(control) << QString(control) << QPoint(3, 3);
        QTest::newRow("drawing") << "Picture1" << QPoint(60, 100);
        // This point is at y 80, still above bp_open's top edge at 82, so the click reaches
        // bp_close.
        QTest::newRow("strip above BP") << "bp_close" << QPoint(17, 2);
    }

    void clicksOffTheSwitchesChangeNothing() {
        QFETCH(QString, control);
        QFETCH(QPoint, offset);
        // With a2 open the board differs from its start state, so a click that wrongly reset
        // something would show up as well.
        clickOn(*board, "a2close");
        const BoardMembers before = members();
        const QImage look = grabbed(*board);
        clickOn(*board, qPrintable(control), offset);
        QCOMPARE(members(), before);
        QVERIFY(!BoardInspector::timer(*board).isEnabled());
        QCOMPARE(grabbed(*board), look);
    }

    void latchShowsTheNewResultOnly_data() {
        QTest::addColumn<int>("firstA");
        QTest::addColumn<int>("firstB");
        QTest::addColumn<QString>("firstLook");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("look");
        struct Case {
            int a, b;
            const char* look;
        };
        // "A" follows "9": digits compare by character code, as the values do.
        const Case results[] = {{10, 9, "rww"}, {15, 15, "wrw"}, {0, 1, "wwr"}};
        // Each earlier look is combined with each new result, 12 rows in all. The -1 marks the
        // case in which BP has not been pressed before.
        const Case before[] = {{-1, -1, "www"}, {6, 2, "rww"}, {3, 3, "wrw"}, {1, 4, "wwr"}};
        for (const Case& first : before)
            for (const Case& then : results)
                QTest::addRow("%s then %d:%d", first.look, then.a, then.b)
                    << first.a << first.b << first.look << then.a << then.b << then.look;
    }

    void latchShowsTheNewResultOnly() {
        QFETCH(int, firstA);
        QFETCH(int, firstB);
        QFETCH(QString, firstLook);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, look);
        if (firstA >= 0) {
            setWord(*board, 0, firstA);
            setWord(*board, 1, firstB);
            clickOn(*board, "bp_open");
        }
        QCOMPARE(outputLook(*board), firstLook);
        // setWord needs closed words, so each switch whose "close" picture is hidden is clicked
        // shut first. The latch must keep its look meanwhile.
        for (int word = 0; word < 2; ++word)
            for (const char* bit : wordBits[word])
                if (!shown(*board, name(bit, "close")))
                    clickOn(*board, qPrintable(name(bit, "open")));
        // The first tick draws BP pressed, the second releases it and stops the timer; only then
        // can bp_open take the next click. Where BP was never pressed the timer is off and both
        // calls return false, so the result is not checked.
        tick(*board);
        tick(*board);
        setWord(*board, 0, a);
        setWord(*board, 1, b);
        clickOn(*board, "bp_open");
        QCOMPARE(outputLook(*board), look);
        // No step ever hides a red picture.
        for (const char* red : {"a_pg_br", "a_egale_br", "a_pp_br"})
            QVERIFY(shown(*board, red));
    }

    void bpBeforeAnySwitchLightsEqual() {
        clickOn(*board, "bp_open");
        // The stored digits both start as "0" and so compare equal, although the squares are still
        // blank and stay so.
        QCOMPARE(outputLook(*board), QString("wrw"));
        QCOMPARE(caption(*board, "a_h"), QString());
        QCOMPARE(caption(*board, "b_h"), QString());
    }

    void latchKeepsItsLookWhileSwitchesChange() {
        clickOn(*board, "a0close");
        clickOn(*board, "b2close");
        clickOn(*board, "bp_open");
        // A is 1 and B is 4, so "less" lights. Opening a3 makes A 1 + 8 = 9, but the LEDs follow
        // only at the next press of BP.
        QCOMPARE(outputLook(*board), QString("wwr"));
        clickOn(*board, "a3close");
        QCOMPARE(caption(*board, "a_h"), QString("9"));
        QCOMPARE(outputLook(*board), QString("wwr"));
        clickOn(*board, "bp_open");
        QCOMPARE(outputLook(*board), QString("rww"));
    }

    void pushButtonIsDrawnPressedForOnePeriod() {
        Timer& timer = BoardInspector::timer(*board);
        clickOn(*board, "bp_open");
        QVERIFY(timer.isEnabled());
        QCOMPARE(timer.interval(), 200);
        // The click only starts the timer: BP is still drawn released until the first tick.
        QCOMPARE(members().tics, 0);
        QVERIFY(shown(*board, "bp_open"));

        // A second click while waiting latches again with the words of that moment.
        clickOn(*board, "a0close");
        clickOn(*board, "bp_open");
        // The first press compared 0 with 0; now A is 1 and B is 0, so "greater" replaces "equal".
        // The count of ticks is not advanced by the click.
        QCOMPARE(outputLook(*board), QString("rww"));
        QCOMPARE(members().tics, 0);

        QVERIFY(tick(*board));
        QCOMPARE(members().tics, 1);
        QVERIFY(shown(*board, "bp_close"));
        QVERIFY(!shown(*board, "bp_open"));

        // Pressed, BP takes no click: bp_close shows in its place and has no handler.
        clickOn(*board, "b0close");
        const BoardMembers pressed = members();
        clickOn(*board, "bp_close");
        QCOMPARE(members(), pressed);
        QCOMPARE(outputLook(*board), QString("rww"));
        QVERIFY(timer.isEnabled());

        QVERIFY(tick(*board));
        QCOMPARE(members().tics, 0);
        QVERIFY(!timer.isEnabled());
        QVERIFY(shown(*board, "bp_open"));
        QVERIFY(!shown(*board, "bp_close"));
        // The timer stopped itself at the second tick, so there is nothing left to deliver.
        QVERIFY(!tick(*board));
    }

    void pushButtonFollowsItsTimer() {
        clickOn(*board, "bp_open");
        // Here the real timer runs instead of tick. Its period is 200 ms, so the limit of 2000 ms
        // leaves ample room on a slow machine. Both pictures are tested together, so a moment with
        // both or neither shown does not count.
        QTRY_VERIFY_WITH_TIMEOUT(shown(*board, "bp_close") && !shown(*board, "bp_open"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(shown(*board, "bp_open") && !shown(*board, "bp_close"), 2000);
        QVERIFY(!BoardInspector::timer(*board).isEnabled());
        QCOMPARE(members().tics, 0);
    }

    void programEnds_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("state");
        // The bits are printed from a3 down to a0, then b3 down to b0: a1 is the third character,
        // b3 the fifth.
        QTest::newRow("click on Quiter") << QStringList{"click:a1close", "click:Quit"} << "bits=00100000";
        QTest::newRow("Quitter") << QStringList{"menu:quitte"} << "bits=00000000";
        QTest::newRow("close box") << QStringList{"click:b3close", "close"} << "bits=00001000";
        // The click and the tick that are still to come are not handled.
        QTest::newRow("click after the end") << QStringList{"click:Quit+click:a0close"} << "bits=00000000";
        QTest::newRow("during the animation")
            << QStringList{"click:bp_open", "wait:300", "close"} << "tics=1 timer=on";
    }

    void programEnds() {
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        const DriverRun run = runDriver(steps);
        // The space after the number is part of the match, so a status that merely begins with 0
        // does not pass.
        QVERIFY2(run.out.startsWith("status=0 "), qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(state), qPrintable(run.out));
        QVERIFY2(run.out.contains("windows=0"), qPrintable(run.out));
    }

    void keysOnTheButtons_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        // Where the focus is, from the start: "Quiter" on the board, the text in the instructions
        // window and the panel in the about box; Tab reaches each window's other control. What
        // shows after the key: nothing once "Quiter" has ended the program, the board alone once an
        // "OK" has hidden its window, and everything as it was where the key must do nothing.
        const struct {
            const char* name;
            QStringList steps;
            const char* shown;
        } places[] = {
            {"Quiter", {}, ""},
            {"OK of Form1", {"menu:aid", "key:tab"}, "Morvalistre"},
            {"OK of Info", {"menu:prop", "key:tab"}, "Morvalistre"},
            {"board panel", {"key:tab"}, "Morvalistre"},
            {"Text1", {"menu:aid"}, "Form1,Morvalistre"},
            {"Info panel", {"menu:prop"}, "Info,Morvalistre"},
        };
        // Six places and three keys give 18 rows. The closing "stop" ends the runs in which the
        // key leaves the program open; those report status 3, and a program ended by "Quiter"
        // reports 0.
        for (const auto& place : places)
            for (const char* key : {"enter", "keypad-enter", "space"})
                QTest::addRow("%s on %s", key, place.name)
                    << place.steps + QStringList{QString("key:") + key, "stop"} << QString(place.shown);
    }

    // Return, the keypad's Enter and Space press the button that has the focus, and nothing else:
    // "Quiter" ends the program, an "OK" hides its window and brings the board back.
    void keysOnTheButtons() {
        QFETCH(QStringList, steps);
        // This local hides the helper function of the same name within the test.
        QFETCH(QString, shown);
        const DriverRun run = runDriver(steps);
        const bool ends = shown.isEmpty();
        QVERIFY2(run.out.startsWith(ends ? "status=0 " : "status=3 "), qPrintable(run.out + run.err));
        // The leading space and the line end enclose the whole list, so "Morvalistre" alone does
        // not match "Form1,Morvalistre", nor does an empty list match a longer one.
        QVERIFY2(run.out.contains(" shown=" + shown + "\n"), qPrintable(run.out));
    }

    void failureInAHandlerEndsTheProgram() {
        // The setting joins string literals at compile time, so QT_UNWIND_SUPPRESSIONS must be
        // defined as a string literal by the build.
        const DriverRun run = runDriver({"failon:a0close", "click:a0close", "click:a1close"},
                                        {"LSAN_OPTIONS=suppressions=" QT_UNWIND_SUPPRESSIONS});
        // Status 0 would mean a normal end and 3 a run that reached its stop, so a failure must
        // give neither.
        QVERIFY2(run.status != 0 && run.status != 3, qPrintable(run.out + run.err));
        QVERIFY2(run.err.contains("unhandled failure"), qPrintable(run.err));
        // a0's bit is set, so the failure comes after the handler stored it; a1's is not, so the
        // click that follows is never handled.
        QVERIFY2(run.out.contains("bits=00010000"), qPrintable(run.out));
        QVERIFY2(run.out.contains("windows=0"), qPrintable(run.out));
    }
};

MORVALISTRE_TEST_MAIN(BoardTest)
#include "tst_board.moc"

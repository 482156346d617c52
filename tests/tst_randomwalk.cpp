// A seeded random walk through the program, checked after every event against a small reference
// model of what the user sees and of the board's members. The model is written from the board's
// documented behaviour (its layout, stacking and step tables), not from the program's code.
//
// MORVALISTRE_WALK_SEED and MORVALISTRE_WALK_EVENTS choose the walk (scripts/randomwalk.sh). A
// failure prints the seed and the shortest sequence of events found that still shows it.
#include "testsupport.h"

#include "board/controls.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"
#include "help/textbox.h"

#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QWindow>

namespace {

// ---------------------------------------------------------------------------------------------
// The reference model.

struct Place {
    // The widget's objectName: mismatch() looks the control up by it, and the model's visible map
    // uses it as its key.
    const char* name;
    QRect rect; // in the drawing's pixels, from the panel's inner top-left corner
};

// The panel's controls from the top of the stacking order down.
const Place places[] = {
    {"Image4", {284, 334, 24, 15}},    {"Image3", {162, 334, 24, 15}},  {"Image2", {100, 306, 33, 16}},
    {"Image1", {98, 286, 45, 16}},     {"lab_B", {188, 330, 19, 19}},   {"lab_A", {310, 330, 19, 19}},
    {"a_h", {308, 304, 25, 25}},       {"b_h", {184, 304, 25, 25}},     {"Image22", {232, 304, 51, 16}},
    {"a_pp_bw", {296, 28, 12, 12}},    {"a_pp_br", {296, 28, 12, 12}},  {"a_egale_bw", {256, 28, 12, 12}},
    {"a_egale_br", {256, 28, 12, 12}}, {"a_pg_bw", {216, 28, 12, 12}},  {"a_pg_br", {216, 28, 12, 12}},
    {"a0w", {356, 288, 12, 12}},       {"a1w", {326, 288, 12, 12}},     {"a2w", {298, 288, 12, 12}},
    {"a3w", {268, 288, 12, 12}},       {"b0w", {230, 288, 12, 12}},     {"b1w", {202, 288, 12, 12}},
    {"b2w", {172, 288, 12, 12}},       {"b3w", {144, 288, 12, 12}},     {"a0r", {356, 288, 12, 12}},
    {"a1r", {326, 288, 12, 12}},       {"a2r", {298, 288, 12, 12}},     {"a3r", {268, 288, 12, 12}},
    {"b0r", {230, 288, 12, 12}},       {"b1r", {202, 288, 12, 12}},     {"b2r", {172, 288, 12, 12}},
    {"b3r", {144, 288, 12, 12}},       {"b3close", {134, 192, 28, 72}}, {"b2close", {164, 192, 28, 72}},
    {"b1close", {194, 192, 28, 72}},   {"b0close", {224, 192, 28, 72}}, {"a3close", {260, 192, 28, 72}},
    {"a2close", {290, 192, 28, 72}},   {"a1close", {320, 192, 28, 72}}, {"a0close", {350, 192, 28, 72}},
    {"b3open", {134, 192, 28, 72}},    {"b2open", {164, 192, 28, 72}},  {"b1open", {194, 192, 28, 72}},
    {"b0open", {224, 192, 28, 72}},    {"a3open", {260, 192, 28, 72}},  {"a2open", {290, 192, 28, 72}},
    {"a1open", {320, 192, 28, 72}},    {"a0open", {350, 192, 28, 72}},  {"bp_open", {394, 82, 34, 91}},
    {"bp_close", {394, 78, 34, 93}},
};

// Bounds for a click anywhere in the panel: x runs from 0 to 464 and y from 0 to 352, in the same
// coordinates as the places table.
const QRect panelInside(0, 0, 465, 353);
// The index of a digit is its value. convert() reads the table from value to digit and
// clickPushButton() from digit back to value.
const char digits[] = "0123456789ABCDEF";

// The keys that press a command button that has the focus: Space and either Enter key.
bool pressesAButton(Qt::Key key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

struct Model {
    QMap<QString, bool> visible;
    // Kept as text because the board's members hold text too; convert() joins these strings
    // directly into the binary word.
    QString bits[2][4] = {{"0", "0", "0", "0"}, {"0", "0", "0", "0"}}; // word A, word B; bit 0 first
    BoardMembers members;
    QString a_h, b_h;
    // Also decides whether a tick event applies: Walk::act() refuses one while this is false.
    bool timerOn = false;
    // The board has two focus stops in the model, Quit and Picture1. This keeps its value while
    // another window is active.
    QString boardFocus = "Quit";

    // The two secondary windows: not loaded, shown or hidden, with the control that has their focus.
    enum class Life { NotLoaded, Shown, Hidden };
    // focus and place have a meaning only once load() has run. They survive hiding, but closing
    // the window and loading it again resets them.
    struct Window {
        Life life = Life::NotLoaded;
        QString focus;
        QPoint place;
        const char* firstFocus;
        const char* otherFocus;
        QPoint loadPlace;
    };
    Window form1{Life::NotLoaded, {}, {}, "Text1", "Command1", {141, 121}};
    Window info{Life::NotLoaded, {}, {}, "Picture1", "Command1", {237, 105}};
    // The active window, or "none".
    QString active = "Morvalistre";

    // Both pictures of every pair start visible, so at the start only the stacking order decides
    // which one the user sees.
    Model() {
        for (const Place& place : places)
            visible[place.name] = true;
        // Both hexadecimal digits start at "0" although no conversion has run. A push on the
        // button before any switch is clicked therefore compares 0 with 0 and finds them equal.
        members = {"0", "0", "0", "0", "0", "0", "0", "0", {}, {}, {}, {}, {}, "0", "0", 0};
    }

    // The control that a click at a point of the panel's inside reaches.
    QString topmostAt(QPoint point) const {
        // The table runs from the top of the stack down, so the first visible hit wins. At the
        // start (140,200) lies in both b3close and b3open and gives b3close; once that is hidden,
        // the same point gives b3open. A point on no visible control falls through to the panel
        // itself.
        for (const Place& place : places)
            if (visible[place.name] && place.rect.contains(point))
                return place.name;
        return "Picture1";
    }

    // Each bit is stored twice, in the array that convert() reads and in the named member that is
    // compared with the board. Both must change together.
    void setBit(int word, int bit, const char* text) {
        bits[word][bit] = text;
        // Rows and columns must follow the order of bits: word A before word B, and bit 0 first.
        QString* memberBits[2][4] = {{&members.a0, &members.a1, &members.a2, &members.a3},
                                     {&members.b0, &members.b1, &members.b2, &members.b3}};
        *memberBits[word][bit] = text;
    }

    // Derives everything that depends on one word. With bits 3 to 0 at 1, 0, 1, 0, mot_bin is
    // "1010", nombre is "1010B", the value is 10 and the digit is "A".
    void convert(int word) {
        members.mot_bin = bits[word][3] + bits[word][2] + bits[word][1] + bits[word][0];
        members.nombre = members.mot_bin + "B";
        members.suffixe = "B";
        // Follows bit 0 alone, not the value of the word: "1010" gives 0.0 and "0001" gives 1.0.
        members.chiffre = bits[word][0] == "1" ? 1.0 : 0.0;
        // Four characters that are each 0 or 1 give a value from 0 to 15, which always stays
        // inside digits.
        const int value = members.mot_bin.toInt(nullptr, 2);
        const QString digit = QString(QChar(digits[value]));
        if (word == 0) {
            a_h = digit;
            members.hex_a = digit;
        } else {
            // Set only when word B is converted. Until the first click on a B switch it stays
            // empty, however often word A changes.
            members.cible = 0;
            b_h = digit;
            members.hex_b = digit;
        }
    }

    // A click on the closed picture passes opening as true. For a2close this shows a2open and a2r,
    // sets bit 2 of word A to "1", hides a2close and a2w, and converts word A again. A click on
    // a2open does the reverse and writes "0".
    void clickSwitch(int word, int bit, bool opening) {
        const QString prefix = QString("ab"[word]) + QString::number(bit);
        visible[prefix + (opening ? "open" : "close")] = true;
        visible[prefix + (opening ? "r" : "w")] = true;
        setBit(word, bit, opening ? "1" : "0");
        visible[prefix + (opening ? "close" : "open")] = false;
        visible[prefix + (opening ? "w" : "r")] = false;
        // Only the clicked word is converted, so mot_bin and the members set with it describe the
        // word touched last, while the other word keeps its own digit.
        convert(word);
    }

    // Compares the digits from the last conversions by their value, so "A" counts as 10 and is
    // greater than "9".
    void clickPushButton() {
        const int a = QString(digits).indexOf(members.hex_a);
        const int b = QString(digits).indexOf(members.hex_b);
        // Only the white picture of the relation that holds is hidden; no red one ever is.
        visible["a_pg_br"] = visible["a_egale_br"] = visible["a_pp_br"] = true;
        // Exactly one of the three relations holds, so exactly one white picture is hidden, and
        // the red one stacked below it comes into view. The same assignments bring back the white
        // picture hidden by an earlier push.
        visible["a_pg_bw"] = !(a > b);
        visible["a_egale_bw"] = !(a == b);
        visible["a_pp_bw"] = !(a < b);
        // A further push before the first tick only repeats the comparison; the tick count is left
        // alone.
        timerOn = true;
    }

    // One push lasts two ticks. The first leaves only bp_close visible; the second leaves only
    // bp_open, resets the count and stops the timer. The state at the start, with both visible,
    // does not come back.
    void tick() {
        members.tics += 1;
        if (members.tics == 1) {
            visible["bp_close"] = true;
            visible["bp_open"] = false;
        } else if (members.tics == 2) {
            members.tics = 0;
            timerOn = false;
            visible["bp_close"] = false;
            visible["bp_open"] = true;
        }
    }

    void clickInPanel(QPoint point) {
        const QString target = topmostAt(point);
        // Any click inside the panel takes the focus from Quit, even one that reaches no switch or
        // button.
        boardFocus = "Picture1";
        if (target == "bp_open")
            return clickPushButton();
        // A switch name is read by position: "b3close" gives word B from its first letter and bit
        // 3 from its second. bp_close ends the same way but has no digit there, so it must be kept
        // out; a click on it changes nothing but the focus.
        const bool closed = target.endsWith("close");
        if ((closed || target.endsWith("open")) && target != "bp_close")
            clickSwitch(target[0] == 'b', target[1].digitValue(), closed);
    }

    // A fresh load forgets an earlier move or change of focus. A window that was merely hidden
    // does not pass through here and keeps both.
    static void load(Window& window) {
        window.life = Life::Shown;
        window.focus = window.firstFocus;
        window.place = window.loadPlace;
    }

    // "Aide": loads the window if need be, shows it and makes it the active window.
    void aide() {
        if (form1.life == Life::NotLoaded)
            load(form1);
        // For a hidden window this is the whole change: it reappears in its old place with its old
        // focus.
        form1.life = Life::Shown;
        active = "Form1";
    }

    // "à propos": loads and shows the box when it is not shown; a shown box is left as it is.
    void propos() {
        // Returning here also leaves the active window as it was, unlike aide(), which makes its
        // window active in every case.
        if (info.life == Life::Shown)
            return;
        if (info.life == Life::NotLoaded)
            load(info);
        info.life = Life::Shown;
        active = "Info";
    }

    // Hides the window without unloading it, so its focus and place are still there when it is
    // shown again.
    void ok(Window& window) {
        window.life = Life::Hidden;
        active = "Morvalistre";
    }

    // Unloads the window, so the next opening starts from load(). Closing a window that is not
    // active leaves the active one unchanged.
    void close(Window& window, const char* name) {
        window.life = Life::NotLoaded;
        if (active == name)
            active = "none";
    }

    // Gives nullptr for the board and for "none"; key() takes that to mean the board's own focus.
    Window* windowNamed(const QString& name) {
        return name == "Form1" ? &form1 : name == "Info" ? &info : nullptr;
    }

    // A key that goes to the active window's focused control.
    void key(Qt::Key key) {
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        Window* window = windowNamed(active);
        if (!window) {
            if (tab)
                boardFocus = boardFocus == "Quit" ? "Picture1" : "Quit";
            return;
        }
        if (tab)
            window->focus = window->focus == window->firstFocus ? window->otherFocus : window->firstFocus;
        else if (window->focus == "Command1" && pressesAButton(key))
            ok(*window);
    }
};

// ---------------------------------------------------------------------------------------------
// Events, described so that they can be played again on a fresh program.

enum class Kind { ClickInPanel, Tick, Key, Aide, Propos, Ok, Close, MoveInfo, ActivateBoard, ClickText1 };

// Holds plain values and no pointers into a running program, which is what lets shrink() replay a
// sequence on fresh ones.
struct Event {
    // Left implicit, with defaults for the later parameters, so that randomEvent() can return
    // short braced lists such as {Kind::Tick}.
    Event(Kind kind, QPoint point = {}, Qt::Key key = Qt::Key_unknown, const QString& window = {})
        : kind(kind), point(point), key(key), window(window) {}

    Kind kind;
    QPoint point; // for clicks, inside the panel or the text box; for a move, the new place
    Qt::Key key;
    QString window; // for OK and the close box

    // The text goes into the failure message, and the test also cuts it at "(", " at" and " to" to
    // count events by kind. A change of wording here can split or merge those counts.
    QString describe() const {
        switch (kind) {
        case Kind::ClickInPanel:
            return QString("click(%1,%2)").arg(point.x()).arg(point.y());
        case Kind::Tick:
            return "tick";
        case Kind::Key:
            return "key(" + QKeySequence(key).toString() + ")";
        case Kind::Aide:
            return "Aide";
        case Kind::Propos:
            return "à propos";
        case Kind::Ok:
            return "OK of " + window;
        case Kind::Close:
            return "close box of " + window;
        case Kind::MoveInfo:
            return QString("move Info to (%1,%2)").arg(point.x()).arg(point.y());
        case Kind::ActivateBoard:
            return "activate the board";
        case Kind::ClickText1:
            return QString("click Text1 at (%1,%2)").arg(point.x()).arg(point.y());
        }
        return {};
    }
};

const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                        Qt::Key_Escape, Qt::Key_A,       Qt::Key_Z,     Qt::Key_0};

// Draws without looking at the state of the program, so an event may not apply when its turn
// comes; Walk::play() reports that. Of 100 rolls, 60 give a click in the panel, 15 a tick, 12 a
// key and 13 something done to a window.
Event randomEvent(QRandomGenerator& random) {
    const int roll = random.bounded(100);
    if (roll < 60) {
        // Mostly on a control, sometimes anywhere in the panel.
        QRect area = panelInside;
        // Three clicks in four aim at an entry of the table, whether or not that control is
        // visible at the moment.
        if (random.bounded(4) != 0)
            area = places[random.bounded(int(std::size(places)))].rect;
        // bounded() leaves out its upper limit, so the point stays inside the area: for Image2, x
        // runs from 100 to 132 and y from 306 to 321.
        const QPoint point(area.x() + random.bounded(area.width()), area.y() + random.bounded(area.height()));
        return {Kind::ClickInPanel, point};
    }
    if (roll < 75)
        return {Kind::Tick};
    if (roll < 87)
        return {Kind::Key, {}, keys[random.bounded(int(std::size(keys)))]};
    const char* window = random.bounded(2) ? "Form1" : "Info";
    switch (random.bounded(8)) {
    case 0:
        return {Kind::Aide};
    case 1:
        return {Kind::Propos};
    case 2:
    // Shares the result of the case above, so OK is drawn twice as often as the close box.
    case 3:
        return {Kind::Ok, {}, {}, window};
    case 4:
        return {Kind::Close, {}, {}, window};
    case 5:
        // A place where the title bar stays on the screen.
        return {Kind::MoveInfo, {20 + random.bounded(580), 40 + random.bounded(360)}};
    case 6:
        return {Kind::ActivateBoard};
    default:
        // Anywhere in the box above the OK button.
        return {Kind::ClickText1, {random.bounded(533), random.bounded(240)}};
    }
}

// ---------------------------------------------------------------------------------------------
// Playing events on the real program and comparing it with the model.

class Walk {
public:
    // The filter goes on before any event is played, so a tick of the timer's own cannot slip in
    // between two comparisons.
    Walk() : board(startedBoard()) { BoardInspector::timer(*board).installEventFilter(&gate); }
    // Runs while the board still exists, and leaves no secondary window loaded for the next Walk,
    // whose model expects none.
    ~Walk() { unloadSecondaryWindows(); }

    // Plays one event on the program and the model; false when it does not apply now.
    bool play(const Event& event) {
        const bool played = act(event);
        // Let the window system's answers (activation above all) arrive before anything is compared.
        QCoreApplication::processEvents();
        // processEvents() alone may leave objects waiting for deleteLater(). They are deleted
        // here, so that a closed window is not still found as loaded by the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return played;
    }

private:
    static QWidget* shownNamed(const QString& name) {
        QWidget* window = loadedWindow(name);
        return window && window->isVisible() ? window : nullptr;
    }

    bool act(const Event& event) {
        switch (event.kind) {
        case Kind::ClickInPanel:
            clickAt(*board, panelOrigin() + event.point);
            model.clickInPanel(event.point);
            return true;
        case Kind::Tick:
            if (!model.timerOn)
                return false;
            gate.open = true;
            tick(*board);
            gate.open = false;
            model.tick();
            return true;
        case Kind::Key: {
            const bool wayOut =
                model.active == "Morvalistre" && model.boardFocus == "Quit" && pressesAButton(event.key);
            QWindow* focusWindow = QGuiApplication::focusWindow();
            if (wayOut || !focusWindow)
                return false;
            keyClickAt(focusWindow, event.key);
            model.key(event.key);
            return true;
        }
        case Kind::Aide:
        case Kind::Propos: {
            QAction* item = board->findChild<QAction*>(event.kind == Kind::Aide ? "aid" : "prop");
            QMenuBar* bar = board->menuBar();
            clickAt(*board, bar->mapTo(board.get(), bar->actionGeometry(item).center()));
            event.kind == Kind::Aide ? model.aide() : model.propos();
            return true;
        }
        case Kind::Ok: {
            QWidget* window = shownNamed(event.window);
            if (!window)
                return false;
            clickOn(*window, "Command1");
            model.windowNamed(event.window)->focus = "Command1";
            model.ok(*model.windowNamed(event.window));
            return true;
        }
        case Kind::Close: {
            QWidget* window = shownNamed(event.window);
            if (!window)
                return false;
            window->close();
            model.close(*model.windowNamed(event.window), qPrintable(event.window));
            return true;
        }
        case Kind::MoveInfo: {
            QWidget* window = shownNamed("Info");
            if (!window)
                return false;
            window->setGeometry(QRect(event.point, window->size()));
            model.info.place = event.point;
            return true;
        }
        case Kind::ActivateBoard:
            board->activateWindow();
            model.active = "Morvalistre";
            return true;
        case Kind::ClickText1: {
            QWidget* window = shownNamed("Form1");
            if (!window)
                return false;
            clickOn(*window, "Text1", event.point);
            model.form1.focus = "Text1";
            return true;
        }
        }
        return false;
    }

public:
    // What differs between the program and the model, or nothing.
    QString mismatch() const {
        // Differences are collected rather than stopping at the first, so one failure shows
        // everything that went wrong together. An empty result means that program and model agree.
        QStringList differences;
        const auto differ = [&](const QString& what, const QString& program, const QString& expected) {
            if (program != expected)
                differences << QString("%1: program %2, model %3").arg(what, program, expected);
        };
        for (const Place& place : places) {
            const auto* image = board->findChild<QWidget*>(place.name);
            // isHidden() tells the control's own state, whatever its parents are doing, which is
            // what the model records.
            differ(QString(place.name) + " visible", image->isHidden() ? "no" : "yes",
                   model.visible[place.name] ? "yes" : "no");
        }
        // Visibility alone would not show a wrong stacking order, so this pass asks which control
        // lies on top. For bp_close the centre is (410,124), under bp_open; 44 pixels higher, y is
        // 80, in the strip from 78 to 81 that bp_open, starting at 82, leaves free.
        for (const Place& place : places) {
            // What a user sees in the middle of each control, and in BP's strip above bp_open.
            const QPoint point =
                place.rect.center() - (QString(place.name) == "bp_close" ? QPoint(0, 44) : QPoint());
            differ(QString("seen at ") + place.name, controlAt(*board, panelOrigin() + point),
                   model.topmostAt(point));
        }
        differ("a_h", board->findChild<QLabel*>("a_h")->text(), model.a_h);
        differ("b_h", board->findChild<QLabel*>("b_h")->text(), model.b_h);
        if (!(BoardInspector::members(*board) == model.members))
            differences << "board members: program " + describe(BoardInspector::members(*board)) +
                               ", model " + describe(model.members);
        differ("Timer1", BoardInspector::timer(*board).isEnabled() ? "on" : "off",
               model.timerOn ? "on" : "off");
        // Asks the board for its own focus control, which it remembers while another window is
        // active.
        const QWidget* focus = board->focusWidget();
        differ("board focus", focus ? focus->objectName() : "none", model.boardFocus);
        compareWindow(differences, SingleWindow<Form1>::loaded(), model.form1, "Form1");
        compareWindow(differences, SingleWindow<Info>::loaded(), model.info, "Info");
        if (const Form1* form1 = SingleWindow<Form1>::loaded()) {
            const QString text = form1->findChild<TextBox*>("Text1")->text();
            // The same text each time it is composed, never twice over.
            if (instructions.isEmpty())
                instructions = text;
            // The fixed length checks the very first text, which has nothing earlier to be
            // compared with; later texts must also equal that first one.
            differ("Text1",
                   QString::number(text.size()) + (text == instructions ? " as first composed" : " changed"),
                   "889 as first composed");
        }
        const QWidget* active = QApplication::activeWindow();
        differ("active window", active ? active->objectName() : "none", model.active);
        return differences.join("; ");
    }

private:
    static void compareWindow(QStringList& differences, const QWidget* window, const Model::Window& expected,
                              const char* name) {
        const auto life = [](Model::Life l) {
            return l == Model::Life::NotLoaded ? "not loaded" : l == Model::Life::Shown ? "shown" : "hidden";
        };
        const Model::Life actual = !window               ? Model::Life::NotLoaded
                                   : window->isVisible() ? Model::Life::Shown
                                                         : Model::Life::Hidden;
        // When the state itself differs, focus and place would only add noise, so the comparison
        // of this window ends here.
        if (actual != expected.life) {
            differences << QString("%1: program %2, model %3").arg(name, life(actual), life(expected.life));
            return;
        }
        if (!window)
            return;
        // Hidden windows are checked too, because their focus and place must last until they are
        // shown again.
        const QWidget* focus = window->focusWidget();
        if (!focus || focus->objectName() != expected.focus)
            differences << QString("%1 focus: program %2, model %3")
                               .arg(name, focus ? focus->objectName() : "none", expected.focus);
        if (window->geometry().topLeft() != expected.place)
            differences << QString("%1 place: program %2,%3, model %4,%5")
                               .arg(name)
                               .arg(window->geometry().x())
                               .arg(window->geometry().y())
                               .arg(expected.place.x())
                               .arg(expected.place.y());
    }

    // Turns the table's coordinates into the board's: contentsRect() leaves out the panel's frame,
    // so its corner is the table's (0,0).
    QPoint panelOrigin() const {
        auto* panel = board->findChild<QFrame*>("Picture1");
        return panel->mapTo(board.get(), panel->contentsRect().topLeft());
    }

    static QString describe(const BoardMembers& m) {
        const auto optional = [](const auto& value) {
            return value ? QString::number(*value) : QString("empty");
        };
        // Bits are listed from 3 down to 0, so each group reads like mot_bin.
        return QString("bits %1%2%3%4 %5%6%7%8, mot_bin %9, nombre %10, suffixe %11, chiffre %12, cible %13, "
                       "hex_a %14, hex_b %15, tics %16")
            .arg(m.a3, m.a2, m.a1, m.a0, m.b3, m.b2, m.b1, m.b0, m.mot_bin)
            .arg(m.nombre, m.suffixe, optional(m.chiffre), optional(m.cible), m.hex_a, m.hex_b)
            .arg(m.tics);
    }

    // Holds back the timer's own ticks, so that ticks come only when the walk gives them.
    struct TickGate : QObject {
        bool open = false;
        // Returning true stops the event before the timer sees it. Only timer events are held
        // back; others pass even when the gate is shut.
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer && !open; }
    };

    // Declared before the board and so destroyed after it: the filter outlives the timer it is
    // installed on.
    TickGate gate;
    std::unique_ptr<Morvalistre> board;
    Model model;
    // Filled by the first comparison that finds Form1 loaded; mutable because mismatch() is const.
    mutable QString instructions;
};

// Plays the events on a fresh program; the index of the first event after which the program and
// the model differ, with the difference, or -1.
std::pair<qsizetype, QString> firstMismatch(const QList<Event>& events) {
    Walk walk;
    // A difference before any event also gives index 0, the same as a failure after the first
    // event.
    if (QString start = walk.mismatch(); !start.isEmpty())
        return {0, start};
    for (qsizetype i = 0; i < events.size(); ++i) {
        // The result is ignored on purpose: once others have been removed, an event may no longer
        // apply, and it is simply passed over.
        walk.play(events[i]);
        if (QString difference = walk.mismatch(); !difference.isEmpty())
            return {i, difference};
    }
    return {-1, {}};
}

// Removes what it can from a failing sequence, chunk by chunk, while it still fails.
QList<Event> shrink(QList<Event> events) {
    // Every replay starts a whole program, so the number of replays is capped; at the limit the
    // shortest sequence so far is returned.
    int replays = 0;
    // The chunk halves after each pass: 20 events are tried in chunks of 10, 5, 2 and 1. A single
    // event gives a chunk of 0 and comes back as it is.
    for (qsizetype chunk = events.size() / 2; chunk >= 1 && replays < 400; chunk /= 2) {
        for (qsizetype start = 0; start < events.size() && replays < 400;) {
            QList<Event> shorter = events;
            shorter.remove(start, std::min(chunk, events.size() - start));
            ++replays;
            const auto [at, difference] = firstMismatch(shorter);
            // Any difference counts, not just the one first seen. Events after the failing one are
            // dropped as well, and start stays put because the next chunk has moved into its
            // place. When the shorter sequence passes, the chunk is kept and skipped.
            if (at >= 0)
                events = shorter.mid(0, at + 1);
            else
                start += chunk;
        }
    }
    return events;
}

// An unset variable, or text that is not an unsigned 32-bit decimal number, gives the fallback. A
// plain 0 is accepted, and as a length it leaves only the comparison at the start.
quint32 settingOr(const char* name, quint32 fallback) {
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomWalkTest : public QObject {
    Q_OBJECT

private slots:
    void programFollowsTheModel() {
        const quint32 seed = settingOr("MORVALISTRE_WALK_SEED", 20261227);
        const quint32 length = settingOr("MORVALISTRE_WALK_EVENTS", 5000);
        QRandomGenerator random(seed);

        QList<Event> played;
        QString difference;
        {
            // The walk's program is gone before any replay starts one of its own.
            Walk walk;
            difference = walk.mismatch();
            // Stops at the first difference, so the last event in played is the one that revealed
            // it.
            while (difference.isEmpty() && played.size() < qsizetype(length)) {
                const Event event = randomEvent(random);
                // An event that does not apply is neither recorded nor counted, so length is the
                // number of events really played.
                if (!walk.play(event))
                    continue;
                played << event;
                difference = walk.mismatch();
            }
        }
        QMap<QString, int> kinds;
        // The cuts leave the kind without its coordinates: "move Info to (20,40)" becomes "move
        // Info", and "click(5,6)" becomes "click".
        for (const Event& event : played)
            ++kinds[event.describe().section('(', 0, 0).section(" at", 0, 0).section(" to", 0, 0)];
        QStringList counts;
        for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
            counts << QString("%1 %2").arg(kind.value()).arg(kind.key());
        // Printed for passing walks too, so the log shows the seed and how the events were spread.
        qInfo("seed %u, %lld events: %s", seed, qlonglong(played.size()), qPrintable(counts.join(", ")));
        if (difference.isEmpty())
            return;

        const QList<Event> shortest = shrink(played);
        QStringList steps;
        for (const Event& event : shortest)
            steps << event.describe();
        // Played once more because the shortened sequence may fail with another difference than
        // the long one; the message gives both.
        const auto [at, shortDifference] = firstMismatch(shortest);
        QFAIL(qPrintable(QString("seed %1, after %2 events: %3\nshortest sequence found (%4 events): %5\n%6")
                             .arg(seed)
                             .arg(played.size())
                             .arg(difference)
                             .arg(shortest.size())
                             .arg(steps.join(", "))
                             .arg(shortDifference)));
    }
};

MORVALISTRE_TEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"

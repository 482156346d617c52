// A seeded random walk through the program, checked after every event against a small reference
// model of what the user sees and of the board's members. The model is written from the board's
// documented behaviour (its layout, stacking and step tables), not from the program's code.
//
// MORVALISTRE_WALK_SEED and MORVALISTRE_WALK_EVENTS choose the walk (scripts/randomwalk.sh). A
// failure prints the seed and the shortest sequence of events found that still shows it.
#include "testsupport.h"

#include "board/controls.h"

#include <QLabel>
#include <QMap>
#include <QRandomGenerator>
#include <QWindow>

namespace {

// ---------------------------------------------------------------------------------------------
// The reference model.

struct Place {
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

const QRect panelInside(0, 0, 465, 353);
const char digits[] = "0123456789ABCDEF";

struct Model {
    QMap<QString, bool> visible;
    QString bits[2][4] = {{"0", "0", "0", "0"}, {"0", "0", "0", "0"}}; // word A, word B; bit 0 first
    BoardMembers members;
    QString a_h, b_h;
    bool timerOn = false;
    QString boardFocus = "Quit";

    Model() {
        for (const Place& place : places)
            visible[place.name] = true;
        members = {"0", "0", "0", "0", "0", "0", "0", "0", {}, {}, {}, {}, {}, "0", "0", 0};
    }

    // The control that a click at a point of the panel's inside reaches.
    QString topmostAt(QPoint point) const {
        for (const Place& place : places)
            if (visible[place.name] && place.rect.contains(point))
                return place.name;
        return "Picture1";
    }

    void setBit(int word, int bit, const char* text) {
        bits[word][bit] = text;
        QString* memberBits[2][4] = {{&members.a0, &members.a1, &members.a2, &members.a3},
                                     {&members.b0, &members.b1, &members.b2, &members.b3}};
        *memberBits[word][bit] = text;
    }

    void convert(int word) {
        members.mot_bin = bits[word][3] + bits[word][2] + bits[word][1] + bits[word][0];
        members.nombre = members.mot_bin + "B";
        members.suffixe = "B";
        members.chiffre = bits[word][0] == "1" ? 1.0 : 0.0;
        const int value = members.mot_bin.toInt(nullptr, 2);
        const QString digit = QString(QChar(digits[value]));
        if (word == 0) {
            a_h = digit;
            members.hex_a = digit;
        } else {
            members.cible = 0;
            b_h = digit;
            members.hex_b = digit;
        }
    }

    void clickSwitch(int word, int bit, bool opening) {
        const QString prefix = QString("ab"[word]) + QString::number(bit);
        visible[prefix + (opening ? "open" : "close")] = true;
        visible[prefix + (opening ? "r" : "w")] = true;
        setBit(word, bit, opening ? "1" : "0");
        visible[prefix + (opening ? "close" : "open")] = false;
        visible[prefix + (opening ? "w" : "r")] = false;
        convert(word);
    }

    void clickPushButton() {
        const int a = QString(digits).indexOf(members.hex_a);
        const int b = QString(digits).indexOf(members.hex_b);
        // Only the white picture of the relation that holds is hidden; no red one ever is.
        visible["a_pg_br"] = visible["a_egale_br"] = visible["a_pp_br"] = true;
        visible["a_pg_bw"] = !(a > b);
        visible["a_egale_bw"] = !(a == b);
        visible["a_pp_bw"] = !(a < b);
        timerOn = true;
    }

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
        boardFocus = "Picture1";
        if (target == "bp_open")
            return clickPushButton();
        const bool closed = target.endsWith("close");
        if ((closed || target.endsWith("open")) && target != "bp_close")
            clickSwitch(target[0] == 'b', target[1].digitValue(), closed);
    }

    void key(Qt::Key key) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            boardFocus = boardFocus == "Quit" ? "Picture1" : "Quit";
    }
};

// ---------------------------------------------------------------------------------------------
// Events, described so that they can be played again on a fresh program.

enum class Kind { ClickInPanel, Tick, Key };

struct Event {
    Kind kind;
    QPoint point; // for clicks, inside the panel
    Qt::Key key = Qt::Key_unknown;

    QString describe() const {
        switch (kind) {
        case Kind::ClickInPanel:
            return QString("click(%1,%2)").arg(point.x()).arg(point.y());
        case Kind::Tick:
            return "tick";
        case Kind::Key:
            return "key(" + QKeySequence(key).toString() + ")";
        }
        return {};
    }
};

const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
                        Qt::Key_Escape, Qt::Key_A,       Qt::Key_Z,     Qt::Key_0};

Event randomEvent(QRandomGenerator& random) {
    const int roll = random.bounded(100);
    if (roll < 60) {
        // Mostly on a control, sometimes anywhere in the panel.
        QRect area = panelInside;
        if (random.bounded(4) != 0)
            area = places[random.bounded(int(std::size(places)))].rect;
        return {Kind::ClickInPanel,
                {area.x() + random.bounded(area.width()), area.y() + random.bounded(area.height())}};
    }
    if (roll < 85)
        return {Kind::Tick, {}};
    return {Kind::Key, {}, keys[random.bounded(int(std::size(keys)))]};
}

// ---------------------------------------------------------------------------------------------
// Playing events on the real program and comparing it with the model.

class Walk {
public:
    Walk() : board(startedBoard()) {}

    // Plays one event on the program and the model; false when it does not apply now.
    bool play(const Event& event) {
        switch (event.kind) {
        case Kind::ClickInPanel:
            clickAt(*board, panelOrigin() + event.point);
            model.clickInPanel(event.point);
            return true;
        case Kind::Tick:
            if (!model.timerOn)
                return false;
            tick(*board);
            model.tick();
            return true;
        case Kind::Key: {
            const bool wayOut =
                model.boardFocus == "Quit" && (event.key == Qt::Key_Space || event.key == Qt::Key_Return);
            if (wayOut)
                return false;
            QTest::keyClick(board->windowHandle(), event.key);
            model.key(event.key);
            return true;
        }
        }
        return false;
    }

    // What differs between the program and the model, or nothing.
    QString mismatch() const {
        QStringList differences;
        const auto differ = [&](const QString& what, const QString& program, const QString& expected) {
            if (program != expected)
                differences << QString("%1: program %2, model %3").arg(what, program, expected);
        };
        for (const Place& place : places) {
            const auto* image = board->findChild<QWidget*>(place.name);
            differ(QString(place.name) + " visible", image->isHidden() ? "no" : "yes",
                   model.visible[place.name] ? "yes" : "no");
        }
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
        const QWidget* focus = board->focusWidget();
        differ("board focus", focus ? focus->objectName() : "none", model.boardFocus);
        return differences.join("; ");
    }

private:
    QPoint panelOrigin() const {
        auto* panel = board->findChild<QFrame*>("Picture1");
        return panel->mapTo(board.get(), panel->contentsRect().topLeft());
    }

    static QString describe(const BoardMembers& m) {
        const auto optional = [](const auto& value) {
            return value ? QString::number(*value) : QString("empty");
        };
        return QString("bits %1%2%3%4 %5%6%7%8, mot_bin %9, nombre %10, suffixe %11, chiffre %12, cible %13, "
                       "hex_a %14, hex_b %15, tics %16")
            .arg(m.a3, m.a2, m.a1, m.a0, m.b3, m.b2, m.b1, m.b0, m.mot_bin)
            .arg(m.nombre, m.suffixe, optional(m.chiffre), optional(m.cible), m.hex_a, m.hex_b)
            .arg(m.tics);
    }

    std::unique_ptr<Morvalistre> board;
    Model model;
};

// Plays the events on a fresh program; the index of the first event after which the program and
// the model differ, with the difference, or -1.
std::pair<qsizetype, QString> firstMismatch(const QList<Event>& events) {
    Walk walk;
    if (QString start = walk.mismatch(); !start.isEmpty())
        return {0, start};
    for (qsizetype i = 0; i < events.size(); ++i) {
        walk.play(events[i]);
        if (QString difference = walk.mismatch(); !difference.isEmpty())
            return {i, difference};
    }
    return {-1, {}};
}

// Removes what it can from a failing sequence, chunk by chunk, while it still fails.
QList<Event> shrink(QList<Event> events) {
    int replays = 0;
    for (qsizetype chunk = events.size() / 2; chunk >= 1 && replays < 400; chunk /= 2) {
        for (qsizetype start = 0; start < events.size() && replays < 400;) {
            QList<Event> shorter = events;
            shorter.remove(start, std::min(chunk, events.size() - start));
            ++replays;
            const auto [at, difference] = firstMismatch(shorter);
            if (at >= 0)
                events = shorter.mid(0, at + 1);
            else
                start += chunk;
        }
    }
    return events;
}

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

        Walk walk;
        QList<Event> played;
        QString difference = walk.mismatch();
        while (difference.isEmpty() && played.size() < qsizetype(length)) {
            const Event event = randomEvent(random);
            if (!walk.play(event))
                continue;
            played << event;
            difference = walk.mismatch();
        }
        if (difference.isEmpty())
            return;

        const QList<Event> shortest = shrink(played);
        QStringList steps;
        for (const Event& event : shortest)
            steps << event.describe();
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

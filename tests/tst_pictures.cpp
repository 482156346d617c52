// The board's pictures pixel by pixel, and the board as it shows them once the controls lie over
// the drawing.
#include "testsupport.h"

#include "board/controls.h"
#include "board/pictures/iconfiles.h"
#include "board/pictures/pictures.h"

#include <QFrame>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Opaque values, alpha FF, so that they equal what QImage::pixel() returns for a Format_RGB32
// image; sizesAndColours() checks that the pictures have that format.
constexpr QRgb white = 0xFFFFFFFF, black = 0xFF000000, red = 0xFFFF0000, blue = 0xFF007FFF,
               lightBlue = 0xFF9FBFFF, ledRed = 0xFFFF0F50;

// Turns a picture's name into the image through a table of member pointers, so that test rows can
// carry plain strings. The result refers into the object behind boardPictures() and is not a copy.
// A picture that a test row is to name needs an entry here.
const QImage& picture(const QString& name) {
    static const QHash<QString, QImage BoardPictures::*> members{
        {"pic_board", &BoardPictures::pic_board},
        {"pic_led_w", &BoardPictures::pic_led_w},
        {"pic_led_r", &BoardPictures::pic_led_r},
        {"pic_switch_close", &BoardPictures::pic_switch_close},
        {"pic_switch_open", &BoardPictures::pic_switch_open},
        {"pic_bp_open", &BoardPictures::pic_bp_open},
        {"pic_bp_close", &BoardPictures::pic_bp_close},
        {"pic_mot", &BoardPictures::pic_mot},
        {"pic_hexa", &BoardPictures::pic_hexa},
        {"pic_binaire", &BoardPictures::pic_binaire},
        {"pic_entrees", &BoardPictures::pic_entrees},
    };
    // For an unknown name value() would give a null member pointer, which must not be applied; the
    // assertion stops a debug build first and prints the name.
    Q_ASSERT_X(members.contains(name), "picture", qPrintable(name));
    return boardPictures().*members.value(name);
}

// Collects the distinct colours by reading every pixel, so a single stray pixel is enough to add a
// colour to the set.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// A run of pixels written as colour letters with optional counts: "w3 k b12" is three white, one
// black and twelve blue pixels.
QList<QRgb> runs(const QString& pattern) {
    // The letters are the whole alphabet of the patterns; a new colour needs an entry here before
    // a row can use it.
    static const QHash<QChar, QRgb> letters{{u'w', white}, {u'k', black},     {u'r', red},
                                            {u'b', blue},  {u'l', lightBlue}, {u'p', ledRed}};
    QList<QRgb> pixels;
    for (const QString& token : pattern.split(u' ', Qt::SkipEmptyParts)) {
        Q_ASSERT_X(letters.contains(token[0]), "runs", qPrintable(pattern));
        // A lone letter stands for one pixel, otherwise the rest of the token is the count: "k113"
        // gives 113 black pixels, and "w k113 w" gives 115 pixels in all.
        const int count = token.size() > 1 ? token.mid(1).toInt() : 1;
        pixels.append(QList<QRgb>(count, letters.value(token[0])));
    }
    return pixels;
}

// The ink of a part of a picture: its bounding box and its pixels.
struct Ink {
    // Stays a null rectangle when the area holds no ink.
    QRect box;
    QList<QPoint> pixels;
};

// Everything that is not pure white counts as ink, whatever its colour, so the area must keep
// clear of frames and lines next to the text. It must also lie inside the image, as the pixels are
// read without a bounds check.
Ink inkIn(const QImage& image, const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != white) {
                // Uniting with a null rectangle yields the other one, so the first ink pixel needs
                // no special case.
                ink.box |= QRect(x, y, 1, 1);
                ink.pixels.append({x, y});
            }
    return ink;
}

// The black pixels of an area that an 8-connected path joins to `from`.
QSet<QPoint> blackReachedFrom(const QImage& image, const QRect& area, QPoint from) {
    QSet<QPoint> reached;
    // The points still to visit are kept in a list used as a stack, so a long wire cannot exhaust
    // the call stack as recursion might.
    QList<QPoint> pending{from};
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        // Points are judged when taken out, not when put in. The area test comes first, so a
        // neighbour outside the area is dropped before its pixel is read. If `from` itself is not
        // black, the result is empty.
        if (!area.contains(p) || image.pixel(p) != black || reached.contains(p))
            continue;
        reached.insert(p);
        // The nine points include p itself; it is already in `reached` and is dropped on its next
        // turn.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                pending.append(p + QPoint(dx, dy));
    }
    return reached;
}

// The comparison yields 0 or 1, which is added directly. As in inkIn(), the area must lie inside
// the image.
int countOf(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The wire column of each switch in the drawing, B3 to A0.
constexpr int switchWires[] = {146, 176, 206, 236, 272, 302, 332, 362};
constexpr const char* switchNames[] = {"b3", "b2", "b1", "b0", "a3", "a2", "a1", "a0"};

// The place of a 28 x 72 switch picture whose wire is its column 12: for B3, wire 146, it covers
// columns 134 to 161 and rows 192 to 263. Row 191 above is still the register's edge and row 264
// below is the bus.
QRect switchArea(int wire) {
    return {wire - 12, 192, 28, 72};
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the test of
// the same name, and QFETCH there must name the same columns with the same types. The first tests
// read the pictures directly, the later ones grab a board window created anew in each test
// function or row, so a click in one does not carry over to the next.
class PicturesTest : public QObject {
    Q_OBJECT

    // The inside of the picture panel, where the drawing lies, as the window shows it.
    static QImage panelInside(Morvalistre& board) {
        auto* panel = board.findChild<QFrame*>("Picture1");
        // Cutting away the frame's border makes pixel (0, 0) of the result pixel (0, 0) of the
        // drawing, so both can be compared at the same coordinates.
        return grabbed(*panel).copy(panel->contentsRect());
    }

    // Compares the pixels from `start` onwards, one `step` apart, with the pattern and reports the
    // first that differs. QFAIL's return leaves this helper and not its caller, so a test should
    // call it as its last step, as rows() does.
    static void checkRuns(const QImage& image, QPoint start, QPoint step, const QString& pattern) {
        const QList<QRgb> expected = runs(pattern);
        for (int i = 0; i < expected.size(); ++i) {
            // With start (10, 7) and step (1, 0), the pixel at index 113 is (123, 7), the last
            // black one of "w k113 w".
            const QPoint p = start + step * i;
            if (image.pixel(p) != expected[i])
                QFAIL(qPrintable(QString("pixel (%1, %2) is #%3, expected #%4")
                                     .arg(p.x())
                                     .arg(p.y())
                                     .arg(image.pixel(p) & 0xFFFFFF, 6, 16, QChar(u'0'))
                                     .arg(expected[i] & 0xFFFFFF, 6, 16, QChar(u'0'))));
        }
    }

private slots:
    void sizesAndColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRgb>>("colours");
        QTest::newRow("pic_board") << "pic_board" << QSize(454, 320) << QList<QRgb>{white, black, blue, red};
        QTest::newRow("pic_led_w") << "pic_led_w" << QSize(12, 12) << QList<QRgb>{white, black};
        QTest::newRow("pic_led_r") << "pic_led_r" << QSize(12, 12) << QList<QRgb>{white, black, ledRed};
        QTest::newRow("pic_switch_close")
            << "pic_switch_close" << QSize(28, 72) << QList<QRgb>{white, black, blue};
        QTest::newRow("pic_switch_open")
            << "pic_switch_open" << QSize(28, 72) << QList<QRgb>{white, black, blue};
        // The released button alone of the two has pure blue, from the stretch in its frame's
        // bottom edge; it is also two rows shorter than the pressed one.
        QTest::newRow("pic_bp_open") << "pic_bp_open" << QSize(34, 91)
                                     << QList<QRgb>{white, black, lightBlue, blue};
        QTest::newRow("pic_bp_close")
            << "pic_bp_close" << QSize(34, 93) << QList<QRgb>{white, black, lightBlue};
        QTest::newRow("pic_mot") << "pic_mot" << QSize(24, 15) << QList<QRgb>{white, red};
        QTest::newRow("pic_hexa") << "pic_hexa" << QSize(33, 16) << QList<QRgb>{white, red};
        QTest::newRow("pic_binaire") << "pic_binaire" << QSize(45, 16) << QList<QRgb>{white, red};
        QTest::newRow("pic_entrees") << "pic_entrees" << QSize(51, 16) << QList<QRgb>{white, red};
    }

    // Each picture is one opaque image of its size in exactly its own colours, white at its edges.
    void sizesAndColours() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QList<QRgb>, colours);
        const QImage& image = picture(name);
        // This format has no alpha channel, which is what makes the picture opaque.
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), size);
        // Sets are equal only if neither has an extra member, so a colour that has vanished fails
        // the test just as an unexpected one does.
        QCOMPARE(coloursOf(image), QSet<QRgb>(colours.begin(), colours.end()));
    }

    void rows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("pattern");
        // The pattern begins at (x, y) and runs to the right. Its white pixels at the ends matter:
        // they pin where a line stops, which a run of black alone would leave open. newRow()
        // copies the tag, so one built from a temporary string may be passed.
        auto across = [](const char* tag, const char* name, int x, int y, const char* pattern) {
            QTest::newRow(tag) << name << QPoint(x, y) << false << pattern;
        };
        auto down = [](const char* tag, const char* name, int x, int y, const char* pattern) {
            QTest::newRow(tag) << name << QPoint(x, y) << true << pattern;
        };

        // The table of values: three rules across, four down, and a header row over tall cells.
        for (const int y : {7, 24, 283})
            across(qPrintable(QString("table rule y=%1").arg(y)), "pic_board", 10, y, "w k113 w");
        // The black run goes from row 7 to row 283, 277 rows, and so ends exactly on the outer
        // horizontal rules.
        for (const int x : {11, 43, 86, 123})
            down(qPrintable(QString("table rule x=%1").arg(x)), "pic_board", x, 6, "w k277 w");
        // From column 11 the black pixels fall on 11, 43, 86 and 123, the four vertical rules;
        // tableOfValues() relies on the same columns for its interiors.
        across("table header row", "pic_board", 11, 8, "k w31 k w42 k w36 k");
        across("table between rows", "pic_board", 11, 40, "k w31 k w42 k w36 k");

        // The block diagram.
        for (const int x : {222, 262, 302})
            down(qPrintable(QString("latch output x=%1").arg(x)), "pic_board", x, 34, "w k22");
        across("latch top", "pic_board", 170, 56, "w k177 w");
        down("latch left", "pic_board", 171, 55, "w k30 w");
        across("BP line upper, across", "pic_board", 346, 71, "w k59 w");
        // Black in rows 71 to 79 and 163 to 268, with a gap in rows 80 to 162. The gap is where
        // the push button's picture lies over the drawing; its wire, column 11 of a picture placed
        // at 394, falls on this column 405.
        down("BP line upper, down", "pic_board", 405, 70, "w k9 w83 k106 w");
        across("latch to comparator", "pic_board", 239, 90, "w k w10 k w18 k w11 k w");
        // The black top runs over columns 138 to 373; the blue pixel at 374 belongs to the shadow,
        // which lies one column to the right of the box and one row below it.
        across("comparator top", "pic_board", 137, 94, "w k236 b w");
        across("comparator shadow", "pic_board", 137, 136, "w b237 w");
        down("comparator right", "pic_board", 373, 93, "w k42 b w");
        down("comparator shadow right", "pic_board", 374, 93, "w b43 w");
        across("comparator to register B", "pic_board", 175, 150, "w k w9 k w9 k w9 k w");
        across("comparator to register A", "pic_board", 300, 150, "w k w9 k w9 k w9 k w");
        across("registers top", "pic_board", 137, 161, "w k111 w14 k111 w");
        across("registers sides", "pic_board", 137, 188, "w k w109 k w14 k w109 k w");
        // The bottom edge is two rows thick, 191 and 192. The switch pictures start at row 192 and
        // cover parts of the second one, so a window check that needs the edge itself has to read
        // row 191.
        across("registers bottom, inner row", "pic_board", 137, 191, "w k111 w14 k111 w");
        across("registers bottom, outer row", "pic_board", 137, 192, "w k111 w14 k111 w");
        // From column 130 to the right border the one black pixel is the BP line at 405. The
        // drawing has no switch wires in this row; the switch pictures bring their own.
        across("blank under the registers", "pic_board", 130, 193, "w275 k w48");
        across("blank over the bus", "pic_board", 130, 262, "w275 k w48");
        across("ground top, row 263", "pic_board", 138, 263, "w267 k w10 k3 w");
        // The bus has rounded ends: it begins at column 141 in this row, at 140 in rows 265 and
        // 267, and again at 141 in row 268.
        across("bus row 264", "pic_board", 139, 264, "w2 k279 w");
        across("bus row 265", "pic_board", 139, 265, "w k280 w");
        across("bus row 267", "pic_board", 139, 267, "w k279 w2");
        across("bus row 268", "pic_board", 139, 268, "w2 k277 w2");
        across("ground stem", "pic_board", 415, 270, "w k2 w");
        across("ground bar", "pic_board", 409, 275, "w k14 w");
        across("ground bar, lower row", "pic_board", 409, 276, "w k14 w");
        across("blank below the bus labels", "pic_board", 130, 284, "w324");
        across("last row", "pic_board", 0, 319, "w454");

        // LEDs: the same ring, white or red inside.
        for (const char* led : {"pic_led_w", "pic_led_r"}) {
            // The last letter of the name tells which LED it is, and so whether `i` in the
            // patterns becomes the lit red or white.
            const bool lit = QByteArray(led).endsWith('r');
            // The letter `i` stands for the inside of the ring: "w3 k i4 k w3" becomes "w3 k p4 k
            // w3" for the lit LED and "w3 k w4 k w3" for the other. It must be replaced before
            // runs() sees the pattern, as it is not one of its letters.
            const auto row = [&](int y, const char* pattern) {
                across(qPrintable(QString("%1 row %2").arg(led).arg(y)), led, 0, y,
                       QString(pattern).replace(u'i', lit ? u'p' : u'w').toLatin1().constData());
            };
            row(0, "w12");
            row(1, "w4 k4 w4");
            row(2, "w3 k i4 k w3");
            row(3, "w2 k i6 k w2");
            row(5, "w k i8 k w");
            row(7, "w k i8 k w");
            row(8, "w2 k i6 k w2");
            row(9, "w3 k i4 k w3");
            row(10, "w4 k4 w4");
            row(11, "w12");
        }

        // Switches: wire, contacts and frame alike; the blade and the two crossings differ.
        for (const char* sw : {"pic_switch_close", "pic_switch_open"}) {
            const auto row = [&](int y, const char* pattern) {
                across(qPrintable(QString("%1 row %2").arg(sw).arg(y)), sw, 0, y, pattern);
            };
            row(0, "w12 k w15");
            row(30, "w b w10 k w13 b w");
            row(57, "w b w8 k w k w k w11 b w");
            row(71, "w12 k w15");
            // Rows 0 to 24, down to the frame's top edge in row 25; that row is checked separately
            // because there the two pictures differ.
            down(qPrintable(QString("%1 wire").arg(sw)), sw, 12, 0, "k25");
        }
        // The wire's black pixel in column 12 interrupts the blue frame here and in row 63. In the
        // open picture the frame is unbroken in both rows, which cuts the wire off from the
        // contacts; switchColumns() depends on this.
        across("closed crossing top", "pic_switch_close", 0, 25, "w b11 k b14 w");
        across("closed crossing bottom", "pic_switch_close", 0, 63, "w b11 k b14 w");
        across("closed blade tip", "pic_switch_close", 0, 36, "w b w9 k3 w3 k w8 b w");
        across("closed blade on the upper contact", "pic_switch_close", 0, 38, "w b w7 k w2 k w2 k3 w8 b w");
        // The closed blade is at columns 15 and 16 in this row, the open one three columns further
        // right, at 18 and 19.
        across("closed blade", "pic_switch_close", 0, 45, "w b w13 k2 w9 b w");
        across("closed blade foot", "pic_switch_close", 0, 52, "w b w8 k w3 k2 w10 b w");
        across("open crossing top", "pic_switch_open", 0, 25, "w b26 w");
        across("open crossing bottom", "pic_switch_open", 0, 63, "w b26 w");
        across("open upper contact alone", "pic_switch_open", 0, 36, "w b w9 k3 w12 b w");
        // Five white columns, 16 to 20, separate the contact's last pixel from the open blade,
        // whereas in the closed picture the black runs on from 15 to 17.
        across("open blade top", "pic_switch_open", 0, 38, "w b w7 k w2 k w2 k w5 k2 w3 b w");
        across("open blade", "pic_switch_open", 0, 45, "w b w16 k2 w6 b w");
        across("open blade foot", "pic_switch_open", 0, 52, "w b w8 k w3 k3 w9 b w");

        // The push button released.
        across("bp_open wire", "pic_bp_open", 0, 0, "w11 k w22");
        across("bp_open wire 2 px above the frame", "pic_bp_open", 0, 8, "w11 k2 w21");
        across("bp_open frame top", "pic_bp_open", 0, 11, "w3 l8 k l20 w2");
        across("bp_open stem top", "pic_bp_open", 0, 16, "w3 l w7 k2 w6 k2 w10 l w2");
        across("bp_open upper contact top", "pic_bp_open", 0, 18, "w3 l w7 k3 w5 k2 w10 l w2");
        across("bp_open head top", "pic_bp_open", 0, 22, "w3 l w5 k w5 k w3 k10 w2 l w2");
        across("bp_open between the contacts", "pic_bp_open", 0, 28, "w3 l w15 k2 w6 k2 w2 l w2");
        across("bp_open head bottom", "pic_bp_open", 0, 36, "w3 l w5 k w5 k w3 k10 w2 l w2");
        across("bp_open lower contact bottom", "pic_bp_open", 0, 38, "w3 l w7 k3 w5 k2 w10 l w2");
        across("bp_open under the stem", "pic_bp_open", 0, 44, "w3 l w7 k2 w18 l w2");
        // The blue stretch covers columns 4 to 20, broken by the wire at 11; the remaining edge is
        // light blue. It is the second area that twins() allows to differ for the push button.
        across("bp_open frame bottom", "pic_bp_open", 0, 53, "w3 l b7 k b9 l11 w2");
        across("bp_open wire 2 px below the frame", "pic_bp_open", 0, 54, "w11 k2 w21");
        down("bp_open wire below", "pic_bp_open", 11, 55, "k36");
        // Black in rows 8 to 10 and again from 12, with the frame's top edge at row 11 between
        // them: this second column of the wire, unlike the first, does not cross the frame.
        down("bp_open wire's second column", "pic_bp_open", 12, 7, "w k3 l k6 k");
        // The push button pressed.
        across("bp_close wire", "pic_bp_close", 0, 11, "w11 k w22");
        across("bp_close wire 2 px above the frame", "pic_bp_close", 0, 12, "w11 k2 w21");
        across("bp_close frame top", "pic_bp_close", 0, 14, "w3 l8 k l20 w2");
        // This is row 16 of the released picture moved down by three. The stem now stands at
        // columns 16 and 17 instead of 19 and 20, so pressing shifts it three columns to the left.
        across("bp_close stem top", "pic_bp_close", 0, 19, "w3 l w7 k2 w3 k2 w13 l w2");
        across("bp_close upper contact top", "pic_bp_close", 0, 21, "w3 l w7 k3 w2 k2 w13 l w2");
        across("bp_close contact gives way", "pic_bp_close", 0, 23, "w3 l w5 k w6 k2 w13 l w2");
        across("bp_close head top", "pic_bp_close", 0, 25, "w3 l w5 k w6 k10 w5 l w2");
        across("bp_close between the contacts", "pic_bp_close", 0, 31, "w3 l w12 k2 w6 k2 w5 l w2");
        across("bp_close stem bottom", "pic_bp_close", 0, 46, "w3 l w7 k2 w3 k2 w13 l w2");
        across("bp_close frame bottom", "pic_bp_close", 0, 56, "w3 l8 k l20 w2");
        across("bp_close wire below", "pic_bp_close", 0, 57, "w11 k w22");
        down("bp_close wire below, down", "pic_bp_close", 11, 56, "k37");
    }

    void rows() {
        QFETCH(QString, name);
        QFETCH(QPoint, start);
        QFETCH(bool, down);
        QFETCH(QString, pattern);
        checkRuns(picture(name), start, down ? QPoint(0, 1) : QPoint(1, 0), pattern);
    }

    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("ink");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("bold");
        // The ink is given by its first and last pixel, both included, while the area is x, y,
        // width and height. For "Déc." the corners (16, 12) and (39, 21) make a box of 24 x 10,
        // inside the table cell between the rules at columns 11 and 43 and rows 7 and 24.
        auto text = [](const char* tag, const char* name, QRect area, QPoint inkFrom, QPoint inkTo,
                       QRgb colour, bool bold = false) {
            QTest::newRow(tag) << name << area << QRect(inkFrom, inkTo) << colour << bold;
        };
        text("Déc.", "pic_board", {12, 8, 31, 16}, {16, 12}, {39, 21}, black);
        text("Bin.", "pic_board", {44, 8, 42, 16}, {51, 12}, {70, 21}, black);
        text("Hexa", "pic_board", {87, 8, 36, 16}, {90, 12}, {117, 21}, black);
        text("A = B", "pic_board", {230, 0, 70, 30}, {246, 8}, {278, 17}, black, true);
        text("A > B", "pic_board", {140, 25, 81, 30}, {179, 31}, {211, 40}, black, true);
        text("A < B", "pic_board", {303, 25, 70, 30}, {310, 29}, {342, 38}, black, true);
        text("Latch", "pic_board", {172, 57, 175, 28}, {247, 64}, {276, 73}, black);
        text("ALU", "pic_board", {139, 95, 107, 40}, {205, 108}, {228, 117}, black);
        text("Registre B", "pic_board", {139, 162, 109, 29}, {167, 171}, {225, 183}, black);
        text("Registre A", "pic_board", {264, 162, 109, 29}, {290, 170}, {349, 182}, black);
        // First and last ink column of each label, in the order of switchNames, whose names are
        // put in capitals to serve as tags. An area starts two columns before its label and is 24
        // wide, which keeps it clear of the next label: B3 has 143 to 166, and B2 starts at 171.
        const int bitLabels[] = {145, 173, 201, 229, 265, 297, 325, 353};
        const int bitEnds[] = {158, 186, 212, 242, 279, 311, 337, 367};
        for (int i = 0; i < 8; ++i)
            text(qPrintable(QString("%1").arg(switchNames[i]).toUpper()), "pic_board",
                 {bitLabels[i] - 2, 270, 24, 14}, {bitLabels[i], 273}, {bitEnds[i], 282}, black);
        text("BP", "pic_board", {406, 90, 48, 60}, {436, 119}, {451, 128}, red);
        text("Mot", "pic_mot", {0, 0, 24, 15}, {2, 2}, {21, 11}, red);
        text("Hexa (caption)", "pic_hexa", {0, 0, 33, 16}, {2, 2}, {29, 11}, red);
        text("Binaire", "pic_binaire", {0, 0, 45, 16}, {3, 3}, {41, 12}, red);
        text("Entrées", "pic_entrees", {0, 0, 51, 16}, {3, 3}, {46, 12}, red);
    }

    // Every text keeps its ink range and colour; bold strokes are 2 px wide, regular ones 1 px.
    void texts() {
        QFETCH(QString, name);
        QFETCH(QRect, area);
        QFETCH(QRect, ink);
        QFETCH(QRgb, colour);
        QFETCH(bool, bold);
        const QImage& image = picture(name);
        // The box must match exactly, so text that moves by one pixel or loses its outermost
        // stroke fails before the strokes are examined.
        const Ink found = inkIn(image, area);
        QCOMPARE(found.box, ink);
        // Pixels with ink above and below lie in a down stroke; those with none beside them in a 1-px one.
        int alone = 0, inStroke = 0, aloneInStroke = 0;
        for (const QPoint& p : found.pixels) {
            // One exact colour for all the ink also rules out the intermediate shades that
            // antialiased text would have.
            QCOMPARE(image.pixel(p), colour);
            // Reading one pixel beyond the ink stays inside the image because the ink keeps off
            // the picture's edges.
            const bool single =
                image.pixel(p - QPoint(1, 0)) == white && image.pixel(p + QPoint(1, 0)) == white;
            const bool stroke =
                image.pixel(p - QPoint(0, 1)) != white && image.pixel(p + QPoint(0, 1)) != white;
            alone += single;
            inStroke += stroke;
            aloneInStroke += stroke && single;
        }
        // Bold text may have no pixel without ink to its left or right. For regular text at least
        // three quarters of the stroke pixels must stand alone, written without division: 30 of 40
        // passes as 120 >= 120, 29 of 40 fails. Some room is needed for places where strokes meet;
        // inStroke > 0 keeps an empty count from passing as 0 >= 0.
        if (bold)
            QCOMPARE(alone, 0);
        else
            QVERIFY2(inStroke > 0 && aloneInStroke * 4 >= inStroke * 3,
                     qPrintable(QString("%1 of %2").arg(aloneInStroke).arg(inStroke)));
    }

    // The "Morvalistre" after "ALU" begins 18 blank columns after it, on the same cap rows.
    void wordAfterAlu() {
        // The area begins at column 229, right after the last ink of "ALU" at 228, so 18 blank
        // columns put the word's first ink at 247. It ends at 372, just short of the comparator's
        // right side at 373.
        const Ink word = inkIn(picture("pic_board"), {229, 95, 144, 40});
        QCOMPARE(word.box.left(), 247);
        QCOMPARE(word.box.top(), 108);
        QCOMPARE(word.box.bottom(), 117);
        QVERIFY(word.box.right() < 373);
    }

    // Sixteen rows of values, each entry at its column's left edge (one column further right when
    // it begins with 1), digits 10 px tall and 6 px wide on a 7-px pitch; the same digit always
    // looks the same.
    void tableOfValues() {
        const QImage& board = picture("pic_board");
        // `left` is the first character's cell, `base` and `digits` say how the number is written,
        // and the interior is the space between two vertical rules, without the rules themselves.
        struct Column {
            int left, base, digits, interiorLeft, interiorRight;
        };
        const Column columns[] = {{15, 10, 2, 12, 42}, {49, 2, 4, 44, 85}, {97, 16, 2, 87, 122}};
        QHash<QChar, QImage> cells;
        for (int k = 0; k < 16; ++k) {
            const int top = 28 + 16 * k;
            for (const Column& column : columns) {
                // For k = 10 the three entries are "10", "1010" and "0A".
                const QString entry =
                    QString::number(k, column.base).toUpper().rightJustified(column.digits, u'0');
                // The strip is 16 rows high, as much as the row pitch, so neighbouring strips
                // touch without overlapping. The first covers rows 25 to 40, just under the rule
                // at 24, and the last ends at 280, above the rule at 283.
                const Ink ink = inkIn(board, QRect(QPoint(column.interiorLeft, top - 3),
                                                   QPoint(column.interiorRight, top + 12)));
                QCOMPARE(ink.box.top(), top);
                QCOMPARE(ink.box.bottom(), top + 9);
                // For k = 10 the decimal entry "10" starts at column 16 and the hexadecimal "0A"
                // at 97.
                QCOMPARE(ink.box.left(), column.left + (entry.startsWith(u'1') ? 1 : 0));
                for (int i = 0; i < entry.size(); ++i) {
                    const int x = column.left + 7 * i;
                    // Letters get two more columns than digits. They occur as the last character
                    // of a hexadecimal entry, so the wider cell does not reach into a following
                    // one.
                    const QImage cell = board.copy(x, top, entry[i].isDigit() ? 6 : 8, 10);
                    if (i + 1 < entry.size())
                        QCOMPARE(countOf(board, {x + 6, top, 1, 10}, black), 0);
                    // The first sight of a character becomes the pattern that its later ones must
                    // equal, across all three columns and all rows.
                    if (cells.contains(entry[i]))
                        QVERIFY2(cells.value(entry[i]) == cell, qPrintable(entry));
                    cells.insert(entry[i], cell);
                }
            }
        }
        // The decimal column supplies 0 to 9 and the hexadecimal one A to F.
        QCOMPARE(cells.size(), 16);
        const QList<QImage> looks = cells.values();
        // Without this, a table that drew the same shape for two different characters would still
        // pass the comparisons above.
        for (qsizetype i = 0; i < looks.size(); ++i)
            for (qsizetype j = i + 1; j < looks.size(); ++j)
                QVERIFY(looks[i] != looks[j]);
        // The zero must reach all four sides of its cell, which pins the digit size of 6 x 10
        // itself and not just the position.
        QCOMPARE(inkIn(cells.value(u'0'), {0, 0, 6, 10}).box, QRect(0, 0, 6, 10));
    }

    // `compared` is in the upper picture's coordinates; the lower one is read `lowerShift` rows
    // further down. A `count` of -1 leaves the number of differing pixels unchecked.
    void twins_data() {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("lowerShift");
        QTest::addColumn<QRect>("compared");
        QTest::addColumn<QList<QRect>>("differing");
        QTest::addColumn<int>("count");
        // The 52 is the number of pixels inside the ring, by rows 4 + 6 + 4 * 8 + 6 + 4; every one
        // of them has to differ.
        QTest::newRow("LEDs") << "pic_led_w"
                              << "pic_led_r" << 0 << QRect(0, 0, 12, 12) << QList<QRect>{{2, 2, 8, 8}} << 52;
        QTest::newRow("switches") << "pic_switch_close"
                                  << "pic_switch_open" << 0 << QRect(0, 0, 28, 72)
                                  << QList<QRect>{{14, 36, 9, 18}, {12, 25, 1, 1}, {12, 63, 1, 1}} << -1;
        // Inside the frame, three rows lower in the pressed picture: only the actuator, the contact
        // pixels it takes the place of, and the blue stretch of the released frame's bottom edge.
        QTest::newRow("push button") << "pic_bp_open"
                                     << "pic_bp_close" << 3 << QRect(0, 11, 34, 43)
                                     << QList<QRect>{{15, 11, 14, 43}, {4, 53, 17, 1}} << -1;
    }

    void twins() {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(int, lowerShift);
        QFETCH(QRect, compared);
        QFETCH(QList<QRect>, differing);
        QFETCH(int, count);
        const QImage& a = picture(upper);
        const QImage& b = picture(lower);
        int found = 0;
        QSet<int> areasHit;
        for (int y = compared.top(); y <= compared.bottom(); ++y)
            for (int x = compared.left(); x <= compared.right(); ++x) {
                // With a shift of 3, row 11 of the released button, its frame top, meets row 14 of
                // the pressed one, and the last compared row 53 meets 56.
                if (a.pixel(x, y) == b.pixel(x, y + lowerShift))
                    continue;
                ++found;
                // A difference outside the listed areas fails at once and names its pixel in the
                // upper picture's coordinates.
                const auto area = std::find_if(differing.begin(), differing.end(),
                                               [&](const QRect& r) { return r.contains(x, y); });
                QVERIFY2(area != differing.end(), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
                areasHit.insert(int(area - differing.begin()));
            }
        // Every listed area must hold at least one difference, so an area that has become equal in
        // both pictures fails too, instead of staying in the table as a needless exception.
        QCOMPARE(areasHit.size(), differing.size());
        if (count >= 0)
            QCOMPARE(found, count);
    }

    void icon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("transparent");
        QTest::addColumn<QList<int>>("bands"); // last column of blue, of white, of red
        QTest::addColumn<QList<QPoint>>("silver");
        QTest::addColumn<QPoint>("peninsula");
        QTest::newRow("32 x 32") << 32 << 362 << QList<int>{12, 20, 29}
                                 << QList<QPoint>{{15, 0}, {16, 0}, {17, 0}} << QPoint(0, 9);
        // Blue may reach column 6, white lies in 7 to 10 and red in 11 to 14; the last column, 15,
        // is left to shadow, silver or transparency.
        QTest::newRow("16 x 16") << 16 << 86 << QList<int>{6, 10, 14} << QList<QPoint>{{7, 0}, {9, 0}}
                                 << QPoint(0, 4);
    }

    // The silhouette in the flag's three bands with a grey shadow, black transparent, in the 16
    // colours of the standard palette.
    void icon() {
        QFETCH(int, size);
        QFETCH(int, transparent);
        QFETCH(QList<int>, bands);
        QFETCH(QList<QPoint>, silver);
        QFETCH(QPoint, peninsula);
        const BoardPictures& pictures = boardPictures();
        const QImage image = (size == 32 ? pictures.pic_icon_32 : pictures.pic_icon_16);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.colorCount() <= 16);
        // Opaque black, 0xFF000000, is deliberately absent: black has to be fully transparent, so
        // an icon that lost its transparency fails here.
        const QSet<QRgb> palette{0x00000000, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF};
        int clear = 0, rightShadow = 0, bottomShadow = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(palette.contains(pixel), qPrintable(QString::number(pixel, 16)));
                clear += pixel == 0x00000000;
                // The shadow has to reach the last column and, in the next line, one of the last
                // two rows, so an icon cut off or drawn without its shadow is noticed.
                rightShadow += pixel == 0xFF808080 && x == size - 1;
                bottomShadow += pixel == 0xFF808080 && y >= size - 2;
                if (pixel == 0xFF0000FF)
                    QVERIFY(x <= bands[0]);
                if (pixel == 0xFFFFFFFF)
                    QVERIFY(x > bands[0] && x <= bands[1]);
                if (pixel == 0xFFFF0000)
                    QVERIFY(x > bands[1] && x <= bands[2]);
            }
        QCOMPARE(clear, transparent);
        QVERIFY(rightShadow > 0 && bottomShadow > 0);
        for (const QPoint& p : silver)
            QCOMPARE(image.pixel(p), 0xFFC0C0C0);
        QCOMPARE(image.pixel(peninsula), 0xFF0000FF);

        // The board's window icon holds this image unchanged.
        auto board = std::make_unique<Morvalistre>();
        // Both sides are brought to one format, since images that look alike but are stored
        // differently need not compare equal.
        QCOMPARE(
            board->windowIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
            image.convertToFormat(QImage::Format_ARGB32));
    }

    // The icon is the board's own: the application sets none, so other windows inherit none.
    void iconOnTheBoardAlone() {
        auto board = std::make_unique<Morvalistre>();
        // A window without an icon of its own reports the application's, so this check proves
        // something only together with the next one.
        QVERIFY(!board->windowIcon().isNull());
        QVERIFY(QApplication::windowIcon().isNull());
    }

    // The files the install step puts where desktop environments look hold the icon unchanged,
    // its black transparent.
    void iconFiles() {
        // The directory and the files in it are removed when this object goes out of scope, also
        // when a failed check leaves the function early.
        QTemporaryDir directory;
        QCOMPARE(writeIconFiles(directory.path()), QString());
        const BoardPictures& pictures = boardPictures();
        for (const QImage* icon : {&pictures.pic_icon_16, &pictures.pic_icon_32}) {
            // Both %1 take the same width, giving "16x16/morvalistre.png" and
            // "32x32/morvalistre.png".
            const QString file = directory.filePath(QString("%1x%1/morvalistre.png").arg(icon->width()));
            QCOMPARE(QImage(file).convertToFormat(QImage::Format_ARGB32),
                     icon->convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The drawing lies unscaled in the panel: where no control covers it, the window shows it as
    // it is.
    void boardShowsTheDrawingUnscaled() {
        auto board = startedBoard();
        // The comparisons below hold only at one screen pixel per picture pixel and 96 dpi.
        // scaledDesktop() runs this same test under other settings, where these two checks must
        // still succeed.
        QCOMPARE(board->devicePixelRatioF(), 1.0);
        QCOMPARE(board->screen()->logicalDotsPerInch(), 96.0);
        const QImage inside = panelInside(*board);
        const QImage& drawing = picture("pic_board");
        // The rectangles go around the controls: the LEDs lie in rows 28 to 39, the switches in
        // rows 192 to 263 and the push button in columns 394 to 427. A control that is moved or
        // enlarged may need other rectangles here.
        for (const QRect& open :
             {QRect(0, 0, 454, 28), QRect(0, 40, 394, 152), QRect(0, 264, 454, 22), QRect(428, 0, 26, 320)})
            QCOMPARE(inside.copy(open), drawing.copy(open));
        // The panel is wider than the drawing; the strip to its right must be entirely white down
        // to row 285.
        QCOMPARE(countOf(inside, {454, 0, inside.width() - 454, 286}, white), (inside.width() - 454) * 286);
    }

    // At start every switch column joins its register's bottom edge (row 192) to the bus through
    // its closed blade, one connected path; an open switch breaks its own path and no other.
    void switchColumns_data() {
        QTest::addColumn<int>("opened");
        QTest::newRow("all closed") << -1;
        for (int i = 0; i < 8; ++i)
            QTest::newRow(switchNames[i]) << i;
    }

    void switchColumns() {
        QFETCH(int, opened);
        auto board = startedBoard();
        // The control to click is the closed picture, such as "b3close"; the click opens that
        // switch.
        if (opened >= 0)
            clickOn(*board, qPrintable(QString(switchNames[opened]) + "close"));
        const QImage inside = panelInside(*board);
        for (int i = 0; i < 8; ++i) {
            const int wire = switchWires[i];
            const QRect area = switchArea(wire);
            // The search is confined to this switch's own area, so a path cannot lead around an
            // open blade through the bus or a neighbouring switch.
            const QSet<QPoint> path = blackReachedFrom(inside, area, {wire, 192});
            QCOMPARE(inside.pixel(wire, 191), black);
            QCOMPARE(inside.pixel(wire, 264), black);
            // Row 263 is the last one of the area, directly above the bus. For an open switch the
            // search stops at the unbroken blue frame edge in row 25 of the picture.
            const bool joined = path.contains({wire, 263});
            QCOMPARE(joined, i != opened);
            if (joined)
                QCOMPARE(int(path.size()), countOf(inside, area, black));
        }
    }

    // At start both pictures of BP show: the four top rows of the pressed one above the released
    // one, their wire joining the upper BP line to it; pressed, the drawing's line continues below.
    void pushButtonPictures() {
        auto board = startedBoard();
        QImage inside = panelInside(*board);
        QCOMPARE(inside.copy(394, 78, 34, 4), picture("pic_bp_close").copy(0, 0, 34, 4));
        // The released picture lies four rows lower than the pressed one and covers rows 82 to
        // 172, which hides the rest of the pressed picture.
        QCOMPARE(inside.copy(394, 82, 34, 91), picture("pic_bp_open"));
        // The released button must not conduct, so nothing black may lead from the line above it
        // to row 263 below.
        QCOMPARE(blackReachedFrom(inside, {394, 71, 34, 193}, {405, 79}).contains({405, 263}), false);
        // An area one column wide allows no detour: the wire has to be black in each row from 71
        // to 95, across the seam between the pictures at 82 and through the frame's top edge at
        // 93.
        QVERIFY(blackReachedFrom(inside, {405, 71, 1, 25}, {405, 71}).contains({405, 95}));

        clickOn(*board, "bp_open");
        QVERIFY(tick(*board));
        inside = panelInside(*board);
        QCOMPARE(inside.copy(394, 78, 34, 93), picture("pic_bp_close"));
        // The pressed picture ends at row 170, two rows higher than the released one, so rows 171
        // and 172 of the drawing come into view again.
        QCOMPARE(inside.copy(394, 171, 34, 2), picture("pic_board").copy(394, 171, 34, 2));
    }

    // After a click on BP the A = B LED shows its red disc in the ring of the white ones beside it.
    void litOutputLed() {
        auto board = startedBoard();
        clickOn(*board, "bp_open");
        const QImage inside = panelInside(*board);
        // The LED covers columns 256 to 267 and rows 28 to 39; its neighbours lie 40 columns to
        // either side, like the latch output wires at 222, 262 and 302.
        QCOMPARE(inside.copy(256, 28, 12, 12), picture("pic_led_r"));
        QCOMPARE(countOf(inside, {256, 28, 12, 12}, ledRed), 52);
        QCOMPARE(inside.copy(216, 28, 12, 12), picture("pic_led_w"));
        QCOMPARE(inside.copy(296, 28, 12, 12), picture("pic_led_w"));
        // The wire's top five rows lie under the LED.
        QCOMPARE(inside.pixel(262, 40), black);
    }

    // One screen pixel stays one picture pixel on a desktop scaled to 2, and fonts keep their
    // 96-dpi size on one of 192 dpi: the board's checks, run again in a copy of this program
    // started with such settings.
    void scaledDesktop() {
        QProcess run;
        // Starting from the system's environment keeps whatever else the copy needs to run, such
        // as the choice of display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", "2");
        environment.insert("QT_SCREEN_SCALE_FACTORS", "2");
        environment.insert("QT_ENABLE_HIGHDPI_SCALING", "1");
        environment.insert("QT_FONT_DPI", "192");
        run.setProcessEnvironment(environment);
        // Test names as arguments make Qt Test run just those. This test must not be among them,
        // or each copy would start another.
        run.start(QCoreApplication::applicationFilePath(),
                  {"boardShowsTheDrawingUnscaled", "pushButtonPictures", "litOutputLed"});
        // The limit is one minute, in milliseconds; a copy that hangs fails the test instead of
        // blocking it.
        QVERIFY(run.waitForFinished(60000));
        // The copy's output serves as the failure message, so the check that failed inside it can
        // be read here.
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
    }
};

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included after the class, as the next line does.
MORVALISTRE_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"

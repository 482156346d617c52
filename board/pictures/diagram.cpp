#include "board/pictures/canvas.h"
#include "board/pictures/drawings.h"
#include "board/pictures/glyphs.h"

#include <array>

namespace {

// The latch over the comparator over the two registers; each register's bottom edge is 2 px thick.
constexpr Block boxes[] = {
    {171, 56, 347, 85},   // latch
    {138, 94, 373, 135},  // comparator
    {138, 161, 248, 192}, // register B
    {263, 161, 373, 192}, // register A
};

constexpr Block blackLines[] = {
    // the three outputs of the latch
    {222, 35, 222, 55},
    {262, 35, 262, 55},
    {302, 35, 302, 55},
    // the line of BP, from the latch's right edge, and on below the push button down to the bus
    {348, 71, 405, 71},
    {405, 71, 405, 79},
    {405, 163, 405, 263},
    // the inner rows of the registers' bottom edges
    {138, 191, 248, 191},
    {263, 191, 373, 191},
    // the bus, its corners cut
    {141, 264, 419, 264},
    {140, 265, 419, 266},
    {140, 267, 418, 267},
    {141, 268, 417, 268},
    // the ground under the bus's right end
    {416, 263, 418, 263},
    {416, 264, 417, 276},
    {410, 275, 423, 276},
};

// The comparator's shadow, just outside its right and bottom edges.
constexpr Block blueLines[] = {
    {374, 94, 374, 136},
    {138, 136, 374, 136},
};

// Four parallel wires between two boxes.
struct Wires {
    std::array<int, 4> columns;
    int y0, y1;
};
constexpr Wires wires[] = {
    {{240, 251, 270, 282}, 86, 93},   // latch to comparator
    {{176, 186, 196, 206}, 137, 160}, // comparator to register B
    {{301, 311, 321, 331}, 137, 160}, // comparator to register A
};

struct Label {
    int left, capTop;
    const char16_t* text;
    Face face;
    QRgb colour;
};
constexpr Label labels[] = {
    {246, 8, u"A = B", Face::Bold, ink::black},
    {179, 31, u"A > B", Face::Bold, ink::black},
    {310, 29, u"A < B", Face::Bold, ink::black},
    {247, 64, u"Latch", Face::Regular, ink::black},
    {205, 108, u"ALU", Face::Regular, ink::black},
    {247, 108, u"Morvalistre", Face::Regular, ink::black},
    {167, 171, u"Registre B", Face::Regular, ink::black},
    {290, 170, u"Registre A", Face::Regular, ink::black},
    {145, 273, u"B3", Face::Regular, ink::black},
    {173, 273, u"B2", Face::Regular, ink::black},
    {201, 273, u"B1", Face::Regular, ink::black},
    {229, 273, u"B0", Face::Regular, ink::black},
    {265, 273, u"A3", Face::Regular, ink::black},
    {297, 273, u"A2", Face::Regular, ink::black},
    {325, 273, u"A1", Face::Regular, ink::black},
    {353, 273, u"A0", Face::Regular, ink::black},
    {436, 119, u"BP", Face::Regular, ink::red},
};

} // namespace

// The block diagram. It is blank where the switches, the LEDs and the push button lie over it.
void drawDiagram(QImage& board) {
    for (const Block& box : boxes)
        outline(board, box, ink::black);
    fill(board, blackLines, ink::black);
    fill(board, blueLines, ink::blue);
    for (const Wires& bundle : wires)
        for (const int x : bundle.columns)
            vertical(board, x, bundle.y0, bundle.y1, ink::black);
    for (const Label& label : labels)
        drawText(board, label.left, label.capTop, label.text, label.face, label.colour);
}

QImage drawBoard() {
    QImage board = blankPicture(454, 320);
    drawValueTable(board);
    drawDiagram(board);
    return board;
}

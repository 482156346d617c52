#include "board/pictures/canvas.h"
#include "board/pictures/drawings.h"
#include "board/pictures/glyphs.h"

namespace {

constexpr int top = 7, headerBottom = 24, bottom = 283;
constexpr int left = 11, right = 123;
constexpr int columnRules[] = {11, 43, 86, 123};

// Each column: its header and where the header's ink begins, where its entries begin, and how an
// entry writes a value. Digits are 6 px wide on a 7-px pitch.
struct Column {
    const char16_t* header;
    int headerLeft;
    int entryLeft;
    int base;
    int digits;
};
constexpr Column columns[] = {
    {u"Déc.", 16, 15, 10, 2},
    {u"Bin.", 51, 49, 2, 4},
    {u"Hexa", 90, 97, 16, 2},
};

constexpr int headerCapTop = 12;
constexpr int firstRowCapTop = 28, rowPitch = 16;

QString entryText(const Column& column, int value) {
    return QString::number(value, column.base).toUpper().rightJustified(column.digits, u'0');
}

} // namespace

// The table of the values 00 to 15 in decimal, as four bits and in hexadecimal: a header row over
// one tall cell per column, with no rules between the rows of values.
void drawValueTable(QImage& board) {
    for (const int y : {top, headerBottom, bottom})
        horizontal(board, left, right, y, ink::black);
    for (const int x : columnRules)
        vertical(board, x, top, bottom, ink::black);
    for (const Column& column : columns) {
        drawText(board, column.headerLeft, headerCapTop, column.header, Face::Regular, ink::black);
        for (int value = 0; value < 16; ++value)
            drawText(board, column.entryLeft, firstRowCapTop + rowPitch * value, entryText(column, value),
                     Face::Regular, ink::black);
    }
}

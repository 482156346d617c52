/*
 * Paints the icon from text maps in which a letter stands for the kind of pixel, so a shape is
 * edited by changing characters. drawIcon picks a map with its band limits, and paint asks indexOf
 * for a palette index per pixel. The land's letter carries no colour of its own: landColour
 * derives it from the column, which keeps the bands vertical.
 */
#include "board/pictures/drawings.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// The standard 16-colour palette; black, the first, is the icon's transparent colour.
constexpr std::array<QRgb, 16> standardPalette{
    qRgba(0x00, 0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80),        qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0x80, 0x80, 0x80),
    qRgb(0xC0, 0xC0, 0xC0),        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF),        qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};
// Each value is a position in standardPalette, so reordering that table means renumbering these;
// 7, for instance, must stay the entry 0x80, 0x80, 0x80.
enum Index { transparent = 0, grey = 7, silver = 8, red = 9, blue = 12, white = 15 };

// Mainland France: 'F' is the land, coloured by the flag's band it lies in, 'g' its grey shadow,
// 's' a silver edge pixel and '.' the transparent background.
// clang-format off
constexpr std::string_view large[] = {
    "...............sss..............",
    "..............sFFFFg............",
    "..............sFFFFFF...........",
    ".............sFFFFFFFFg.........",
    ".......FF...FFFFFFFFFFFF........",
    ".......FFggFFFFFFFFFFFFFFF......",
    ".......FFFFFFFFFFFFFFFFFFFFF....",
    "...FFF.FFFFFFFFFFFFFFFFFFFFFFg..",
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFg.",
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFgg",
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFggg",
    ".gFFFFFFFFFFFFFFFFFFFFFFFFFFFggg",
    ".gggFFFFFFFFFFFFFFFFFFFFFFFFggg.",
    "...gggFFFFFFFFFFFFFFFFFFFFFFggg.",
    ".....ggFFFFFFFFFFFFFFFFFFFFggg..",
    ".......FFFFFFFFFFFFFFFFFFFgggg..",
    "........FFFFFFFFFFFFFFFFFFggg...",
    "........FFFFFFFFFFFFFFFFFFFg....",
    "........FFFFFFFFFFFFFFFFFFFgg...",
    "........FFFFFFFFFFFFFFFFFFFgg...",
    "........FFFFFFFFFFFFFFFFFFFFg...",
    "........FFFFFFFFFFFFFFFFFFFFgg..",
    "........FFFFFFFFFFFFFFFFFFFFFg..",
    "........FFFFFFFFFFFFFFFFFFFFFgg.",
    ".......FFFFFFFFFFFFFFFFFFFFFFgg.",
    ".......FFFFFFFFFFFFFFFFFFFFFggg.",
    ".......FFFFFFFFFFFFFFFFFFFFgggg.",
    "........FFFFFFFFFFFFFgFFFggggg..",
    "........gFFFFFFFFFFFggggggggg...",
    ".........gggFFFFFFFgggggggg.....",
    "..........gggsgggggggg..........",
    ".............gggggggs...........",
};
// A separate drawing with the same letters, not a reduction of the large one.
constexpr std::string_view small[] = {
    ".......sFs......",
    ".......FFFFF....",
    "...FF.FFFFFFF...",
    ".FFFFFFFFFFFFF..",
    "FFFFFFFFFFFFFFF.",
    ".FFFFFFFFFFFFFFg",
    "..FFFFFFFFFFFFgg",
    "...FFFFFFFFFFFF.",
    "....FFFFFFFFFFgg",
    "....FFFFFFFFFFg.",
    "....FFFFFFFFFFF.",
    "....FFFFFFFFFFFg",
    "....FFFFFFFFFFFg",
    "....FFFFFFFFFggg",
    ".....gFFFFFggg..",
    ".......ggggg....",
};
// clang-format on

// The last column of the blue band and of the white band.
struct Bands {
    int blueRight, whiteRight;
};

// Both limits are inclusive: with {6, 10}, column 6 is blue, column 7 white, column 10 white and
// column 11 red.
Index landColour(int x, const Bands& bands) {
    return x <= bands.blueRight ? blue : x <= bands.whiteRight ? white : red;
}

// Only 'F' depends on the column; a letter with no case here becomes background.
Index indexOf(char pixel, int x, const Bands& bands) {
    switch (pixel) {
    case 'F':
        return landColour(x, bands);
    case 'g':
        return grey;
    case 's':
        return silver;
    default:
        return transparent;
    }
}

// The number of rows sets both width and height, so each row needs at least that many characters:
// rows[y][x] is not bounds-checked.
QImage paint(std::span<const std::string_view> rows, const Bands& bands) {
    const int size = int(rows.size());
    QImage icon(size, size, QImage::Format_Indexed8);
    // The table must be in place before the loop, because setPixel on an Indexed8 image takes an
    // index and rejects one beyond the table.
    icon.setColorTable(QList<QRgb>(standardPalette.begin(), standardPalette.end()));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.setPixel(x, y, indexOf(rows[y][x], x, bands));
    return icon;
}

} // namespace

// Any size other than 16 yields the 32-pixel image.
QImage drawIcon(int size) {
    return size == 16 ? paint(small, {6, 10}) : paint(large, {12, 20});
}

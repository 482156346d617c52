#include "board/pictures/canvas.h"

#include <algorithm>

QImage blankPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ink::white);
    return picture;
}

namespace {

// A row of an RGB32 picture, for writing. Pixels are written straight into the rows: setPixel
// checks and detaches the picture on every call, a third of the drawing's work at start-up.
QRgb* pixelRow(QImage& picture, int y) {
    return reinterpret_cast<QRgb*>(picture.scanLine(y));
}

// What setPixel stores in an RGB32 picture: the colour, opaque.
constexpr QRgb opaque(QRgb colour) {
    return 0xFF000000u | colour;
}

} // namespace

void plot(QImage& picture, int x, int y, QRgb colour) {
    if (picture.valid(x, y))
        pixelRow(picture, y)[x] = opaque(colour);
}

// Clipped to the picture, as setPixel is.
void fill(QImage& picture, const Block& block, QRgb colour) {
    const int x0 = std::max(block.x0, 0);
    const int x1 = std::min(block.x1, picture.width() - 1);
    if (x0 > x1)
        return;
    for (int y = std::max(block.y0, 0); y <= std::min(block.y1, picture.height() - 1); ++y) {
        QRgb* row = pixelRow(picture, y);
        std::fill(row + x0, row + x1 + 1, opaque(colour));
    }
}

void fill(QImage& picture, std::span<const Block> blocks, QRgb colour) {
    for (const Block& block : blocks)
        fill(picture, block, colour);
}

void horizontal(QImage& picture, int x0, int x1, int y, QRgb colour) {
    fill(picture, {x0, y, x1, y}, colour);
}

void vertical(QImage& picture, int x, int y0, int y1, QRgb colour) {
    fill(picture, {x, y0, x, y1}, colour);
}

void outline(QImage& picture, const Block& block, QRgb colour) {
    horizontal(picture, block.x0, block.x1, block.y0, colour);
    horizontal(picture, block.x0, block.x1, block.y1, colour);
    vertical(picture, block.x0, block.y0, block.y1, colour);
    vertical(picture, block.x1, block.y0, block.y1, colour);
}

void ring(QImage& picture, int left, int right, int top, std::span<const int> insets, QRgb colour) {
    const int last = int(insets.size()) - 1;
    for (int row = 0; row <= last; ++row) {
        const int x0 = left + insets[row];
        const int x1 = right - insets[row];
        if (row == 0 || row == last) {
            horizontal(picture, x0, x1, top + row, colour);
        } else {
            plot(picture, x0, top + row, colour);
            plot(picture, x1, top + row, colour);
        }
    }
}

void ringInside(QImage& picture, int left, int right, int top, std::span<const int> insets, QRgb colour) {
    for (int row = 1; row + 1 < int(insets.size()); ++row)
        horizontal(picture, left + insets[row] + 1, right - insets[row] - 1, top + row, colour);
}

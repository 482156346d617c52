#include "board/pictures/canvas.h"

QImage blankPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ink::white);
    return picture;
}

void fill(QImage& picture, const Block& block, QRgb colour) {
    for (int y = block.y0; y <= block.y1; ++y)
        for (int x = block.x0; x <= block.x1; ++x)
            picture.setPixel(x, y, colour);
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
            picture.setPixel(x0, top + row, colour);
            picture.setPixel(x1, top + row, colour);
        }
    }
}

void ringInside(QImage& picture, int left, int right, int top, std::span<const int> insets, QRgb colour) {
    for (int row = 1; row + 1 < int(insets.size()); ++row)
        horizontal(picture, left + insets[row] + 1, right - insets[row] - 1, top + row, colour);
}

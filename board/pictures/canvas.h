#pragma once

#include <QImage>
#include <span>

// The few exact colours the pictures are drawn in.
namespace ink {
constexpr QRgb white = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb black = qRgb(0x00, 0x00, 0x00);
constexpr QRgb red = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb blue = qRgb(0x00, 0x7F, 0xFF);
constexpr QRgb lightBlue = qRgb(0x9F, 0xBF, 0xFF);
constexpr QRgb ledRed = qRgb(0xFF, 0x0F, 0x50);
} // namespace ink

// A block of pixels, both ends included.
struct Block {
    int x0, y0, x1, y1;
};

// A white picture of the given size, with no smoothing anywhere.
QImage blankPicture(int width, int height);

// One pixel, ignored outside the picture.
void plot(QImage& picture, int x, int y, QRgb colour);
void fill(QImage& picture, const Block& block, QRgb colour);
void fill(QImage& picture, std::span<const Block> blocks, QRgb colour);
void horizontal(QImage& picture, int x0, int x1, int y, QRgb colour);
void vertical(QImage& picture, int x, int y0, int y1, QRgb colour);

// A 1-px outline along the edges of the block.
void outline(QImage& picture, const Block& block, QRgb colour);

// A round ring, `insets.size()` rows tall from `top`, between the columns `left` and `right`: each
// row's ink lies `inset` columns in from both sides, its top and bottom rows as a full span and
// the others as the two end pixels.
void ring(QImage& picture, int left, int right, int top, std::span<const int> insets, QRgb colour);
// Fills what lies inside such a ring.
void ringInside(QImage& picture, int left, int right, int top, std::span<const int> insets, QRgb colour);

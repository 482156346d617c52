#pragma once

#include <QImage>
#include <QStringView>

// The board's own small bitmap face: a cap height of 10 px in 1-px strokes, a bold cut in 2-px
// strokes and a slanted cut for the captions. Drawn from our own glyphs, every machine gives the
// same pixels.
enum class Face { Regular, Bold, Italic };

// Draws the text with its first glyph's left edge at `left` and its capitals on the ten rows from
// `capTop` down; glyphs follow one another with one blank column between them.
void drawText(QImage& picture, int left, int capTop, QStringView text, Face face, QRgb colour);

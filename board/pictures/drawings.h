#pragma once

#include <QImage>

// Each picture of the board, drawn afresh; boardPictures() draws them once for the whole run.
QImage drawBoard();
void drawValueTable(QImage& board);
void drawDiagram(QImage& board);

QImage drawLed(bool lit);
QImage drawSwitch(bool closed);
QImage drawPushButton(bool pressed);
QImage drawCaption(int width, int height, int left, int capTop, QStringView text);

// The icon's image of the given size, 32 or 16, in the 16 colours of the standard palette; its
// black pixels are transparent.
QImage drawIcon(int size);

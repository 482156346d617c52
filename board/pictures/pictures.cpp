#include "board/pictures/pictures.h"

#include <QPainter>

namespace {

// Stand-in pictures of the right sizes until the drawings are made: white with a black edge, the
// red pictures with a red middle.
QImage plain(int width, int height, QColor middle = Qt::white) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.fillRect(2, 2, width - 4, height - 4, middle);
    return image;
}

BoardPictures draw() {
    BoardPictures p;
    p.pic_board = plain(454, 320);
    p.pic_led_w = plain(12, 12);
    p.pic_led_r = plain(12, 12, QColor(0xFF, 0x0F, 0x50));
    p.pic_switch_close = plain(28, 72);
    p.pic_switch_open = plain(28, 72, QColor(0x00, 0x7F, 0xFF));
    p.pic_bp_open = plain(34, 91);
    p.pic_bp_close = plain(34, 93, QColor(0x9F, 0xBF, 0xFF));
    p.pic_mot = plain(24, 15);
    p.pic_hexa = plain(33, 16);
    p.pic_binaire = plain(45, 16);
    p.pic_entrees = plain(51, 16);
    return p;
}

} // namespace

const BoardPictures& boardPictures() {
    static const BoardPictures pictures = draw();
    return pictures;
}

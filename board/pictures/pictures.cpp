/*
 * Gathers the results of the drawing functions into one structure, which boardPictures() builds on
 * its first call and then hands out by reference.
 */
#include "board/pictures/pictures.h"

#include "board/pictures/drawings.h"

#include <QPixmap>

BoardPictures drawBoardPictures() {
    BoardPictures p;
    p.pic_board = drawBoard();
    p.pic_led_w = drawLed(false);
    p.pic_led_r = drawLed(true);
    p.pic_switch_close = drawSwitch(true);
    p.pic_switch_open = drawSwitch(false);
    p.pic_bp_open = drawPushButton(false);
    p.pic_bp_close = drawPushButton(true);
    p.pic_mot = drawCaption(24, 15, 2, 2, u"Mot");
    p.pic_hexa = drawCaption(33, 16, 2, 2, u"Hexa");
    p.pic_binaire = drawCaption(45, 16, 3, 3, u"Binaire");
    p.pic_entrees = drawCaption(51, 16, 3, 3, u"Entrées");
    p.pic_icon_32 = drawIcon(32);
    p.pic_icon_16 = drawIcon(16);
    // QPixmap needs a running QGuiApplication, so the first drawing must come after the
    // application object exists.
    p.pic_icon.addPixmap(QPixmap::fromImage(p.pic_icon_32));
    p.pic_icon.addPixmap(QPixmap::fromImage(p.pic_icon_16));
    return p;
}

const BoardPictures& boardPictures() {
    // Initialised once, even if threads race to the first call.
    static const BoardPictures pictures = drawBoardPictures();
    return pictures;
}

#pragma once

#include <QIcon>
#include <QImage>

// The board's built-in pictures, drawn once on first use and shared by every control that shows
// them.
struct BoardPictures {
    QImage pic_board;
    QImage pic_led_w;
    QImage pic_led_r;
    QImage pic_switch_close;
    QImage pic_switch_open;
    QImage pic_bp_open;
    QImage pic_bp_close;
    QImage pic_mot;
    QImage pic_hexa;
    QImage pic_binaire;
    QImage pic_entrees;
    QIcon pic_icon;
    // The icon's two images, 32 x 32 and 16 x 16, in the 16 colours of the standard palette with
    // black transparent; pic_icon holds them both.
    QImage pic_icon_32;
    QImage pic_icon_16;
};

const BoardPictures& boardPictures();

// Draws every picture afresh; boardPictures() keeps the one drawing of the run.
BoardPictures drawBoardPictures();

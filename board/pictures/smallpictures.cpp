#include "board/pictures/canvas.h"
#include "board/pictures/drawings.h"
#include "board/pictures/glyphs.h"

namespace {

// The LED: a ring 10 px across with a 1-px white margin.
constexpr int ledInsets[] = {3, 2, 1, 0, 0, 0, 0, 1, 2, 3};

// A switch's contacts: rings 7 px wide and 8 rows tall.
constexpr int switchContactInsets[] = {2, 1, 0, 0, 0, 0, 1, 2};

// The blade rises from the right-hand side of the lower contact: closed onto the upper contact,
// open leaning to the right, clear of it.
constexpr Block closedBlade[] = {
    {14, 52, 15, 53}, {14, 50, 15, 51}, {15, 44, 16, 49}, {16, 42, 17, 43},
    {15, 38, 17, 41}, {17, 37, 18, 37}, {17, 36, 17, 36},
};
constexpr Block openBlade[] = {
    {14, 53, 15, 53}, {14, 52, 16, 52}, {15, 51, 16, 51}, {16, 49, 17, 50}, {17, 47, 18, 48},
    {18, 45, 19, 46}, {19, 43, 20, 44}, {20, 41, 21, 42}, {21, 38, 22, 40},
};

// The push button's contacts: rings 7 x 7 px.
constexpr int buttonContactInsets[] = {2, 1, 0, 0, 0, 1, 2};

// The two looks of the push button. Inside the frame everything keeps its place from the frame's
// top edge; pressed, the actuator stands three columns further left, against the contacts.
struct ButtonLook {
    int height;
    int frameTop;
    int doubleWireAbove; // rows of 2-px wire just above the frame
    int doubleWireBelow; // and just below it
    int stemLeft;
    int blueBottomRight; // the frame's bottom edge is blue from x=4 to here; none when below 4
};
constexpr ButtonLook released{91, 11, 3, 1, 19, 20};
constexpr ButtonLook pressed{93, 14, 2, 0, 16, 0};

constexpr int buttonWire = 11;
constexpr int frameLeft = 3, frameRight = 31, frameRows = 43;

} // namespace

QImage drawLed(bool lit) {
    QImage led = blankPicture(12, 12);
    ring(led, 1, 10, 1, ledInsets, ink::black);
    if (lit)
        ringInside(led, 1, 10, 1, ledInsets, ink::ledRed);
    return led;
}

// The wire runs over the frame when the switch is closed; open, the frame runs over the wire.
QImage drawSwitch(bool closed) {
    QImage picture = blankPicture(28, 72);
    constexpr int wire = 12, frameTop = 25, frameBottom = 63;
    vertical(picture, wire, 0, 38, ink::black);
    vertical(picture, wire, 56, 71, ink::black);
    ring(picture, 9, 15, 36, switchContactInsets, ink::black);
    ring(picture, 9, 15, 51, switchContactInsets, ink::black);
    outline(picture, {1, frameTop, 26, frameBottom}, ink::blue);
    const QRgb crossing = closed ? ink::black : ink::blue;
    picture.setPixel(wire, frameTop, crossing);
    picture.setPixel(wire, frameBottom, crossing);
    fill(picture, closed ? std::span<const Block>(closedBlade) : openBlade, ink::black);
    return picture;
}

QImage drawPushButton(bool isPressed) {
    const ButtonLook& look = isPressed ? pressed : released;
    QImage picture = blankPicture(34, look.height);
    const int frameBottom = look.frameTop + frameRows - 1;
    const int upperContact = look.frameTop + 7, lowerContact = look.frameTop + 21;
    const int contactRows = int(std::size(buttonContactInsets));

    outline(picture, {frameLeft, look.frameTop, frameRight, frameBottom}, ink::lightBlue);
    if (look.blueBottomRight >= frameLeft + 1)
        horizontal(picture, frameLeft + 1, look.blueBottomRight, frameBottom, ink::blue);

    // The wire ends at the top of the upper contact and starts again at the bottom of the lower one;
    // it is 2 px wide near the frame, where its second column shows the frame's colour on the edges.
    vertical(picture, buttonWire, 0, upperContact, ink::black);
    vertical(picture, buttonWire, lowerContact + contactRows - 1, look.height - 1, ink::black);
    vertical(picture, buttonWire + 1, look.frameTop - look.doubleWireAbove, look.frameTop - 1, ink::black);
    vertical(picture, buttonWire + 1, look.frameTop + 1, upperContact - 1, ink::black);
    vertical(picture, buttonWire + 1, lowerContact + contactRows, frameBottom - 1, ink::black);
    vertical(picture, buttonWire + 1, frameBottom + 1, frameBottom + look.doubleWireBelow, ink::black);

    for (const int top : {upperContact, lowerContact}) {
        ring(picture, 9, 15, top, buttonContactInsets, ink::black);
        // Pressed, the stem takes the place of the contacts' right-hand middle pixels.
        if (isPressed)
            vertical(picture, 15, top + 2, top + 4, ink::white);
    }

    // The actuator: a stem 28 rows tall, with a head 10 px wide and 15 rows tall to its right.
    const int stemTop = look.frameTop + 5, headTop = stemTop + 6, headBottom = headTop + 14;
    const int headRight = look.stemLeft + 9;
    fill(picture, {look.stemLeft, stemTop, look.stemLeft + 1, stemTop + 27}, ink::black);
    fill(picture, {look.stemLeft, headTop, headRight, headTop + 1}, ink::black);
    fill(picture, {look.stemLeft, headBottom - 1, headRight, headBottom}, ink::black);
    fill(picture, {headRight - 1, headTop, headRight, headBottom}, ink::black);
    return picture;
}

QImage drawCaption(int width, int height, int left, int capTop, QStringView text) {
    QImage caption = blankPicture(width, height);
    drawText(caption, left, capTop, text, Face::Italic, ink::red);
    return caption;
}

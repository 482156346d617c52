#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QImage>
#include <QPushButton>

class QLabel;

// Places and sizes of the layouts are kept in twips, 15 to a screen pixel.
constexpr int px(int twips) {
    return twips / 15;
}
constexpr QPoint px(int left, int top) {
    return {px(left), px(top)};
}

// An image control: draws its picture at one screen pixel per picture pixel, takes no keyboard
// focus and reports a click made inside it. Hidden, it is neither drawn nor clicked.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    ImageControl(const QImage& picture, QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};

// A picture panel: a thin sunken frame around a background colour, with an optional picture
// drawn unscaled from the inside's top-left corner. The controls it holds are placed from the
// same corner.
class PicturePanel : public QFrame {
    Q_OBJECT
public:
    PicturePanel(const QColor& background, QWidget* parent);
    void setPicture(const QImage& picture);
    void place(QWidget* control, QPoint inside) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A command button that either Enter key, the main one or the keypad's, presses too while it has
// the focus, as Space does; it is never a window's default button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A timer that is on or off and ticks every interval while it is on; with no interval set it
// stays silent even when on.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool isTicking() const { return ticker_.isActive(); }
    // The id of the running period, so that a test can deliver a tick without waiting for it.
    int tickerId() const { return ticker_.timerId(); }

signals:
    void timer();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void follow();

    QBasicTimer ticker_;
    bool enabled_ = false;
    int interval_ = 0;
    int running_interval_ = 0;
};

// Font sizes are given in pixels so that the screen's dots per inch cannot grow them.
QFont fontOf(const QString& family, int pixelSize, bool bold, bool italic = false);

// Gives a control a colour of its own; with a background colour it paints its whole background.
void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

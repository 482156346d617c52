#include "board/controls.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

ImageControl::ImageControl(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFixedSize(picture_.size());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = std::exchange(pressed_, false);
    if (event->button() == Qt::LeftButton && wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

PicturePanel::PicturePanel(const QColor& background, QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setColour(*this, QPalette::Window, background);
}

void PicturePanel::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PicturePanel::place(QWidget* control, QPoint inside) const {
    control->move(contentsRect().topLeft() + inside);
}

// The picture is drawn only where the paint region asks, one rectangle of it at a time and at most
// rowsPerDraw rows in one call. Under controls that paint opaquely the region has holes, and Qt's
// raster engine hands a draw of that many rows or more to a pool of threads: starting them costs
// the board's first display a few milliseconds.
void PicturePanel::paintEvent(QPaintEvent* event) {
    if (!picture_.isNull()) {
        constexpr int rowsPerDraw = 64;
        QPainter painter(this);
        const QRect picture = QRect(contentsRect().topLeft(), picture_.size()) & contentsRect();
        for (const QRect& part : event->region()) {
            const QRect shown = part & picture;
            for (int top = shown.top(); top <= shown.bottom(); top += rowsPerDraw) {
                const QRect rows(shown.left(), top, shown.width(),
                                 std::min(rowsPerDraw, shown.bottom() + 1 - top));
                painter.drawImage(rows.topLeft(), picture_, rows.translated(-contentsRect().topLeft()));
            }
        }
    }
    QFrame::paintEvent(event);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the keypad comes with the keypad modifier, which is no modifier the user holds.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Timer::Timer(QObject* parent) : QObject(parent) {}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    follow();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    follow();
}

// Brings the ticking in line with the settings: a timer already running on the same interval
// keeps its period, any other change starts a period afresh.
void Timer::follow() {
    if (!enabled_ || interval_ <= 0) {
        ticker_.stop();
        return;
    }
    if (!ticker_.isActive() || running_interval_ != interval_) {
        running_interval_ = interval_;
        ticker_.start(interval_, Qt::PreciseTimer, this);
    }
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != ticker_.timerId())
        return QObject::timerEvent(event);
    emit timer();
}

namespace {

// A family the machine lacks is asked for by the first of its substitutes that it has. Qt comes to
// the same font either way, but for a missing family only after asking fontconfig for that
// family's fallbacks, which costs the start-up a few milliseconds.
QString installedFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const QString& substitute : QFont::substitutes(family))
        if (installed.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    return family;
}

} // namespace

QFont fontOf(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font(installedFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette colours = widget.palette();
    colours.setColor(role, colour);
    widget.setPalette(colours);
    if (role == QPalette::Window)
        widget.setAutoFillBackground(true);
}

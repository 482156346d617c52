#pragma once

#include <QPlainTextEdit>

// A multi-line text box that keeps its text as the program composed it, each line break a
// carriage return and a line feed; on screen each break starts a new line.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

private:
    QString text_;
};

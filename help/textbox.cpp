#include "help/textbox.h"

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void TextBox::setText(const QString& text) {
    text_ = text;
    // The document turns each carriage return and line feed into one paragraph break.
    setPlainText(text);
}

#include "help/form1.h"

#include "board/controls.h"
#include "board/morvalistre.h"
#include "board/windows.h"
#include "help/textbox.h"

#include <QCloseEvent>
#include <iterator>

namespace {

// The lines of the instructions that hold text; three empty lines end it.
const char* const lines[] = {
    " Simulation d'un morvalistre logique ",
    " ",
    " Comparaison de deux mots A et B de 4 bits chacun.",
    " Les entrées binaires se font à l'aide de commutateurs ouvert/fermé.",
    " Un commutateur ouvert: l'entrée des vospiques est en l'air, donc au niveau un (1).",
    " Un commutateur fermé: l'entrée des vospiques est à la masse,donc au niveau zéro (0).",
    " L 'ensemble de 4 bits forme un mot hexadécimal (A ou B).",
    " Cliquer avec la souris sur un commutateur pour l'ouvrir ou le fermer.",
    " Un voyant blanc indique un niveau bas (0). Un voyant rouge indique un niveau haut (1).",
    " Entrer dans le regitres A et dans le registre B les deux mots:A0 à A3 et B0 à B3",
    "  à l'aide des commutateurs.",
    " Sous les voyants binaires, vous voyez la conversion en hexadécimal.",
    " Ensuite cliquez un coup sur le bouton poussoir BP pour afficher le résultat.",
    " Le voyant correspondant à la comparaison s'allume en rouge.",
    " ",
};

QString line(std::size_t index) {
    return QString::fromUtf8(lines[index]);
}

} // namespace

Form1::Form1() {
    setObjectName("Form1");
    setWindowTitle("Mode d'emploi");
    setFont(fontOf("MS Sans Serif", 13, false));
    setColour(*this, QPalette::Window, Qt::white);
    // The client area opens at this place on the screen each time the window is loaded.
    setGeometry(QRect(px(2115, 1815), QSize(px(8175), px(4755))));

    Text1 = new TextBox(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(QRect(px(90, 450), QSize(px(7995), px(4245))));
    Text1->setFont(fontOf("Arial", 13, false));
    setColour(*Text1, QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    setColour(*Text1, QPalette::Text, QColor(0x00, 0x00, 0xC0));
    // Read-only, yet the caret can be placed and the text selected, by mouse and by keyboard.
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setWordWrapMode(QTextOption::WordWrap);

    // Made after the box, the button lies over its lower part.
    Command1 = new CommandButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(QRect(px(3480, 4200), QSize(px(615), px(405))));
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    setTabOrder(Text1, Command1);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::Form_Load() {
    mode_emploi();
}

// The text is built a line at a time, each line added to what the box holds; the first step
// replaces whatever it held.
void Form1::mode_emploi() {
    const QString lineBreak = QStringLiteral("\r\n");
    Text1->setText(line(0) + lineBreak + line(1) + lineBreak);
    for (std::size_t index = 2; index < std::size(lines); ++index)
        Text1->setText(Text1->text() + line(index) + lineBreak);
    Text1->setText(Text1->text() + lineBreak + lineBreak + lineBreak);
}

void Form1::Command1_Click() {
    hide();
    showInFront(*Morvalistre::instance());
}

// The close box unloads the window: its text goes with it, and the next "Aide" composes it anew.
void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    SingleWindow<Form1>::unloadLater();
}

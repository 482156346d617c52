/*
 * Builds the about box: a picture panel carrying nine labels, laid out from a table, and an OK
 * button. The panel is made first, because the labels and the button are its children and are
 * placed through it. OK only hides the box, so the same instance can be shown again, while the
 * close box gives the instance up to be deleted.
 */
#include "help/info.h"

#include "board/controls.h"
#include "board/morvalistre.h"
#include "board/windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <iterator>

namespace {

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;

} // namespace

// The labels by number: the lower the number, the higher the label lies where two overlap.
const std::array<Info::LabelRow, 9> Info::labelRows{{
    {"Label1", &Info::Label1, 120, 120, 4935, 375, centred, "Times New Roman", 24, true, false,
     "VAZEDURAVIRO "},
    {"Label2", &Info::Label2, 360, 480, 4335, 255, centred, nullptr, 0, false, false,
     "_____________________________"},
    {"Label3", &Info::Label3, 360, 1440, 4335, 255, left, nullptr, 0, false, false, ""},
    {"Label4", &Info::Label4, 360, 960, 4335, 495, centred, "Times New Roman", 16, true, true,
     "Réalisé avec Qt " QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR) "   -   2001"},
    {"Label5", &Info::Label5, 360, 1680, 4335, 495, centred, "Times New Roman", 16, true, false,
     "Programmation : atelier Vospiques"},
    {"Label6", &Info::Label6, 360, 2760, 4335, 255, centred, nullptr, 0, false, false, ""},
    {"Label7", &Info::Label7, 360, 2160, 4335, 615, centred, "Times New Roman", 24, true, false,
     "Électronique logique"},
    {"Label8", &Info::Label8, 360, 720, 4335, 255, left, nullptr, 0, false, false, ""},
    {"Label9", &Info::Label9, 360, 3000, 4335, 375, centred, "MS Sans Serif", 13, true, true,
     "Questions : voyez votre professeur"},
}};

Info::Info() {
    setObjectName("Info");
    setWindowTitle("Vospiques");
    setColour(*this, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // The client area opens at this place on the screen each time the box is loaded.
    setGeometry(QRect(px(3555, 1575), QSize(px(5625), px(4395))));

    // The panel must exist before buildLabels runs, which reads its colour and makes the labels
    // its children.
    Picture1 = new PicturePanel(QColor(0xFF, 0xC0, 0x80), this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(QRect(px(240, 120), QSize(px(5175), px(4095))));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    buildLabels();

    Command1 = new CommandButton("OK", Picture1);
    Command1->setObjectName("Command1");
    Command1->setFixedSize(px(1215), px(495));
    Picture1->place(Command1, px(2040, 3480));
    connect(Command1, &QPushButton::clicked, this, &Info::Command1_Click);

    setTabOrder(Picture1, Command1);
    // The box is not shown yet: Qt remembers this choice and gives the panel the keyboard focus
    // once the window is active.
    Picture1->setFocus(Qt::OtherFocusReason);
}

// Made from the highest number down, so that each label lies over the higher-numbered ones.
void Info::buildLabels() {
    const QColor panelColour = Picture1->palette().color(QPalette::Window);
    // Label1 ends at 120 + 375 = 495 twips and Label2 starts at 480, so in the shared strip the
    // order of creation decides which one shows.
    for (auto row = labelRows.rbegin(); row != labelRows.rend(); ++row) {
        auto* label = new QLabel(QString::fromUtf8(row->caption), Picture1);
        label->setObjectName(row->name);
        label->setFixedSize(px(row->width), px(row->height));
        Picture1->place(label, px(row->left, row->top));
        label->setAlignment(row->alignment);
        label->setWordWrap(true);
        // Rows with no family give a pixel size of 0; they skip fontOf and keep the font they
        // have.
        if (row->family)
            label->setFont(fontOf(row->family, row->pixelSize, row->bold, row->italic));
        setColour(*label, QPalette::Window, panelColour);
        // The row holds a pointer to the member, so one loop fills Label1 to Label9.
        this->*row->label = label;
    }
}

void Info::Command1_Click() {
    hide();
    showInFront(*Morvalistre::instance());
}

// Deletion has to wait, since this handler still runs on the object; loaded() already returns null
// when it ends.
void Info::closeEvent(QCloseEvent* event) {
    event->accept();
    SingleWindow<Info>::unloadLater();
}

#include "board/morvalistre.h"

#include "board/controls.h"
#include "board/pictures/pictures.h"
#include "board/program.h"
#include "board/windows.h"
#include "help/form1.h"
#include "help/info.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <array>
#include <cmath>

namespace {

// The pointer turns null by itself when the board is destroyed, so instance() gives null before
// the first board and after the last one, never a stale address.
QPointer<Morvalistre>& boardInstance() {
    static QPointer<Morvalistre> board;
    return board;
}

// The platform's number-to-text conversion: a number that is not negative gets a blank in front.
QString numberText(double number) {
    // Zero counts as not negative: 0 gives " 0" and 7 gives " 7". calc strips that blank again.
    return (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
}

// Removes blanks at the front only; a text made of nothing but blanks becomes empty.
QString withoutLeadingBlanks(QString text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    return text.mid(blanks);
}

} // namespace

// The switches from left to right, word B then word A, bit 3 first.
const std::array<Morvalistre::BitRow, 8> Morvalistre::bitRows{{
    {"b3", Word::B, &Morvalistre::b3, &Morvalistre::b3close, &Morvalistre::b3open, &Morvalistre::b3w,
     &Morvalistre::b3r, 2010, 2160},
    {"b2", Word::B, &Morvalistre::b2, &Morvalistre::b2close, &Morvalistre::b2open, &Morvalistre::b2w,
     &Morvalistre::b2r, 2460, 2580},
    {"b1", Word::B, &Morvalistre::b1, &Morvalistre::b1close, &Morvalistre::b1open, &Morvalistre::b1w,
     &Morvalistre::b1r, 2910, 3030},
    {"b0", Word::B, &Morvalistre::b0, &Morvalistre::b0close, &Morvalistre::b0open, &Morvalistre::b0w,
     &Morvalistre::b0r, 3360, 3450},
    {"a3", Word::A, &Morvalistre::a3, &Morvalistre::a3close, &Morvalistre::a3open, &Morvalistre::a3w,
     &Morvalistre::a3r, 3900, 4020},
    {"a2", Word::A, &Morvalistre::a2, &Morvalistre::a2close, &Morvalistre::a2open, &Morvalistre::a2w,
     &Morvalistre::a2r, 4350, 4470},
    {"a1", Word::A, &Morvalistre::a1, &Morvalistre::a1close, &Morvalistre::a1open, &Morvalistre::a1w,
     &Morvalistre::a1r, 4800, 4890},
    {"a0", Word::A, &Morvalistre::a0, &Morvalistre::a0close, &Morvalistre::a0open, &Morvalistre::a0w,
     &Morvalistre::a0r, 5250, 5340},
}};

// One row per relation, as resultat lights them: a_pg for A above B, a_egale for equal, a_pp for A
// below B. The last number is the left edge in twips.
const std::array<Morvalistre::OutputRow, 3> Morvalistre::outputRows{{
    {"a_pg", &Morvalistre::a_pg_bw, &Morvalistre::a_pg_br, 3240},
    {"a_egale", &Morvalistre::a_egale_bw, &Morvalistre::a_egale_br, 3840},
    {"a_pp", &Morvalistre::a_pp_bw, &Morvalistre::a_pp_br, 4440},
}};

// The controls of the picture panel from the top of the stacking order down. Only the two images
// of a pair overlap: each closed switch lies above its open twin, each white LED above its red
// twin, and bp_open above bp_close.
static constexpr const char* stackingFromTop[] = {
    "Image4",  "Image3",  "Image2",     "Image1",     "lab_B",   "lab_A",   "a_h",     "b_h",     "Image22",
    "a_pp_bw", "a_pp_br", "a_egale_bw", "a_egale_br", "a_pg_bw", "a_pg_br", "a0w",     "a1w",     "a2w",
    "a3w",     "b0w",     "b1w",        "b2w",        "b3w",     "a0r",     "a1r",     "a2r",     "a3r",
    "b0r",     "b1r",     "b2r",        "b3r",        "b3close", "b2close", "b1close", "b0close", "a3close",
    "a2close", "a1close", "a0close",    "b3open",     "b2open",  "b1open",  "b0open",  "a3open",  "a2open",
    "a1open",  "a0open",  "bp_open",    "bp_close",
};

// buildWindow creates Picture1, the parent of everything that the later steps add. stackControls
// looks the controls up by name, so it has to follow every step that creates one.
Morvalistre::Morvalistre() {
    boardInstance() = this;
    buildWindow();
    buildMenuBar();
    buildBitControls();
    buildOutputControls();
    buildPushButton();
    buildCaptions();
    buildLabels();
    stackControls();
}

Morvalistre::~Morvalistre() = default;

Morvalistre* Morvalistre::instance() {
    return boardInstance();
}

void Morvalistre::buildWindow() {
    setObjectName("Morvalistre");
    setWindowTitle("Morvalistre");
    setWindowIcon(boardPictures().pic_icon);

    // The client area follows the window's size and is orange wherever it shows; the controls on it
    // keep their places. The board opens at the client area's own size (buildMenuBar).
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setColour(*client, QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    setCentralWidget(client);

    Picture1 = new PicturePanel(Qt::white, client);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(QRect(px(300, 390), QSize(px(7035), px(5355))));
    Picture1->setPicture(boardPictures().pic_board);
    Picture1->setFocusPolicy(Qt::StrongFocus);

    Quit = new CommandButton("Quiter", client);
    Quit->setObjectName("Quit");
    Quit->setGeometry(QRect(px(3330, 5820), QSize(px(1335), px(345))));
    connect(Quit, &QPushButton::clicked, this, &Morvalistre::Quit_Click);
    setTabOrder(Quit, Picture1);

    Timer1 = new Timer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &Timer::timer, this, &Morvalistre::Timer1_Timer);
}

void Morvalistre::buildMenuBar() {
    fich = menuBar()->addMenu("Fichier");
    fich->setObjectName("fich");
    quitte = fich->addAction("Quitter");
    quitte->setObjectName("quitte");
    // This entry and the next sit directly on the bar as actions, so a click on them triggers at
    // once instead of opening a menu.
    aid = menuBar()->addAction("Aide");
    aid->setObjectName("aid");
    prop = menuBar()->addAction("à propos");
    prop->setObjectName("prop");
    connect(quitte, &QAction::triggered, this, &Morvalistre::quitte_Click);
    connect(aid, &QAction::triggered, this, &Morvalistre::aid_Click);
    connect(prop, &QAction::triggered, this, &Morvalistre::prop_Click);
    // The bar's height depends on its entries, so it is asked for after they are added. It comes
    // on top of the client area's 416 pixels.
    resize(px(7680), menuBar()->sizeHint().height() + px(6240));
}

// The object name is more than a label: stackControls finds the control by it. The position is in
// pixels from the inside corner of Picture1, which also owns the control.
ImageControl* Morvalistre::addImage(const char* name, const QImage& picture, QPoint inside) {
    auto* image = new ImageControl(picture, Picture1);
    image->setObjectName(name);
    Picture1->place(image, inside);
    return image;
}

// Fills the members that each row points to. The closed and open pictures of a switch share one
// place, as do the two LED pictures, so visibility and stacking decide which is seen.
void Morvalistre::buildBitControls() {
    const BoardPictures& pictures = boardPictures();
    for (const BitRow& row : bitRows) {
        const QString name = row.name;
        this->*row.close =
            addImage(qPrintable(name + "close"), pictures.pic_switch_close, px(row.switchLeft, 2880));
        this->*row.open =
            addImage(qPrintable(name + "open"), pictures.pic_switch_open, px(row.switchLeft, 2880));
        this->*row.white = addImage(qPrintable(name + "w"), pictures.pic_led_w, px(row.ledLeft, 4320));
        this->*row.red = addImage(qPrintable(name + "r"), pictures.pic_led_r, px(row.ledLeft, 4320));
        // The flag gives the state to move to: clicking the closed picture opens the switch. The
        // captured row stays valid because bitRows is static and outlives the board.
        connect(this->*row.close, &ImageControl::clicked, this, [this, &row] { switch_Click(row, true); });
        connect(this->*row.open, &ImageControl::clicked, this, [this, &row] { switch_Click(row, false); });
    }
}

// Both pictures of a pair start out visible with the white one on top, so the LEDs look unlit
// until the first comparison.
void Morvalistre::buildOutputControls() {
    const BoardPictures& pictures = boardPictures();
    for (const OutputRow& row : outputRows) {
        const QString name = row.name;
        this->*row.white = addImage(qPrintable(name + "_bw"), pictures.pic_led_w, px(row.left, 420));
        this->*row.red = addImage(qPrintable(name + "_br"), pictures.pic_led_r, px(row.left, 420));
    }
}

void Morvalistre::buildPushButton() {
    bp_open = addImage("bp_open", boardPictures().pic_bp_open, px(5910, 1230));
    // Placed 4 pixels higher than bp_open: 1170 / 15 = 78 against 1230 / 15 = 82. It has no click
    // handler, so a click while the button is drawn pressed starts nothing.
    bp_close = addImage("bp_close", boardPictures().pic_bp_close, px(5910, 1170));
    connect(bp_open, &ImageControl::clicked, this, &Morvalistre::bp_open_Click);
}

// These pictures never change, so no member keeps them; only the stacking list refers to their
// names.
void Morvalistre::buildCaptions() {
    const BoardPictures& pictures = boardPictures();
    addImage("Image1", pictures.pic_binaire, px(1470, 4290));
    addImage("Image2", pictures.pic_hexa, px(1500, 4590));
    addImage("Image22", pictures.pic_entrees, px(3480, 4560));
    addImage("Image3", pictures.pic_mot, px(2430, 5010));
    addImage("Image4", pictures.pic_mot, px(4260, 5010));
}

QLabel* Morvalistre::addLabel(const char* name, QPoint inside, QSize size, const QString& caption,
                              QColor colour) {
    auto* label = new QLabel(caption, Picture1);
    label->setObjectName(name);
    label->setFixedSize(size);
    Picture1->place(label, inside);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(fontOf("MS Sans Serif", 16, true));
    // An opaque square in the button-face colour, as a plain label is.
    setColour(*label, QPalette::Window, label->palette().color(QPalette::Button));
    setColour(*label, QPalette::WindowText, colour);
    return label;
}

// The two digit labels start empty, and only calc writes to them. Each stays blank until a switch
// of its word is clicked.
void Morvalistre::buildLabels() {
    const QColor blue(0x00, 0x00, 0xFF);
    const QColor red(0xFF, 0x00, 0x00);
    b_h = addLabel("b_h", px(2760, 4560), QSize(px(375), px(375)), QString(), blue);
    a_h = addLabel("a_h", px(4620, 4560), QSize(px(375), px(375)), QString(), blue);
    lab_B = addLabel("lab_B", px(2820, 4950), QSize(px(285), px(285)), "B", red);
    lab_A = addLabel("lab_A", px(4650, 4950), QSize(px(285), px(285)), "A", red);
}

// raise() puts a control above all its siblings, so the list is walked from its end and the first
// name is raised last, ending on top. The result of findChild is used directly: every name in the
// list must belong to a direct child of Picture1.
void Morvalistre::stackControls() {
    for (auto name = std::rbegin(stackingFromTop); name != std::rend(stackingFromTop); ++name)
        Picture1->findChild<QWidget*>(*name, Qt::FindDirectChildrenOnly)->raise();
}

// The bits are text because the word routines join them with +, which must concatenate the digits
// and not add them.
void Morvalistre::Form_Load() {
    for (QString Morvalistre::*bit : {&Morvalistre::a0, &Morvalistre::a1, &Morvalistre::a2, &Morvalistre::a3,
                                      &Morvalistre::b0, &Morvalistre::b1, &Morvalistre::b2, &Morvalistre::b3})
        this->*bit = "0";
    // The digit of the all-zero word that the closed switches show, so that BP compares the words
    // as shown even before a switch is touched.
    hex_a = "0";
    hex_b = "0";
    Timer1->setEnabled(false);
}

// The new state's two pictures are shown before the old state's two are hidden, and the word is
// converted last, once the pictures and the bit are in their new state.
void Morvalistre::switch_Click(const BitRow& row, bool opening) {
    (this->*(opening ? row.open : row.close))->setVisible(true);
    (this->*(opening ? row.red : row.white))->setVisible(true);
    // An open switch stands for 1 and goes with the red LED, a closed one for 0 and the white LED.
    this->*row.bit = opening ? "1" : "0";
    (this->*(opening ? row.close : row.open))->setVisible(false);
    (this->*(opening ? row.white : row.red))->setVisible(false);
    if (row.word == Word::B) {
        cible = 1;
        maj_mot_b();
    } else {
        maj_mot_a();
    }
}

// Joins the bits with the highest first and appends the base letter: a3 and a1 set give "1010B".
// cible is not set here; the word goes to A because calc puts cible back to 0 after each
// conversion for B.
void Morvalistre::maj_mot_a() {
    mot_bin = a3 + a2 + a1 + a0;
    nombre = mot_bin + "B";
    suffixe = nombre.right(1);
    calc();
}

// Setting cible to 1 directs the result of calc to b_h and hex_b.
void Morvalistre::maj_mot_b() {
    cible = 1;
    mot_bin = b3 + b2 + b1 + b0;
    nombre = mot_bin + "B";
    suffixe = nombre.right(1);
    calc();
}

// Reads nombre into a number, then writes that in base 16. "1010B" builds up 1, 2, 5, 10 and comes
// out as "A". Four bits reach 15 at most, so the result is a single digit and the writing loop
// runs once.
void Morvalistre::calc() {
    // "B", the only base letter that the word routines write, reads the digits in base 2.
    const int readBase = suffixe == u"B" ? 2 : 10;
    double value = 0;
    // Stops before the last character, which is the base letter and not a digit.
    for (qsizetype i = 0; i < nombre.size() - 1; ++i) {
        chiffre = nombre.mid(i, 1).toDouble();
        value = value * readBase + *chiffre;
    }

    const int writeBase = 16;
    double remaining = value;
    QString result;
    for (;;) {
        const double quotient = std::floor(remaining / writeBase);
        const double remainder = remaining - quotient * writeBase;
        // 55 + 10 is 65, the code of "A", so remainders 10 to 15 become "A" to "F".
        const QString digit = remainder > 9 ? QString(QChar(55 + int(remainder))) : numberText(remainder);
        // Digits arrive lowest first, so each goes in front. Stripping at every round keeps a
        // digit's blank from ending up inside the number.
        result = withoutLeadingBlanks(digit + result);
        // Tested after a digit is written, so that zero still gives "0" and not an empty text.
        if (quotient <= 0)
            break;
        remaining = quotient;
    }

    // An unset cible counts as word A. This test must stay ahead of the one for B, which resets
    // cible to 0: in the other order, a result for B would be written to A as well.
    if (cible.value_or(0) == 0) {
        a_h->setText(result);
        hex_a = result;
    }
    if (cible == 1) {
        cible = 0;
        b_h->setText(result);
        hex_b = result;
    }
}

// The first test that holds decides; each case hides the white picture of its own relation and
// shows the white pictures of the other two, so no red picture ever shows through.
void Morvalistre::resultat() {
    // This compares texts, not numbers. It gives the right order because each side is a single
    // digit and the character codes of "0" to "9" lie below those of "A" to "F". With longer texts
    // it would fail: "10" sorts before "9".
    if (hex_a > hex_b) {
        a_pg_br->setVisible(true);
        a_pp_bw->setVisible(true);
        a_egale_bw->setVisible(true);
        a_pg_bw->setVisible(false);
    } else if (hex_a == hex_b) {
        a_egale_br->setVisible(true);
        a_egale_bw->setVisible(false);
        a_pg_bw->setVisible(true);
        a_pp_bw->setVisible(true);
    } else if (hex_a < hex_b) {
        a_pp_br->setVisible(true);
        a_pp_bw->setVisible(false);
        a_egale_bw->setVisible(true);
        a_pg_bw->setVisible(true);
    }
}

// The comparison is done at once, before the animation, and its LEDs stay as they are until the
// next click here, even if switches move. On the first click the timer begins with setInterval, as
// it has no interval before. A second click ahead of the first tick compares again but leaves the
// running period alone.
void Morvalistre::bp_open_Click() {
    resultat();
    Timer1->setEnabled(true);
    Timer1->setInterval(200);
}

// BP is drawn pressed from the first tick to the second, then released, and the timer stops.
void Morvalistre::Timer1_Timer() {
    // With ticks 200 ms apart, the button goes down about 200 ms after the click and comes up
    // about 200 ms later.
    tics += 1;
    if (tics == 1) {
        bp_close->setVisible(true);
        bp_open->setVisible(false);
    }
    if (tics == 2) {
        // Back to 0 so that the next click's first tick is again counted as 1.
        tics = 0;
        Timer1->setEnabled(false);
        bp_close->setVisible(false);
        bp_open->setVisible(true);
    }
}

void Morvalistre::Quit_Click() {
    endProgram();
}

void Morvalistre::quitte_Click() {
    endProgram();
}

void Morvalistre::aid_Click() {
    Show<Form1>();
}

void Morvalistre::prop_Click() {
    makeVisible<Info>();
}

// Closing the window ends the program by the same call as the Quit button and the menu entry.
void Morvalistre::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram();
}

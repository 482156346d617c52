#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <optional>

class ImageControl;
class PicturePanel;
class CommandButton;
class Timer;
class QLabel;
class QMenu;
class QAction;

// The comparator board: the start-up window, present from the start of the run to its end.
class Morvalistre : public QMainWindow {
    Q_OBJECT
public:
    Morvalistre();
    ~Morvalistre() override;

    // The one board of the run, while it exists.
    static Morvalistre* instance();

    // Run once, after the controls exist and before the board is first shown.
    void Form_Load();

    // Reads `nombre`, shows and stores the digit of the word that `cible` selects.
    void calc();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend struct BoardInspector;
    enum class Word { A, B };

    // One bit of a word: its member, its four images and where they stand, in twips.
    struct BitRow {
        const char* name;
        Word word;
        QString Morvalistre::*bit;
        ImageControl* Morvalistre::*close;
        ImageControl* Morvalistre::*open;
        ImageControl* Morvalistre::*white;
        ImageControl* Morvalistre::*red;
        int switchLeft;
        int ledLeft;
    };
    static const std::array<BitRow, 8> bitRows;

    // One output LED of the latch: its white and red images at one place, in twips.
    struct OutputRow {
        const char* name;
        ImageControl* Morvalistre::*white;
        ImageControl* Morvalistre::*red;
        int left;
    };
    static const std::array<OutputRow, 3> outputRows;

    void buildWindow();
    void buildMenuBar();
    void buildBitControls();
    void buildOutputControls();
    void buildPushButton();
    void buildCaptions();
    void buildLabels();
    void stackControls();
    ImageControl* addImage(const char* name, const QImage& picture, QPoint inside);
    QLabel* addLabel(const char* name, QPoint inside, QSize size, const QString& caption, QColor colour);

    void switch_Click(const BitRow& row, bool opening);
    void maj_mot_a();
    void maj_mot_b();
    void resultat();
    void bp_open_Click();
    void Timer1_Timer();
    void Quit_Click();
    void quitte_Click();
    void aid_Click();
    void prop_Click();

    // Bits of word A and of word B: "0" for a closed switch, "1" for an open one.
    QString a0, a1, a2, a3;
    QString b0, b1, b2, b3;
    // The word converted last: its bits, bit 3 first; the same followed by the base letter; that letter.
    QString mot_bin;
    QString nombre;
    QString suffixe;
    // The value of the base-2 digit that calc read last; empty until the first conversion.
    std::optional<double> chiffre;
    // Which word calc shows: 1 for word B; 0, or empty before the first conversion of B, for word A.
    std::optional<int> cible;
    // The digits of the two words, kept for the comparison.
    QString hex_a;
    QString hex_b;
    // Ticks of Timer1 since the last click on BP.
    qint16 tics = 0;

    PicturePanel* Picture1 = nullptr;
    CommandButton* Quit = nullptr;
    Timer* Timer1 = nullptr;
    QMenu* fich = nullptr;
    QAction* quitte = nullptr;
    QAction* aid = nullptr;
    QAction* prop = nullptr;

    ImageControl *a0close = nullptr, *a0open = nullptr, *a0w = nullptr, *a0r = nullptr;
    ImageControl *a1close = nullptr, *a1open = nullptr, *a1w = nullptr, *a1r = nullptr;
    ImageControl *a2close = nullptr, *a2open = nullptr, *a2w = nullptr, *a2r = nullptr;
    ImageControl *a3close = nullptr, *a3open = nullptr, *a3w = nullptr, *a3r = nullptr;
    ImageControl *b0close = nullptr, *b0open = nullptr, *b0w = nullptr, *b0r = nullptr;
    ImageControl *b1close = nullptr, *b1open = nullptr, *b1w = nullptr, *b1r = nullptr;
    ImageControl *b2close = nullptr, *b2open = nullptr, *b2w = nullptr, *b2r = nullptr;
    ImageControl *b3close = nullptr, *b3open = nullptr, *b3w = nullptr, *b3r = nullptr;

    ImageControl *a_pg_bw = nullptr, *a_pg_br = nullptr;
    ImageControl *a_egale_bw = nullptr, *a_egale_br = nullptr;
    ImageControl *a_pp_bw = nullptr, *a_pp_br = nullptr;

    ImageControl* bp_open = nullptr;
    ImageControl* bp_close = nullptr;

    QLabel* a_h = nullptr;
    QLabel* b_h = nullptr;
    QLabel* lab_A = nullptr;
    QLabel* lab_B = nullptr;
};

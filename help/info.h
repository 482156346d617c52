#pragma once

#include <QWidget>
#include <array>

class CommandButton;
class PicturePanel;
class QLabel;

// The about box: the board's "à propos" makes it visible, its "OK" hides it and brings the board
// back. It runs nothing when it is loaded, resized or closed.
class Info : public QWidget {
    Q_OBJECT
public:
    Info();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One label of the panel: where it stands in twips, how it aligns and what it says. A family
    // of nullptr keeps the window system's default font.
    struct LabelRow {
        const char* name;
        QLabel* Info::*label;
        int left, top, width, height;
        Qt::Alignment alignment;
        const char* family;
        int pixelSize;
        bool bold, italic;
        const char* caption;
    };
    static const std::array<LabelRow, 9> labelRows;

    void buildLabels();
    void Command1_Click();

    PicturePanel* Picture1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    CommandButton* Command1 = nullptr;
};

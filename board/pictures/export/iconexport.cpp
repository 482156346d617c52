// Writes the board's icon images for the install step: run at build time, since the program
// itself draws its pictures in code and reads no file.
#include "board/pictures/iconfiles.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const QString failure = writeIconFiles(QString::fromLocal8Bit(argv[1]));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(failure));
        return 1;
    }
    return 0;
}

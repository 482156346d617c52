/*
 * Saves both icon images from boardPictures() as PNG files, each in a directory named after its
 * width, stopping at the first failure.
 */
#include "board/pictures/iconfiles.h"

#include "board/pictures/pictures.h"

#include <QDir>

QString writeIconFiles(const QString& directory) {
    const BoardPictures& pictures = boardPictures();
    for (const QImage* image : {&pictures.pic_icon_16, &pictures.pic_icon_32}) {
        const QDir sizeDirectory(QString("%1/%2x%2").arg(directory).arg(image->width()));
        const QString file = sizeDirectory.filePath("morvalistre.png");
        // QImage::save creates no directories, so mkpath has to come first.
        if (!sizeDirectory.mkpath(".") || !image->convertToFormat(QImage::Format_ARGB32).save(file, "PNG"))
            return "cannot write " + file;
    }
    return {};
}

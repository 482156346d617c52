#pragma once

#include <QString>

// Writes the two images of the board's window icon as <directory>/16x16/morvalistre.png and
// <directory>/32x32/morvalistre.png, black transparent, for the desktop environments that show
// the installed program with its icon. Returns what failed, or an empty text.
QString writeIconFiles(const QString& directory);

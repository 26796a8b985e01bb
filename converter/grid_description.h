#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace converter {

// The grid description file sits beside the cell file under the cell file's name cut at the
// first "." of the file name, plus ".conf" (mapa.txt -> mapa.conf). The viewer's raster identify
// derives both names from the TIF's path by the same rule, so the two files pair up; a "." in a
// folder name does not count, and a name without "." gets ".conf" appended.
QString DescriptionFilePath(const QString& cellFilePath);

// The description file: the five texts of the window's edits (rows, columns, lower-left
// latitude, lower-left longitude, cell size) exactly as typed, one per line, each line ended by
// CR LF, in Windows-1252 as the viewer reads it.
QByteArray GridDescriptionText(const QStringList& editTexts);

}  // namespace converter

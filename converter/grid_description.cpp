/*
 * Derives the description file's path from the cell file's path, and encodes the edits' texts as
 * Windows-1252 lines, each ended by CR LF.
 */
#include "grid_description.h"

#include "platform/paths.h"
#include "platform/windows1252.h"

namespace converter {

QString DescriptionFilePath(const QString& cellFilePath) {
    return platform::PathBeforeFirstDot(cellFilePath) + QStringLiteral(".conf");
}

QByteArray GridDescriptionText(const QStringList& editTexts) {
    QByteArray text;
    for (const QString& line : editTexts) {
        text += platform::ToWindows1252(line);
        text += "\r\n";
    }
    return text;
}

}  // namespace converter

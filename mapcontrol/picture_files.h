#pragma once

#include <QImage>
#include <QString>

namespace mapcontrol {

// Writes the picture as a Windows bitmap whatever the file name's extension says. The file is
// replaced only once the new one is complete; false when it cannot be written.
bool SaveBitmapFile(const QImage& picture, const QString& nativeFile);
// The same as a 24-bit TIFF (needs Qt's TIFF image plugin).
bool SaveTiffFile(const QImage& picture, const QString& nativeFile);

}  // namespace mapcontrol

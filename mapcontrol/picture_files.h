#pragma once

#include <QImage>
#include <QString>

#include "platform/file_writer.h"

namespace mapcontrol {

// Writes the picture as a Windows bitmap whatever the file name's extension says. The file is
// replaced only once the new one is complete; a failure says why when the system did.
platform::SaveResult SaveBitmapFile(const QImage& picture, const QString& nativeFile);
// The same as a 24-bit TIFF (needs Qt's TIFF image plugin).
platform::SaveResult SaveTiffFile(const QImage& picture, const QString& nativeFile);

}  // namespace mapcontrol

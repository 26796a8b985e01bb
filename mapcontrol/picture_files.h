#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace mapcontrol {

// Writes the picture as a Windows bitmap whatever the file name's extension says. The file is
// replaced only once the new one is complete; false when it cannot be written.
bool SaveBitmapFile(const QImage& picture, const QString& nativeFile);
// The same as a 24-bit TIFF (needs Qt's TIFF image plugin).
bool SaveTiffFile(const QImage& picture, const QString& nativeFile);

// For writers that insist on a file name of their own (the printer): they write a temporary file
// in the target's folder, which replaces the target only when `write` reports success.
bool WriteThroughTemporary(const QString& nativeFile,
                           const std::function<bool(const QString& temporary)>& write);

}  // namespace mapcontrol

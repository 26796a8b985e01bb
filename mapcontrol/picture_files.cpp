#include "mapcontrol/picture_files.h"

#include <QBuffer>

#include "platform/file_writer.h"

namespace mapcontrol {

namespace {

bool SavePictureFile(const QImage& picture, const QString& nativeFile, const char* format) {
    if (picture.isNull() || nativeFile.isEmpty()) {
        return false;
    }
    // Encoded in memory first: the encoder does not report a short write to a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, format)) {
        return false;
    }
    return platform::WriteWholeFile(nativeFile, bytes);
}

}  // namespace

bool SaveBitmapFile(const QImage& picture, const QString& nativeFile) {
    return SavePictureFile(picture, nativeFile, "BMP");
}

bool SaveTiffFile(const QImage& picture, const QString& nativeFile) {
    return SavePictureFile(picture, nativeFile, "TIFF");
}

}  // namespace mapcontrol

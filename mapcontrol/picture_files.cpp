#include "mapcontrol/picture_files.h"

#include <QBuffer>

namespace mapcontrol {

namespace {

platform::SaveResult SavePictureFile(const QImage& picture, const QString& nativeFile,
                                     const char* format) {
    if (picture.isNull() || nativeFile.isEmpty()) {
        return {};
    }
    // Encoded in memory first: the encoder does not report a short write to a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, format)) {
        return {};
    }
    return platform::WriteWholeFile(nativeFile, bytes);
}

}  // namespace

platform::SaveResult SaveBitmapFile(const QImage& picture, const QString& nativeFile) {
    return SavePictureFile(picture, nativeFile, "BMP");
}

platform::SaveResult SaveTiffFile(const QImage& picture, const QString& nativeFile) {
    return SavePictureFile(picture, nativeFile, "TIFF");
}

}  // namespace mapcontrol

#include "mapcontrol/picture_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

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

bool WriteThroughTemporary(const QString& nativeFile,
                           const std::function<bool(const QString& temporary)>& write) {
    const QFileInfo target(nativeFile);
    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + ".XXXXXX"));
    if (!temporary.open()) {
        return false;
    }
    const QString temporaryName = temporary.fileName();
    temporary.close();
    if (!write(temporaryName) || QFileInfo(temporaryName).size() == 0) {
        return false;  // QTemporaryFile removes the partial file
    }
    // rename(2) replaces the old file in one step, so readers never see a half-written one.
    if (std::rename(QFile::encodeName(temporaryName).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}

}  // namespace mapcontrol

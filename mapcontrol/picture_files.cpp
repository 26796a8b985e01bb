#include "mapcontrol/picture_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <optional>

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

// An empty new file beside the target, created as every new file is (mode 0666 less the user's
// umask), not private to its owner as a temporary file would be; it becomes the target.
std::optional<QString> CreateSibling(const QFileInfo& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target.absoluteDir().filePath(
            target.fileName() + "." + QString::number(QRandomGenerator::global()->generate(), 36));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return name;
        }
        if (!file.exists()) {
            return std::nullopt;  // the folder refuses new files
        }
    }
    return std::nullopt;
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
    const std::optional<QString> temporary = CreateSibling(target);
    if (!temporary) {
        return false;
    }
    if (!write(*temporary) || QFileInfo(*temporary).size() == 0) {
        QFile::remove(*temporary);
        return false;
    }
    // A file written again keeps who may read it; a new one is made as any new file is.
    if (target.exists()) {
        QFile::setPermissions(*temporary, target.permissions());
    }
    // rename(2) replaces the old file in one step, so readers never see a half-written one.
    if (std::rename(QFile::encodeName(*temporary).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(*temporary);
        return false;
    }
    return true;
}

}  // namespace mapcontrol

#include "mapcontrol/picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace mapcontrol {

bool SaveBitmapFile(const QImage& picture, const QString& nativeFile) {
    if (picture.isNull() || nativeFile.isEmpty()) {
        return false;
    }
    QSaveFile file(nativeFile);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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

/*
 * Builds the messages for files that cannot be used, each a headline, a colon and the path with
 * native separators. The texts for failed opens choose their headline by looking at the disk after
 * the failure; the read and write texts put the reason they are given in parentheses.
 */
#include "file_error_text.h"

#include <QDir>
#include <QFileInfo>

namespace converter {

namespace {

QString WithPath(const QString& headline, const QString& path) {
    return headline + QStringLiteral(": ") + QDir::toNativeSeparators(path);
}

}  // namespace

QString OpenForReadingErrorText(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {  // a pipe or a device is no file to read
        return WithPath(QStringLiteral("File not found"), path);
    }
    return WithPath(QStringLiteral("File access denied"), path);
}

QString OpenForWritingErrorText(const QString& path) {
    const QFileInfo info(path);
    // A missing folder means the file could not be created there at all.
    if (!info.absoluteDir().exists()) {
        return WithPath(QStringLiteral("Path not found"), path);
    }
    return WithPath(QStringLiteral("File access denied"), path);
}

QString ReadErrorText(const QString& reason, const QString& path) {
    return WithPath(QStringLiteral("Read error (") + reason + QStringLiteral(")"), path);
}

QString WriteErrorText(const QString& reason, const QString& path) {
    return WithPath(QStringLiteral("Write error (") + reason + QStringLiteral(")"), path);
}

}  // namespace converter

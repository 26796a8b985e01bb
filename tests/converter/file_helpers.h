/*
 * File helpers for the converter tests: write bytes, read bytes back, and list a folder's entries
 * by name.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace converter_test {

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A file that cannot be opened is left unwritten, and the test sees that through ReadBytes or
    // EntriesOf.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // "<missing>" makes an absent file fail a byte comparison with a readable value, even against
    // an expected empty output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QStringList EntriesOf(const QString& folder) {
    // Hidden entries count and dot entries do not, sorted by name, so any stray file fails a list
    // comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

}  // namespace converter_test

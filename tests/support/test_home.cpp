/*
 * Gives one test a throwaway home. The constructor points QUINTARA_HOME at a fresh temporary
 * folder, and the destructor restores the earlier value. QTemporaryDir removes the folder after
 * the destructor body has run.
 */
#include "support/test_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace support {

TestHome::TestHome()
    : dir_(QDir::tempPath() + QStringLiteral("/quintara-test-XXXXXX")),
      previous_(qgetenv("QUINTARA_HOME")),
      hadPrevious_(qEnvironmentVariableIsSet("QUINTARA_HOME")) {
    qputenv("QUINTARA_HOME", dir_.path().toLocal8Bit());
    QDir().mkpath(DriveC());
}

TestHome::~TestHome() {
    // hadPrevious_ tells "unset" apart from "set to empty", which previous_ alone cannot.
    if (hadPrevious_) {
        qputenv("QUINTARA_HOME", previous_);
    } else {
        qunsetenv("QUINTARA_HOME");
    }
}

QString TestHome::Path() const {
    return dir_.path();
}

QString TestHome::DriveC() const {
    return dir_.path() + QStringLiteral("/drive_c");
}

QString TestHome::CreateFile(const QString& relativePath, const QByteArray& bytes) const {
    const QString path = DriveC() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // When open fails, no file is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

QByteArray TestHome::ReadFile(const QString& nativePath) const {
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace support

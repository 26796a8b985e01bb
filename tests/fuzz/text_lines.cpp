// The platform's text reader against the plain rule it promises: CR LF, LF or CR end a line.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "fuzz_input.h"
#include "platform/text_file.h"

FUZZ_BYTES(bytes) {
    // A file in memory when the machine has such a folder: the disk would slow every run.
    static const QString path =
        (QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm")
                                                       : QDir::tempPath()) +
        QStringLiteral("/quintara_fuzz_%1.txt").arg(getpid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return;
        }
    }
    const QStringList read = platform::ReadTextLines(path);
    FUZZ_CHECK(read == fuzz::Lines(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())));
}

#include "platform/file_writer.h"

#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileWriter::FileWriter(const QString& nativePath) : file_(nativePath) {}

FileWriter::~FileWriter() {
    Cancel();
}

bool FileWriter::Open() {
    const QFileInfo target(file_.fileName());
    // A folder, a pipe or a device under the target's name is never replaced by a file.
    if (file_.fileName().isEmpty() || (target.exists() && !target.isFile())) {
        return false;
    }
    open_ = file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return open_;
}

bool FileWriter::Write(const char* data, qint64 size) {
    if (!open_ || failed_) {
        return false;
    }
    complete_ = false;
    // A short write is followed by another, so the one that fails leaves its reason behind.
    while (size > 0) {
        const qint64 written = file_.write(data, size);
        if (written <= 0) {
            Fail();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void FileWriter::Fail() {
    failed_ = true;
    Remember(file_.errorString());
}

void FileWriter::Remember(const QString& why) {
    if (error_.isEmpty()) {
        error_ = why;
    }
}

bool FileWriter::Complete() {
    if (!open_) {
        return false;
    }
    if (complete_) {
        return true;
    }
    if (failed_ || file_.error() != QFileDevice::NoError || !file_.flush()) {
        Fail();
        Cancel();
        return false;
    }
    // The sync reports what the disk refused after the writes were accepted (a quota, a network
    // file system); QSaveFile's own sync ignores its result.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        failed_ = true;
        Remember(QString::fromLocal8Bit(std::strerror(errno)));
        Cancel();
        return false;
    }
    complete_ = true;
    return true;
}

bool FileWriter::Commit() {
    if (!Complete()) {
        return false;
    }
    open_ = false;
    if (!file_.commit()) {
        Fail();
        return false;
    }
    return true;
}

void FileWriter::Cancel() {
    if (open_) {
        open_ = false;
        file_.cancelWriting();
        file_.commit();  // after the cancel this only removes the temporary file
    }
}

QString FileWriter::ErrorString() const {
    return error_.isEmpty() ? file_.errorString() : error_;
}

bool WriteWholeFile(const QString& nativePath, const QByteArray& bytes) {
    FileWriter writer(nativePath);
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

}  // namespace platform

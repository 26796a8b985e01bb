#include "platform/file_writer.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

QString SaveFailureReason(int systemError) {
    switch (systemError) {
        case 0:
            return {};
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("disco cheio");
        case EFBIG:
            return QStringLiteral("arquivo grande demais para o disco");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("sem permissão");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("pasta não existe");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("arquivo em uso");
        case EISDIR:
            return QStringLiteral("o nome é de uma pasta");
        case ENAMETOOLONG:
            return QStringLiteral("nome longo demais");
        case EIO:
            return QStringLiteral("erro do disco");
        default:
            return QStringLiteral("erro do sistema nº %1").arg(systemError);
    }
}

QString WithSaveFailureReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral(" (") + reason + u')';
}

FileWriter::FileWriter(const QString& nativePath) : file_(nativePath) {}

FileWriter::~FileWriter() {
    Cancel();
}

bool FileWriter::Open() {
    const QFileInfo target(file_.fileName());
    // A folder, a pipe or a device under the target's name is never replaced by a file.
    if (file_.fileName().isEmpty()) {
        Remember(QStringLiteral("no file name"), ENOENT);
        return false;
    }
    if (target.exists() && !target.isFile()) {
        Remember(QStringLiteral("not a regular file"), target.isDir() ? EISDIR : EACCES);
        return false;
    }
    open_ = file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!open_) {
        const int error = errno;
        // The temporary file beside the target cannot say that its folder is missing.
        Remember(file_.errorString(), target.dir().exists() ? error : ENOENT);
    }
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
    const int error = errno;
    failed_ = true;
    Remember(file_.errorString(), error);
}

void FileWriter::Remember(const QString& why, int systemError) {
    if (error_.isEmpty()) {
        error_ = why;
        systemError_ = systemError;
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
        const int error = errno;
        failed_ = true;
        Remember(QString::fromLocal8Bit(std::strerror(error)), error);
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

QString FileWriter::Reason() const {
    return SaveFailureReason(systemError_);
}

SaveResult WriteWholeFile(const QString& nativePath, const QByteArray& bytes) {
    FileWriter writer(nativePath);
    SaveResult result;
    result.ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (!result.ok) {
        result.reason = writer.Reason();
    }
    return result;
}

}  // namespace platform

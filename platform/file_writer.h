#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace platform {

// Why a save failed, in the words a message gives ("disco cheio", "sem permissão", "pasta não
// existe", "arquivo em uso", ...), from the system's error number; empty for 0.
QString SaveFailureReason(int systemError);

// `message` followed by `reason` in parentheses; `message` alone when there is no reason.
QString WithSaveFailureReason(const QString& message, const QString& reason);

// How a save ended; `reason` says why it failed (SaveFailureReason), when the system said.
struct SaveResult {
    bool ok = false;
    QString reason;
    explicit operator bool() const { return ok; }
};

// Every file the programs write goes through this writer: the new contents go to a temporary
// file beside the target, written without a buffer of Qt's (so a full disk or a size limit shows
// at the write that meets it, not inside the final rename), synced, and put in place only when
// every byte reached it. On any failure, and when the writer goes away uncommitted, the
// temporary file is removed and the previous file stays as it was.
class FileWriter final {
  public:
    explicit FileWriter(const QString& nativePath);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // False when the target cannot be written (no folder, not a regular file, no permission).
    bool Open();
    // False once any byte could not be written; later writes then do nothing.
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Checks that every byte reached the disk, without putting the file in place yet (for sets
    // of files that are replaced together only when all of them are complete).
    bool Complete();
    // Completes the file and puts it in place; false (and the previous file kept) when anything
    // failed.
    bool Commit();
    void Cancel();

    // For writers that take a device (a stream buffer). A short write there must be reported
    // with Fail(), since the device alone does not remember it.
    QIODevice& Device() { return file_; }
    void Fail();

    QString FileName() const { return file_.fileName(); }
    // Why the last step failed, in Qt's short words for file errors (e.g. "File too large").
    QString ErrorString() const;
    // Why the first step that failed did, in the words a message gives (SaveFailureReason).
    QString Reason() const;

  private:
    void Remember(const QString& why, int systemError);

    QSaveFile file_;
    QString error_;
    int systemError_ = 0;
    bool open_ = false;
    bool failed_ = false;
    bool complete_ = false;
};

// Replaces the file with `bytes` through a FileWriter; a failure leaves the previous file as it
// was.
SaveResult WriteWholeFile(const QString& nativePath, const QByteArray& bytes);

}  // namespace platform

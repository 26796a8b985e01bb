/*
 * Reads and writes Windows-1252 text files named by Windows-form paths. Each path is turned into a
 * native one, and any failure raises TextFileError with a message for the user. TextReader reads
 * in 64 KiB chunks into buffer_, and position_ marks the next unread byte. Fill reads again only
 * when the chunk is used up, so ReadLine and ReadChunk can be mixed on one reader. TextWriter
 * passes everything to a FileWriter that stores the file only at Commit, which makes Close
 * necessary. ReadTextLines and WriteTextLines wrap the two classes for whole files.
 */
#include "platform/text_file.h"

#include <QFileInfo>

#include "platform/paths.h"

namespace platform {

namespace {

// Caps each reader's memory use, however large the file is.
constexpr qsizetype kChunkSize = 64 * 1024;

QString CannotOpen(const QString& path) {
    return QStringLiteral("Não foi possível abrir o arquivo %1").arg(path);
}

QString CannotRead(const QString& path) {
    return QStringLiteral("Erro ao ler o arquivo %1").arg(path);
}

QString CannotWrite(const QString& path, const QString& reason = {}) {
    return WithSaveFailureReason(QStringLiteral("Erro ao gravar o arquivo %1").arg(path), reason);
}

// The unmapped-drive check comes first, so the user sees that specific message instead of the
// generic cannot-open one.
QString NativeOrThrow(const QString& windowsPath) {
    if (UnmappedDrive(windowsPath)) {
        throw TextFileError(UnmappedDriveMessage(windowsPath));
    }
    const QString native = ToNativePath(windowsPath);
    if (native.isEmpty()) {
        throw TextFileError(CannotOpen(windowsPath));
    }
    return native;
}

}  // namespace

TextFileError::TextFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

QStringList ReadTextLines(const QString& windowsPath) {
    TextReader reader(windowsPath);
    QStringList lines;
    while (!reader.AtEnd()) {
        lines.append(reader.ReadLine());
    }
    return lines;
}

void WriteTextLines(const QString& windowsPath, const QStringList& lines) {
    TextWriter writer(windowsPath);
    for (const QString& line : lines) {
        writer.WriteLine(line);
    }
    writer.Close();
}

TextReader::TextReader(const QString& windowsPath) : path_(windowsPath) {
    file_.setFileName(NativeOrThrow(windowsPath));
    // Only a regular file is read: a pipe would block and a device never end.
    if (!QFileInfo(file_.fileName()).isFile() || !file_.open(QIODevice::ReadOnly)) {
        throw TextFileError(CannotOpen(path_));
    }
}

TextReader::~TextReader() = default;

// Returns true while unread bytes remain. An empty read is the end of file unless the file reports
// an error, and then it throws.
bool TextReader::Fill() {
    if (position_ < buffer_.size()) {
        return true;
    }
    buffer_ = file_.read(kChunkSize);
    position_ = 0;
    if (buffer_.isEmpty() && file_.error() != QFileDevice::NoError) {
        throw TextFileError(CannotRead(path_));
    }
    return !buffer_.isEmpty();
}

bool TextReader::AtEnd() {
    return !Fill();
}

QString TextReader::ReadLine() {
    QByteArray line;
    while (Fill()) {
        const char* begin = buffer_.constData() + position_;
        const char* end = buffer_.constData() + buffer_.size();
        const char* stop = begin;
        // Scans up to the first CR or LF, or to the end of the chunk.
        while (stop != end && *stop != '\r' && *stop != '\n') {
            ++stop;
        }
        line.append(begin, stop - begin);
        position_ += stop - begin;
        if (stop == end) {
            continue;  // the line goes on in the next chunk
        }
        const char breakChar = *stop;
        ++position_;
        // CR LF may straddle two chunks.
        if (breakChar == '\r' && Fill() && buffer_[position_] == '\n') {
            ++position_;
        }
        break;
    }
    // A last line without a line break is still returned. At the end of the file the loop never
    // runs, and "" is returned.
    return FromWindows1252(line);
}

QByteArray TextReader::ReadChunk() {
    if (!Fill()) {
        return {};
    }
    // The whole buffer is returned without slicing when none of it has been consumed.
    QByteArray chunk = position_ == 0 ? buffer_ : buffer_.mid(position_);
    // Marks the chunk as used up, so the next Fill reads from the file.
    position_ = buffer_.size();
    return chunk;
}

void TextReader::Seek(qint64 offset) {
    if (!file_.seek(offset)) {
        throw TextFileError(CannotRead(path_));
    }
    // The buffered bytes came from the old position, so they are dropped.
    buffer_.clear();
    position_ = 0;
}

TextWriter::TextWriter(const QString& windowsPath, Mode mode) : path_(windowsPath) {
    const QString native = NativeOrThrow(windowsPath);
    QByteArray previous;
    // Append rebuilds the file: the old bytes are read whole into memory and written first, so the
    // replacement holds the old and the new text. A missing file appends to nothing.
    if (mode == Mode::Append && QFileInfo(native).isFile()) {
        QFile existing(native);
        if (!existing.open(QIODevice::ReadOnly)) {
            throw TextFileError(CannotOpen(path_));
        }
        previous = existing.readAll();
    }
    file_ = std::make_unique<FileWriter>(native);
    if (!file_->Open()) {
        throw TextFileError(WithSaveFailureReason(CannotOpen(path_), file_->Reason()));
    }
    WriteBytes(previous);
}

// Without Close() the new contents are dropped: half of a file never replaces a whole one.
TextWriter::~TextWriter() = default;

void TextWriter::WriteBytes(const QByteArray& bytes) {
    // file_ is null after Close, so a write after Close throws.
    if (!file_) {
        throw TextFileError(CannotWrite(path_));
    }
    if (!file_->Write(bytes)) {
        throw TextFileError(CannotWrite(path_, file_->Reason()));
    }
}

void TextWriter::Write(const QString& text) {
    WriteBytes(ToWindows1252(text));
}

void TextWriter::WriteLine(const QString& line) {
    WriteBytes(ToWindows1252(line) + "\r\n");
}

void TextWriter::Close() {
    // A second Close does nothing.
    if (!file_) {
        return;
    }
    const bool stored = file_->Commit();
    // The reason is read before reset, because it belongs to the writer being destroyed.
    const QString reason = file_->Reason();
    file_.reset();
    if (!stored) {
        throw TextFileError(CannotWrite(path_, reason));
    }
}

}  // namespace platform

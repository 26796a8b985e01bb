#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

#include "platform/file_writer.h"
#include "platform/windows1252.h"

namespace platform {

// A text file that cannot be opened, read or written. The top-level handler shows what().
struct TextFileError : std::runtime_error {
    explicit TextFileError(const QString& message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// The program's text files are Windows-1252; lines end in CR LF when written and in CR LF, LF or
// CR when read. A final line break does not start another (empty) line.
QStringList ReadTextLines(const QString& windowsPath);

// Writes every line followed by CR LF. The file is replaced only once all of it is written, so a
// failure leaves the previous file as it was.
void WriteTextLines(const QString& windowsPath, const QStringList& lines);

// Reads a text file line by line (for files too large to hold as a list of lines).
class TextReader final {
  public:
    explicit TextReader(const QString& windowsPath);  // throws TextFileError
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    bool AtEnd();
    // The next line without its line break; "" at the end of the file, as Readln gives.
    QString ReadLine();
    // The next bytes as they stand in the file, line breaks included, for parsers that split
    // lines themselves; empty at the end of the file.
    QByteArray ReadChunk();
    // Goes on reading from `offset` bytes into the file.
    void Seek(qint64 offset);

  private:
    bool Fill();

    QString path_;
    QFile file_;
    QByteArray buffer_;
    qsizetype position_ = 0;
};

// Writes a text file line by line. The file appears (or is replaced) at Close(), and only when
// all of it was written; when Close() fails or is never reached (an exception on the way), the
// previous file stays as it was.
class TextWriter final {
  public:
    enum class Mode { Replace, Append };

    explicit TextWriter(const QString& windowsPath, Mode mode = Mode::Replace);  // throws
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    void Write(const QString& text);      // no line break
    void WriteLine(const QString& line);  // followed by CR LF
    void Close();                         // throws TextFileError when the file cannot be stored

  private:
    void WriteBytes(const QByteArray& bytes);

    QString path_;
    std::unique_ptr<FileWriter> file_;
};

}  // namespace platform

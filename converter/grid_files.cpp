/*
 * Converts a point table file into a cell file plus a description file beside it. The table is
 * opened unbuffered, and only if it is a regular file. The cell and description outputs go through
 * platform::FileWriter. Both the table and the cell writer's device are wrapped in
 * IODeviceStreamBuf, so ConvertGridTable can work on plain standard streams. The buffers' Failed
 * flags tell a read fault from a write fault, and each fault is turned into a GridConversionError
 * with a message for the user. Both writers are completed, and only then is either committed.
 */
#include "grid_files.h"

#include <QFile>
#include <QFileInfo>
#include <istream>
#include <ostream>

#include "file_error_text.h"
#include "grid_conversion.h"
#include "grid_description.h"
#include "iodevice_streambuf.h"
#include "platform/file_writer.h"

namespace converter {

namespace {

// Builds the message from the writer's own error string and file name; being noreturn, callers
// need no path after it.
[[noreturn]] void ThrowWriteError(const platform::FileWriter& file) {
    throw GridConversionError(WriteErrorText(file.ErrorString(), file.FileName()).toStdString());
}

void OpenForWriting(platform::FileWriter& file) {
    if (!file.Open()) {
        throw GridConversionError(OpenForWritingErrorText(file.FileName()).toStdString());
    }
}

void Complete(platform::FileWriter& file) {
    if (!file.Complete()) {
        ThrowWriteError(file);
    }
}

}  // namespace

std::uint64_t ConvertGridFiles(const QString& tablePath, const QString& cellFilePath,
                               std::int64_t columnCount, const QStringList& descriptionTexts) {
    const QString descriptionPath = DescriptionFilePath(cellFilePath);
    if (QFileInfo(descriptionPath).absoluteFilePath() ==
        QFileInfo(cellFilePath).absoluteFilePath()) {
        // The description file would replace the cells just written.
        throw GridConversionError(
            "O arquivo convertido não pode ter a extensão .conf, reservada ao arquivo de "
            "descrição da grade");
    }

    // Only a regular file is read: a pipe or a device would block or never end.
    QFile table(tablePath);
    if (!QFileInfo(tablePath).isFile() ||
        !table.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw GridConversionError(OpenForReadingErrorText(tablePath).toStdString());
    }
    // The cells are opened before the description; if either open fails, nothing has been
    // converted yet.
    platform::FileWriter cells(cellFilePath);
    OpenForWriting(cells);
    platform::FileWriter description(descriptionPath);
    OpenForWriting(description);

    IODeviceStreamBuf tableBuffer(table);
    IODeviceStreamBuf cellBuffer(cells.Device());
    std::istream tableStream(&tableBuffer);
    std::ostream cellStream(&cellBuffer);
    std::uint64_t cellCount = 0;
    try {
        cellCount = ConvertGridTable(tableStream, cellStream, columnCount);
    } catch (const GridConversionError&) {
        if (tableBuffer.Failed()) {
            throw GridConversionError(ReadErrorText(table.errorString(), tablePath).toStdString());
        }
        cells.Fail();
        ThrowWriteError(cells);
    }
    // The buffer gives a failed read to the conversion as end of input, so the conversion can
    // return normally with a truncated count; this check catches that.
    if (tableBuffer.Failed()) {
        throw GridConversionError(ReadErrorText(table.errorString(), tablePath).toStdString());
    }
    // A short write only sets the flag and does not stop the conversion, so it is checked here as
    // well.
    if (cellBuffer.Failed()) {
        cells.Fail();
        ThrowWriteError(cells);
    }

    if (!description.Write(GridDescriptionText(descriptionTexts))) {
        ThrowWriteError(description);
    }
    // Both files are complete before either replaces its previous version, so the pair on disk
    // always belongs together.
    Complete(cells);
    Complete(description);
    // The cells are committed first; the description is committed only after the cell commit
    // succeeds.
    if (!cells.Commit()) {
        ThrowWriteError(cells);
    }
    if (!description.Commit()) {
        ThrowWriteError(description);
    }
    return cellCount;
}

}  // namespace converter

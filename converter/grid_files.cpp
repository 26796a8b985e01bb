#include "grid_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <istream>
#include <ostream>

#include "file_error_text.h"
#include "grid_conversion.h"
#include "grid_description.h"
#include "iodevice_streambuf.h"

namespace converter {

namespace {

void OpenForWriting(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly)) {
        throw GridConversionError(OpenForWritingErrorText(file.fileName()).toStdString());
    }
}

void Commit(QSaveFile& file) {
    if (!file.commit()) {
        throw GridConversionError(WriteErrorText(file, file.fileName()).toStdString());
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

    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw GridConversionError(OpenForReadingErrorText(tablePath).toStdString());
    }
    QSaveFile cells(cellFilePath);
    OpenForWriting(cells);
    QSaveFile description(descriptionPath);
    OpenForWriting(description);

    IODeviceStreamBuf tableBuffer(table);
    IODeviceStreamBuf cellBuffer(cells);
    std::istream tableStream(&tableBuffer);
    std::ostream cellStream(&cellBuffer);
    std::uint64_t cellCount = 0;
    try {
        cellCount = ConvertGridTable(tableStream, cellStream, columnCount);
    } catch (const GridConversionError&) {
        if (tableBuffer.Failed()) {
            throw GridConversionError(ReadErrorText(table, tablePath).toStdString());
        }
        throw GridConversionError(WriteErrorText(cells, cellFilePath).toStdString());
    }
    if (tableBuffer.Failed()) {
        throw GridConversionError(ReadErrorText(table, tablePath).toStdString());
    }

    const QByteArray descriptionText = GridDescriptionText(descriptionTexts);
    if (description.write(descriptionText) != descriptionText.size()) {
        throw GridConversionError(WriteErrorText(description, descriptionPath).toStdString());
    }
    Commit(cells);
    Commit(description);
    return cellCount;
}

}  // namespace converter

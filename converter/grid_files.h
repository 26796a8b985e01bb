#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace converter {

// One conversion from files: the point table at `tablePath` becomes the cell file at
// `cellFilePath`, and `descriptionTexts` (the five edit texts) the description file beside it
// (DescriptionFilePath). Both outputs are written to temporary files and put in place only
// when everything has been written, so a failure leaves the previous files as they were.
// Returns the number of cells; throws GridConversionError with a message for the user.
std::uint64_t ConvertGridFiles(const QString& tablePath, const QString& cellFilePath,
                               std::int64_t columnCount, const QStringList& descriptionTexts);

}  // namespace converter

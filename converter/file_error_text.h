#pragma once

#include <QString>

namespace converter {

// Messages for files that cannot be used, in the short form the user knows from the system
// ("File not found"), followed by the file's path so it is clear which of the files failed.
QString OpenForReadingErrorText(const QString& path);
QString OpenForWritingErrorText(const QString& path);
// `reason` is the system's text for the failure ("File too large").
QString ReadErrorText(const QString& reason, const QString& path);
QString WriteErrorText(const QString& reason, const QString& path);

}  // namespace converter

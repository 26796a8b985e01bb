#pragma once

#include <QString>

namespace converter {

// Messages for files that cannot be used: a short reason ("File not found") followed by the
// file's path, so it is clear which of the files failed.
QString OpenForReadingErrorText(const QString& path);
QString OpenForWritingErrorText(const QString& path);
// `reason` is the file layer's short text for the failure ("File too large").
QString ReadErrorText(const QString& reason, const QString& path);
QString WriteErrorText(const QString& reason, const QString& path);

}  // namespace converter

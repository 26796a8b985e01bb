#pragma once

#include <QFileDevice>
#include <QString>

namespace converter {

// Messages for files that cannot be used, in the short form the user knows from the system
// ("File not found"), followed by the file's path so it is clear which of the files failed.
QString OpenForReadingErrorText(const QString& path);
QString OpenForWritingErrorText(const QString& path);
QString ReadErrorText(const QFileDevice& file, const QString& path);
QString WriteErrorText(const QFileDevice& file, const QString& path);

}  // namespace converter

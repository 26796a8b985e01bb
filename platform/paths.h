#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace platform {

// Inside the programs every path keeps its Windows form ("C:\dados\geo.shp"); these functions
// convert at the edge, through a drive table of letters and folders (settings Drives/<letter>).

// Folder of a drive letter: Drives/<letter> when set, otherwise $QUINTARA_HOME/drive_c for C and
// "/" for Z; "" for a letter that has no folder.
QString DriveFolder(QChar letter);

// The file on disk for a Windows path. Each component is matched without regard to case when
// the exact name does not exist (Windows semantics), so C:\dados\GEO.COR finds geo.cor. A path
// without a drive letter is taken relative to the current folder; "\x" lies on drive C. Returns
// "" when the drive has no folder.
QString ToNativePath(const QString& windowsPath);

// The Windows form of a native path, on the drive whose folder is the longest one containing it.
QString ToWindowsPath(const QString& nativePath);

// The path cut before the first "." of its file name (never of a folder), or the whole path
// when the file name has no ".": C:\dados.2014\mapa.tif gives C:\dados.2014\mapa.
QString PathBeforeFirstDot(const QString& path);

// The path up to and including the first "." of its file name ("C:\dados\mapa." for
// C:\dados\mapa.tif); the whole path followed by "." when the file name has none.
QString PathThroughFirstDot(const QString& path);

// Text after the last "\" (or "/"); the whole text when there is none.
QString FileNameOf(const QString& windowsPath);

// Text up to and including the last "\" (or "/"); "" when there is none.
QString FolderOf(const QString& windowsPath);

// The letter of a path on a drive that has no folder in the drive table ("Q:\x\o.txt" when Q is
// not mapped); nothing for every other path. Such a path is neither read nor written.
std::optional<QChar> UnmappedDrive(const QString& windowsPath);
// The message that refuses such a path, naming its letter.
QString UnmappedDriveMessage(const QString& windowsPath);

// True only for a regular file (or a link to one): a folder, a pipe or a device under a name we
// read is treated as missing, since reading it would block or never end.
bool FileExists(const QString& windowsPath);
bool FolderExists(const QString& windowsPath);

// Removes the file when it exists; true when a file was removed.
bool DeleteFileIfExists(const QString& windowsPath);

}  // namespace platform

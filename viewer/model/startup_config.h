#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "mapcontrol/geometry.h"

namespace viewer {

// Machines with less installed memory than this are refused at start-up.
inline constexpr quint64 kMinimumPhysicalMemory = 96ull * 1048576ull;
bool PhysicalMemoryIsEnough(quint64 bytes);
QString InsufficientMemoryMessage();

// "ruzerorav\conf.dat" on the boot drive; "" when the registry gives no drive letter.
QString ConfDatPath();
// The first line of conf.dat (the host of the database record pages), or nothing when the file
// is not there. Throws platform::TextFileError when it is there but cannot be read.
std::optional<QString> ReadVarentaHost();

// Map X values outside -180..180 mean the map is in metres, not degrees.
bool IsProjectedExtent(const mapcontrol::Rectangle& extent);

// The remote and export pictures of the program folder that start-up and the exit button remove.
QStringList WorkingPictureFiles();
void DeleteWorkingPictures();

// A scratch database of an old version, removed at start-up when present.
inline constexpr char kObsoleteScratchDatabase[] = "C:\\TEMPORAY.DB";

}  // namespace viewer

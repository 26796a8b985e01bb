#pragma once

#include <atomic>

#include <QString>

#include "mapreaders/shapefile_geometry.h"

namespace mapreaders {

enum class PointFileRead {
    Read,     // `out` holds every record (or `stopped`)
    NotMine,  // anything but plain 2D points and empty records: read the file through shapelib
};

// Reads a .shp of plain 2D points straight into `out`, walking the .shx one record at a time
// beside it: the only arrays it fills are the layer's, where shapelib would first copy the whole
// record index (8 bytes a record, as much as half the coordinates themselves). It answers only
// for files whose every record shapelib reads as a point or as an empty record, with the same
// coordinates; any other record, type or header makes it NotMine, `out` then to be thrown away.
// `stop` is looked at every few thousand records.
PointFileRead ReadPointFile(const QString& nativePath, const std::atomic<bool>& stop,
                            ShapeRecords& out);

}  // namespace mapreaders

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "mapcontrol/feature_geometry.h"

namespace mapreaders {

// The geometry of every record of a .shp, record r as feature r, read through shapelib straight
// into the flat arrays: the arrays are sized from the .shx before the first record is read, and
// no OGR geometry is made but for polygons of several rings, which OGR sorts into polygons and
// holes (their order is OGR's, so the layer reads the same either way).
struct ShapeRecords {
    int shapeType = 0;  // 21 point, 22 line, 23 polygon, 25 multipoint
    mapcontrol::FeatureGeometry geometry;
    // False when the file is not one this reader answers for as OGR would (a damaged record,
    // records of another type than the file's, a type it does not read): read it through OGR.
    bool plain = false;
    bool stopped = false;
};

// Reads the records of the shapefile at `nativePath`; `stop` is looked at every few thousand
// records and ends the read early (`stopped`).
ShapeRecords ReadShapeRecords(const QString& nativePath, const std::atomic<bool>& stop);

// The shape type (as in ShapeRecords) that the .shp's header declares; 0 when the header cannot
// be read or declares a type this reader does not read.
int ShapeTypeInHeader(const QString& nativePath);

// Lays the geometry out as one point per feature and sizes its arrays for `records` features, to
// be filled record by record. Once `stop` is set the arrays are sized but not mapped in ahead.
void SizeForSinglePoints(mapcontrol::FeatureGeometry& g, size_t records,
                         const std::atomic<bool>& stop);

// Keeps only the features at the given record numbers (ascending), in their order.
void KeepRecords(mapcontrol::FeatureGeometry& g, const std::vector<qint64>& records);

}  // namespace mapreaders

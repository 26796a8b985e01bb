#pragma once

// Small shapefiles written through OGR, for tests that need a theme of their own.

#include <ogr_core.h>

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

struct ShapeField {
    std::string name;
    OGRFieldType type = OFTString;
    int width = 0;
    int precision = 0;
};

struct ShapeFeature {
    std::string wkt;                                 // empty: no geometry
    std::vector<std::optional<std::string>> values;  // in field order; nullopt: NULL
};

// Writes `path` (a native .shp path; its folder is made when missing) with the given fields and
// features in FID order. `encoding` is the DBF encoding OGR writes (nullptr: OGR's default).
// False, with nothing promised about the files, when OGR refuses any step.
bool WriteShapefile(const QString& path, OGRwkbGeometryType type,
                    const std::vector<ShapeField>& fields,
                    const std::vector<ShapeFeature>& features, const char* encoding = nullptr);

// WKT of a point, a line through `points`, or a polygon whose one ring is `points` (closed here),
// with every digit of the coordinates kept.
using XY = std::pair<double, double>;
std::string PointWkt(double x, double y);
std::string LineWkt(const std::vector<XY>& points);
std::string PolygonWkt(std::vector<XY> ring);

}  // namespace support

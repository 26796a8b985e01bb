#pragma once

// The search behind the query selection: the records of one shapefile theme that pass the
// expression, drawn in yellow, with their extent and, on request, their report.

#include <QString>
#include <QStringList>
#include <functional>

#include "mapcontrol/geometry.h"
#include "mapcontrol/symbol.h"
#include "viewer/model/query_report.h"

namespace mapcontrol {
class MapLayer;
}

namespace viewer {

// Yellow: polygons filled solid, lines dashed five pixels wide, points as circles.
mapcontrol::Symbol SelectionSymbol(int shapeType);

struct QuerySearchResult {
    int count = 0;            // matching records
    ResultExtent extent;      // of their shapes
    QStringList reportLines;  // "name : value" lines and separators, when asked for
};

using DrawShapeFunction =
    std::function<void(const mapcontrol::Shape& shape, const mapcontrol::Symbol& symbol)>;

// Runs the expression as the layer's attribute filter (an expression that does not parse finds
// nothing) and hands every match with a shape to `draw`.
QuerySearchResult SearchAndDrawSelection(const mapcontrol::MapLayer& layer,
                                         const QString& expression, bool withReport,
                                         const DrawShapeFunction& draw);

// The path of a shapefile theme (it holds ".SHP" or ".shp").
bool IsShapefileThemeItem(const QString& themePath);

}  // namespace viewer

/*
 * Finds the records of a shapefile layer that pass an attribute expression and walks them once.
 * Each record with a shape goes to the caller's draw function with the selection symbol, and its
 * extent is added to the result. When asked, its field values become report lines through
 * RecordReportLines. The field names are read once from the recordset before the walk.
 */
#include "viewer/model/query_search.h"

#include "mapcontrol/map_layer.h"
#include "mapcontrol/recordset.h"
#include "mapcontrol/shape_types.h"

namespace viewer {

namespace {

QStringList FieldNames(const mapcontrol::TableDesc& table) {
    QStringList names;
    for (int i = 0; i < table.FieldCount(); ++i) {
        names << table.FieldName(i);
    }
    return names;
}

}  // namespace

mapcontrol::Symbol SelectionSymbol(int shapeType) {
    mapcontrol::Symbol symbol;
    switch (shapeType) {
        // Every branch ends with the same colour; only type, style and, for lines, size differ,
        // and any shape type not listed is drawn as a marker.
        case mapcontrol::kPolygonShape:
            symbol.SetSymbolType(mapcontrol::Symbol::Fill);
            symbol.SetStyle(0);
            break;
        case mapcontrol::kLineShape:
            symbol.SetSymbolType(mapcontrol::Symbol::Line);
            symbol.SetStyle(1);
            symbol.SetSize(5);
            break;
        case mapcontrol::kPointShape:
        case mapcontrol::kMultiPointShape:
        default:
            symbol.SetSymbolType(mapcontrol::Symbol::Marker);
            symbol.SetStyle(0);
            break;
    }
    symbol.SetColor(mapcontrol::Bgr(255, 255, 0));
    return symbol;
}

QuerySearchResult SearchAndDrawSelection(const mapcontrol::MapLayer& layer,
                                         const QString& expression, bool withReport,
                                         const DrawShapeFunction& draw) {
    QuerySearchResult result;
    const mapcontrol::Symbol symbol = SelectionSymbol(layer.ShapeType());
    mapcontrol::Recordset records = layer.SearchExpression(expression);
    const mapcontrol::TableDesc table = records.TableDesc();
    const QStringList names = withReport ? FieldNames(table) : QStringList();
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        // Counted before the null check, so count includes records without a shape; those add
        // nothing to the drawing, the extent or the report.
        ++result.count;
        const int feature = records.CurrentFeature();
        const mapcontrol::Shape shape = layer.ShapeOf(feature);
        if (shape.IsNull()) {
            continue;
        }
        // An empty draw function still yields count, extent and report.
        if (draw) {
            draw(shape, symbol);
        }
        result.extent.Add(shape.extent());
        if (withReport) {
            QStringList values;
            values.reserve(names.size());
            for (int i = 0; i < names.size(); ++i) {
                // Values are fetched by column position 0..n-1 of the recordset's field list.
                values << layer.ValueAsString(feature, i);
            }
            result.reportLines << RecordReportLines(names, values);
        }
    }
    return result;
}

bool IsShapefileThemeItem(const QString& themePath) {
    // The text can hold the extension anywhere, and its letter case must match one of the two
    // forms exactly.
    return themePath.contains(QStringLiteral(".SHP")) || themePath.contains(QStringLiteral(".shp"));
}

}  // namespace viewer

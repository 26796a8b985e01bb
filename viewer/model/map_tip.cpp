/*
 * Looks up the value the map tip shows for one theme at a point, and sizes the tip's box. Polygons
 * are searched for those containing the point and points and lines by distance. The value is read
 * only when the field is named and the table has it.
 */
#include "viewer/model/map_tip.h"

#include "mapcontrol/map_layer.h"
#include "mapcontrol/recordset.h"
#include "mapcontrol/shape_types.h"

namespace viewer {

namespace {

// Passed to SearchShape as its search mode for polygon themes.
constexpr int kContainsPoint = 12;

bool TableHasField(mapcontrol::Recordset& records, const QString& field) {
    const mapcontrol::TableDesc table = records.TableDesc();
    for (int i = 0; i < table.FieldCount(); ++i) {
        // Field names are matched regardless of case.
        if (table.FieldName(i).compare(field, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString FeatureTipValue(const mapcontrol::MapLayer& layer, const mapcontrol::Point& point,
                        const QString& field, double distance) {
    mapcontrol::Recordset records;
    switch (layer.ShapeType()) {
        case mapcontrol::kPolygonShape:
            records = layer.SearchShape(point, kContainsPoint, QString());
            break;
        case mapcontrol::kPointShape:
        case mapcontrol::kLineShape:
            records = layer.SearchByDistance(point, distance, QString());
            break;
        default:
            return {};
    }
    if (field.isEmpty() || !TableHasField(records, field)) {
        return {};
    }
    QString value;
    // Every record found is read in turn, so the value of the last one is what is returned.
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        value = records.Fields().Item(field).ValueAsString();
    }
    return value;
}

int TipBoxWidth(const QString& value) {
    // "12.5" has 4 characters, so its box is 8 × 4 + 6 = 38 pixels wide.
    return 8 * static_cast<int>(value.size()) + 6;
}

}  // namespace viewer

/*
 * Walks a recordset from its first record and gathers what the identify windows need into one
 * IdentifyResult. Every record contributes its shape and its numbered lines. Only the first record
 * supplies shown lines, polygon area, media names and record-page fields. Media fields are taken
 * whether or not record pages are on.
 */
#include "viewer/attribfrm/identify_result.h"

#include "mapcontrol/recordset.h"
#include "mapcontrol/shape_types.h"
#include "platform/numbers.h"
#include "viewer/attribfrm/identify_fields.h"
#include "viewer/attribfrm/identify_records.h"
#include "viewer/state/identify.h"

namespace viewer {

namespace {

// The list grows across calls, so two photo fields both add to it. Field, first and cells hold the
// latest field's values, with cells capped at kIdentifyListCells.
void TakeMediaNames(IdentifiedMedia& media, const QString& value) {
    const MediaNames names = SplitMediaValue(value);
    media.named = true;
    media.field = names.field;
    media.first = names.first;
    if (!names.others.isEmpty()) {
        media.list << names.others;
        media.cells = names.others.mid(0, IdentifyState::kIdentifyListCells);
    }
}

// A photo, film or document field of the first record.
void TakeMediaField(IdentifyResult& result, const QString& name, const QString& value) {
    // An empty value neither names media nor clears what an earlier field set.
    if (value.isEmpty()) {
        return;
    }
    switch (MediaKindOfField(name)) {
        case MediaKind::Document:
            result.documentField = value;
            result.document = DocumentName(value);
            break;
        case MediaKind::Photo:
            TakeMediaNames(result.photos, value);
            break;
        case MediaKind::Film:
            TakeMediaNames(result.films, value);
            break;
        case MediaKind::None:
            break;
    }
}

}  // namespace

IdentifyResult IdentifyRecords(mapcontrol::Recordset& records, int shapeType, bool recordPagesOn,
                               RecordPageFields fields) {
    IdentifyResult result;
    records.MoveFirst();
    if (records.Eof()) {
        // An empty recordset leaves only the nothing-found line and no shapes, so Found() is
        // false.
        result.allLines << kNothingFoundLine;
    }
    for (int n = 1; !records.Eof(); ++n, records.MoveNext()) {
        const mapcontrol::Shape shape = records.Fields().Item(QStringLiteral("Shape")).ShapeValue();
        result.shapes.push_back(shape);
        if (n == 1 && shapeType == mapcontrol::kPolygonShape) {
            result.area = shape.area();
        }
        result.recordNumbers << platform::IntToStr(n);
        // Kinds are cleared for every record and read only from the first. They reach recordPage
        // only when exactly one record was found.
        fields.pointKind.clear();
        fields.polygonKind.clear();
        const mapcontrol::TableDesc table = records.TableDesc();
        for (int i = 0; i < table.FieldCount(); ++i) {
            const QString name = table.FieldName(i);
            const QString value = records.Fields().Item(i).ValueAsString();
            const QString line = RecordLine(name, value);
            if (n == 1) {
                if (!recordPagesOn) {
                    result.shownLines << line;
                } else if (ReadDatabaseField(shapeType, name, value, fields)) {
                    result.databaseInfoFound = true;
                }
                TakeMediaField(result, name, value);
            }
            // Every record, the first included, adds its lines to allLines; ListBox3 clicks read
            // them back by number.
            result.allLines << NumberedRecordLine(n, line);
        }
    }
    result.recordPage = fields;
    return result;
}

}  // namespace viewer

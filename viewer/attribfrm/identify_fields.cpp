/*
 * Maps one named attribute field of a record onto the record-page fields, and classifies and
 * splits photo, film and document values. ReadDatabaseField picks a name table by shape type: one
 * for points, one for polygons. Names match exactly and case-sensitively. A few names store a
 * value but return false, so they fill a field without counting as database information.
 */
#include "viewer/attribfrm/identify_fields.h"

#include "mapcontrol/shape_types.h"

namespace viewer {

namespace {

// A record-code field sets both the code and the point kind. Latitude goes to varentaRecordKey and
// longitude to featureEastOrFlag, and each of these counts as found.
bool ReadPointField(const QString& name, const QString& value, RecordPageFields& f) {
    auto recordCode = [&](const char* kind) {
        f.pointRecordCode = value;
        f.pointKind = QString::fromLatin1(kind);
        return true;
    };
    if (name == QLatin1String("N_LAB")) {
        return recordCode("GEOQUIMICA");
    }
    if (name == QLatin1String("CODIGO")) {
        return recordCode("GEOCRONOLOGIA");
    }
    if (name == QLatin1String("AFLORAMENT")) {
        return recordCode("AFLORAMENTOS");
    }
    if (name == QLatin1String("CODIGO_OBJ")) {
        return recordCode("RECMIN");
    }
    if (name == QLatin1String("LATITUDE") || name == QLatin1String("LAT")) {
        f.varentaRecordKey = value;
        return true;
    }
    if (name == QLatin1String("LONGITUDE") || name == QLatin1String("LONG") ||
        name == QLatin1String("LON")) {
        f.featureEastOrFlag = value;
        return true;
    }
    // ORIGEM stores the group code but still returns false, so on its own it marks nothing as
    // found.
    if (name == QLatin1String("ORIGEM")) {
        f.varentaGroupCode = value;
    }
    return false;
}

bool ReadPolygonField(const QString& name, const QString& value, RecordPageFields& f) {
    // Each key field also fixes the polygon kind and the flag: "S" for SIGLA_UNID and PROJETO, "N"
    // for INDICE.
    auto recordKey = [&](const char* kind, const char* flag) {
        f.varentaRecordKey = value;
        f.polygonKind = QString::fromLatin1(kind);
        f.featureEastOrFlag = QString::fromLatin1(flag);
        return true;
    };
    if (name == QLatin1String("SIGLA_UNID")) {
        return recordKey("GEOLOGIA", "S");
    }
    if (name == QLatin1String("PROJETO")) {
        return recordKey("PROJETO", "S");
    }
    if (name == QLatin1String("INDICE")) {
        return recordKey("INDICE", "N");
    }
    // GRUPO and VARENTA store values but return false. Fields arrive in table order, so a later
    // VARENTA overwrites the flag a key field set, and a later key field overwrites VARENTA's
    // value.
    if (name == QLatin1String("GRUPO")) {
        f.varentaGroupCode = value;
    } else if (name == QLatin1String("VARENTA")) {
        f.featureEastOrFlag = value;
    }
    return false;
}

}  // namespace

bool ReadDatabaseField(int shapeType, const QString& fieldName, const QString& valueText,
                       RecordPageFields& fields) {
    if (shapeType == mapcontrol::kPointShape) {
        return ReadPointField(fieldName, valueText, fields);
    }
    if (shapeType == mapcontrol::kPolygonShape) {
        return ReadPolygonField(fieldName, valueText, fields);
    }
    // Any other shape type reads nothing and returns false.
    return false;
}

MediaKind MediaKindOfField(const QString& fieldName) {
    // Only the all-upper and all-lower spellings match; "Foto" gives MediaKind::None.
    if (fieldName == QLatin1String("FOTO") || fieldName == QLatin1String("foto")) {
        return MediaKind::Photo;
    }
    if (fieldName == QLatin1String("FILME") || fieldName == QLatin1String("filme")) {
        return MediaKind::Film;
    }
    if (fieldName == QLatin1String("DOCUMENTO") || fieldName == QLatin1String("documento")) {
        return MediaKind::Document;
    }
    return MediaKind::None;
}

MediaNames SplitMediaValue(const QString& value) {
    // Without a ";" the single name is both first and field, and the list stays empty.
    if (!value.contains(QLatin1Char(';'))) {
        return {value, {}, value};
    }
    QStringList names = value.split(QLatin1Char(';'));
    // Only one trailing empty name is dropped. "a;b;" splits into "a", "b", "" and gives first
    // "a", others {"a","b"}, field "b". A lone ";" leaves one empty name, so first and field are
    // empty.
    if (names.size() > 1 && names.last().isEmpty()) {
        names.removeLast();
    }
    return {names.first(), names, names.last()};
}

QString DocumentName(const QString& value) {
    const int semicolon = value.indexOf(QLatin1Char(';'));
    // "x;y" gives "x"; a value without ";" is returned whole.
    return semicolon < 0 ? value : value.left(semicolon);
}

}  // namespace viewer

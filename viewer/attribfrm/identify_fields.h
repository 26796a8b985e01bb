#pragma once

// The fields of an identified record that the record pages of the geoscience database and the
// media viewer need: database fields by exact name, and the photo, film and document names.

#include <QString>
#include <QStringList>

#include "viewer/remote/record_pages.h"

namespace viewer {

// Takes one field of the first record into the record-page fields, by the theme's shape type
// (points and polygons have tables of their own; lines read none). Returns whether the field
// counts as database information (a record key, code or coordinate was found).
bool ReadDatabaseField(int shapeType, const QString& fieldName, const QString& valueText,
                       RecordPageFields& fields);

enum class MediaKind { None, Photo, Film, Document };

// "FOTO"/"foto", "FILME"/"filme", "DOCUMENTO"/"documento"; other spellings are plain fields.
MediaKind MediaKindOfField(const QString& fieldName);

// A photo or film value: one name, or names separated by ";".
struct MediaNames {
    QString first;       // the name the viewer opens first
    QStringList others;  // every name of a ";" list, in order (none for a single name)
    QString field;       // what the record's photo/film field keeps: the last name
};

// A trailing ";" adds no empty name.
MediaNames SplitMediaValue(const QString& value);

// A document value names one document: the text before its first ";".
QString DocumentName(const QString& value);

}  // namespace viewer

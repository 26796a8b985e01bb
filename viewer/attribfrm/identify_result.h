#pragma once

// What an identify press on a shapefile theme found, as one value: the lines the identify window
// shows, the shapes it flashes, the media the first record names, the area of a polygon and the
// record-page fields. Made without any window; the identify, media and area windows show it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "mapcontrol/geometry.h"
#include "viewer/remote/record_pages.h"

namespace mapcontrol {
class Recordset;
}

namespace viewer {

// The photos or the films of the first record.
struct IdentifiedMedia {
    bool named = false;  // the record has a value in such a field
    QString first;       // the name opened first (the media window's name box)
    QString field;       // what the record's field keeps: the last name of its list
    QStringList list;    // every name of the record's ";" lists, for the media window's list
    QStringList cells;   // the names of the last ";" list, as many as the identify list holds
};

struct IdentifyResult {
    QStringList recordNumbers;  // one entry per record: "1", "2", ...
    QStringList allLines;       // every line of every record, numbered ("n,line")
    QStringList shownLines;     // the lines of the first record (none while record pages are on)
    std::vector<mapcontrol::Shape> shapes;  // shape of record n at n - 1
    std::optional<double> area;             // the first record's area, for a polygon theme
    IdentifiedMedia photos;
    IdentifiedMedia films;
    QString document;       // the document name of the first record
    QString documentField;  // the document field's whole value
    RecordPageFields recordPage;
    bool databaseInfoFound = false;

    bool Found() const { return !shapes.empty(); }
};

// The records found at a press on a theme of `shapeType`, from the first. With record pages on,
// the first record's fields go to the record-page fields instead of the shown lines. `fields` are
// the record-page fields before the press; a record's kinds belong to it, so after several
// records none is left.
IdentifyResult IdentifyRecords(mapcontrol::Recordset& records, int shapeType, bool recordPagesOn,
                               RecordPageFields fields);

}  // namespace viewer

#pragma once

// Addresses of the record pages of the geoscience database, built from the fields that the
// identify tool and the identify window keep for the feature identified last.

#include <QString>
#include <QStringList>
#include <QUrl>

struct IdentifyState;

namespace viewer {

// The identified feature as the record pages read it; IdentifyState keeps the same values under
// the names PointKind, PolygonKind, PointRecordCode, VarentaRecordKey, VarentaGroupCode,
// FeatureEastOrFlag and FeatureShapeType.
struct RecordPageFields {
    int shapeType = 0;
    QString pointKind;
    QString polygonKind;
    QString pointRecordCode;
    QString varentaRecordKey;  // latitude text of a point; symbol, project or map of a polygon
    QString varentaGroupCode;
    QString featureEastOrFlag;  // longitude text of a point; "S" or "N" of a polygon

    bool operator==(const RecordPageFields&) const = default;
};

RecordPageFields RecordPageFieldsOf(const IdentifyState& identify);
// Writes the fields back, all but the shape type.
void SetRecordPageFields(IdentifyState& identify, const RecordPageFields& fields);

// Outcrops were named both "AFLORAMENTO" and "AFLORAMENTOS"; either reaches the outcrop pages.
bool IsOutcropKind(const QString& kind);

// The field values as they go into an address: percent-encoded, so that "&", "?", "#" or a
// blank in a value stay part of that value.
QString EncodedFieldValue(const QString& value);

// The page of the public record tables that the record-page window opens for the feature;
// empty when its shape type and kind have none (a line, an unknown kind, an index sheet whose
// flag is not "S"). The address keeps its backslashes ("http:\\host\pls\...").
QString RecordPageAddress(const RecordPageFields& fields, const QString& host);

// The record page that the identify window's "Busca Varenta" asks for; empty likewise.
QString VarentaPageAddress(const RecordPageFields& fields, const QString& host);

// "Busca Varenta": takes the record-page fields from the lines of the shown record (field name,
// " : ", value). Each line runs through the tests in order, each test on the text left by the
// previous one; a match keeps the text after the first ":" (blank included) as the record key.
void ReadVarentaLines(const QStringList& lines, RecordPageFields& fields);

// An address as a browser takes it: "http:\\" and the backslashes of the path (everything
// before the first "?") become slashes. Already encoded values pass unchanged.
QUrl NavigableUrl(const QString& address);

// Whether the built-in browser may open an address given from outside (a server, a file, the
// user): http and https with a host, nothing else.
bool IsWebAddress(const QUrl& url);

// "Endereço não permitido (só http e https): <address>", the address cut to a readable length.
QString RefusedAddressMessage(const QUrl& url);
// "<address> redirecionou para um endereço não permitido (só http e https)".
QString RefusedRedirectMessage(const QUrl& from);

}  // namespace viewer

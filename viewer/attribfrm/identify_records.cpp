/*
 * Builds and reads back the identify window's text lines. The hidden list prefixes each line with
 * its record number and a comma, so LinesOfRecord can filter one record out again.
 */
#include "viewer/attribfrm/identify_records.h"

#include "platform/numbers.h"

namespace viewer {

double SearchTolerance(const mapcontrol::Rectangle& extent) {
    // A 1500-unit-wide extent gives a tolerance of 10.
    return extent.Width() / 150.0;
}

QString RecordLine(const QString& fieldName, const QString& valueText) {
    return fieldName + QStringLiteral(" : ") + valueText;
}

QString NumberedRecordLine(int recordNumber, const QString& line) {
    return platform::IntToStr(recordNumber) + QLatin1Char(',') + line;
}

QStringList LinesOfRecord(const QStringList& numberedLines, int recordNumber) {
    QStringList lines;
    for (const QString& numbered : numberedLines) {
        const int comma = numbered.indexOf(QLatin1Char(','));
        if (comma < 0) {
            continue;  // not a record line (the "nothing found" text)
        }
        // Only the first comma splits, so commas in a value survive: "2,NOME : a,b" gives "NOME :
        // a,b" for record 2.
        if (platform::ParseNumber(numbered.left(comma)) == recordNumber) {
            lines << numbered.mid(comma + 1);
        }
    }
    return lines;
}

}  // namespace viewer

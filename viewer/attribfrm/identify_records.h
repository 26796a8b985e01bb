#pragma once

// The texts of the identify window's lists, and how far from a press the identify looks for
// points and lines.

#include <QString>
#include <QStringList>

#include "mapcontrol/geometry.h"

namespace viewer {

// Points and lines within 1/150 of the visible map width of the press are found.
double SearchTolerance(const mapcontrol::Rectangle& extent);

// A line of a record: the field's name, " : " and its value text.
QString RecordLine(const QString& fieldName, const QString& valueText);

// A line of the hidden list of all records: the record number (from 1), "," and the line.
QString NumberedRecordLine(int recordNumber, const QString& line);

// The lines of record n among the numbered lines, in their order, without number and ",".
QStringList LinesOfRecord(const QStringList& numberedLines, int recordNumber);

// What the hidden list holds after a press that found nothing.
inline const QString kNothingFoundLine = QStringLiteral("Selecione algum layer e tente outra vez");

}  // namespace viewer

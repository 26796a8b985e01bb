#pragma once

// The texts that a query produces: the report of the matching records, the ";"-separated table
// made from a report, the extent of the matches as the main window keeps it, and the address of
// the map server's search page.

#include <QString>
#include <QStringList>
#include <optional>

#include "mapcontrol/geometry.h"

namespace viewer {

// The line that closes each record of a report: 85 "-".
QString ReportSeparatorLine();

// One record of a report: "name : value" per field, in table order, then the separator line.
// `names` and `values` have the same length.
QStringList RecordReportLines(const QStringList& names, const QStringList& values);

// The ";"-separated table of a report. The first line joins the field names (each the text of a
// line before its first ":", trailing blank kept) of the lines before the first separator; then
// every line with a ":" adds its text after the first ":" (leading blank kept) to the current
// row, and every line without one ends the row.
QStringList QueryAscTableLines(const QStringList& reportLines);

// The running extent of a search's matches: empty until the first match, then the smallest
// rectangle holding every match so far.
class ResultExtent {
  public:
    void Add(const mapcontrol::Rectangle& bounds);
    bool IsEmpty() const { return empty_; }
    double XMin() const { return xMin_; }
    double XMax() const { return xMax_; }
    double YMin() const { return yMin_; }
    double YMax() const { return yMax_; }

  private:
    bool empty_ = true;
    double xMin_ = 0;
    double xMax_ = 0;
    double yMin_ = 0;
    double yMax_ = 0;
};

// Half the side of the box that a single point (or a row of points on one vertical or
// horizontal line) is given, so that zooming to it shows something: 0.2. A line theme's result
// that is one straight vertical or horizontal line gets the same margin: a box of no width or
// no height cannot be zoomed to.
inline constexpr double kPointResultMargin = 0.2;

// The four lines that the main window keeps for a result: minimum X, maximum X, minimum Y,
// maximum Y in the scientific number form. A side of no width is widened by the margin on
// each side. No lines for an empty extent.
QStringList ResultExtentLines(const ResultExtent& extent);

// The rectangle of those four lines as the number parser reads them back; none when there are
// fewer than four.
std::optional<mapcontrol::Rectangle> ResultRectangle(const QStringList& lines);

// The map server's search page for a box (top, left, bottom, right, each 9 decimals wide 12,
// leading blanks kept): server + "/pls/publico/varenta.consultas.cons_modulo?...", the server
// given as its address ("http://host").
QString SearchPageAddress(const QString& server, const mapcontrol::Rectangle& box);

}  // namespace viewer

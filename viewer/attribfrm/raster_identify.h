#pragma once

// The value of a raster cell under a press, read from the two files that the converter writes
// beside a TIF image: the grid description (rows, columns, lower-left latitude and longitude,
// cell size, one per line) and the cell file ("row,column,value" per line, row 0 at the top).

#include <QString>
#include <QStringList>
#include <optional>

#include "mapcontrol/geometry.h"

namespace viewer {

struct GridFileNames {
    QString cellFile;         // mapa.txt
    QString descriptionFile;  // mapa.conf
};

// Both names come from the image's path cut at the first "." of its file name, as the
// converter names them (C:\dados\mapa.tif: C:\dados\mapa.txt and C:\dados\mapa.conf).
GridFileNames GridFileNamesOf(const QString& imagePath);

// What a press on a TIF image says when the converter's files are not beside it yet: which of
// them are missing and where they belong. Empty when both exist.
QString MissingGridFilesMessage(const QString& imagePath, const GridFileNames& files,
                                bool descriptionExists, bool cellFileExists);

struct GridDescription {
    long long rows = 0;
    long long columns = 0;  // announced; the cell lookup does not depend on it
    double lowerLeftY = 0;  // latitude of the grid's lower-left corner
    double lowerLeftX = 0;  // longitude
    double cellSize = 0;
};

// Nothing when the description has fewer than five lines, a cell size of 0, or a number that is
// not finite or (for the row count) not a whole number of the grids' range: no cell can be told
// then. A column count that is not one is taken as unknown (0).
std::optional<GridDescription> ParseGridDescription(const QStringList& lines);

struct GridCell {
    long long row = 0;
    long long column = 0;
    bool operator==(const GridCell&) const = default;
};

// The cell under a map point; a point exactly on a grid line goes to the neighbour that rounding
// halves to even gives. Nothing for a point so far from the grid (or not finite) that its row
// or column lies beyond the grids' range: such a press shows nothing, as any press outside does.
std::optional<GridCell> CellAt(const GridDescription& grid, const mapcontrol::Point& point);

// The value text of one cell-file line when the line names the cell; nothing otherwise (other
// cells, and lines without two commas).
std::optional<QString> CellLineValue(const QString& line, const GridCell& cell);

// Reads the whole cell file (Windows form path) and returns the value text of the last line
// naming the cell (row and column read by platform::ParseNumber); nothing when no line
// does. Throws platform::TextFileError when the file cannot be read. GridCellFiles answers the
// same from an index kept between presses.
std::optional<QString> FindCellValue(const QString& cellFile, const GridCell& cell);

// The identify window's lines for a found cell.
QStringList CellPositionLines(const GridCell& cell);  // "Linha=<row>", "Coluna=<column>"
QString CellValueLine(const QString& valueText);      // "Atributo= <value>"

}  // namespace viewer

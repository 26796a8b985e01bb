/*
 * Finds the raster cell under a map point and reads that cell's value from a text file of cell
 * lines. GridFileNamesOf gives the two files beside an image, ParseGridDescription reads the row
 * count, lower-left corner and cell size from the description's lines, CellAt turns a point into a
 * row and column, and FindCellValue scans "row,column,value" lines for that cell. The last two
 * functions format the lines shown for the result.
 */
#include "viewer/simplefrm/raster_identify.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace viewer {

GridFileNames GridFileNamesOf(const QString& imagePath) {
    const QString stem = platform::PathBeforeFirstDot(imagePath);
    return {stem + QStringLiteral(".txt"), stem + QStringLiteral(".conf")};
}

std::optional<GridDescription> ParseGridDescription(const QStringList& lines) {
    if (lines.size() < 5) {
        return std::nullopt;
    }
    // A row count beyond what a double holds exactly (or no number at all) describes no grid
    // a press could fall in; converting it to an integer would not even be defined.
    constexpr double kLargestRowCount = 9007199254740992.0;  // 2^53
    const double rows = platform::Int(platform::ParseNumber(lines[0]));
    if (!(std::fabs(rows) <= kLargestRowCount)) {
        return std::nullopt;
    }
    GridDescription grid;
    grid.rows = static_cast<long long>(rows);
    grid.lowerLeftY = platform::ParseNumber(lines[2]);
    grid.lowerLeftX = platform::ParseNumber(lines[3]);
    grid.cellSize = platform::ParseNumber(lines[4]);
    // A zero cell size is refused because CellAt divides by it.
    if (grid.cellSize == 0) {
        return std::nullopt;
    }
    return grid;
}

GridCell CellAt(const GridDescription& grid, const mapcontrol::Point& point) {
    const double s = grid.cellSize;
    GridCell cell;
    // Columns count from the left edge and rows from the top. With the corner at (0,0), size 10
    // and 100 rows, the point (25,5) gives column Round(2.5-0.5)=2 and row 100-Round(0.5+0.5)=99.
    cell.column = platform::Round((point.x - grid.lowerLeftX) / s - 0.5);
    cell.row = grid.rows - platform::Round((point.y - grid.lowerLeftY) / s + 0.5);
    return cell;
}

std::optional<QString> CellLineValue(const QString& line, const GridCell& cell) {
    // A line needs at least two commas; everything after the second one, further commas included,
    // is the value.
    const int first = line.indexOf(QLatin1Char(','));
    if (first < 0) {
        return std::nullopt;
    }
    const int second = line.indexOf(QLatin1Char(','), first + 1);
    if (second < 0) {
        return std::nullopt;
    }
    if (platform::ParseNumber(line.left(first)) == static_cast<double>(cell.row) &&
        platform::ParseNumber(line.mid(first + 1, second - first - 1)) ==
            static_cast<double>(cell.column)) {
        return line.mid(second + 1);
    }
    return std::nullopt;
}

std::optional<QString> FindCellValue(const QString& cellFile, const GridCell& cell) {
    platform::TextReader reader(cellFile);
    std::optional<QString> value;
    // The last matching line wins, so the scan goes on to the end.
    while (!reader.AtEnd()) {
        if (auto found = CellLineValue(reader.ReadLine(), cell)) {
            value = std::move(found);
        }
    }
    return value;
}

QStringList CellPositionLines(const GridCell& cell) {
    return {QStringLiteral("Linha=") + platform::IntToStr(cell.row),
            QStringLiteral("Coluna=") + platform::IntToStr(cell.column)};
}

QString CellValueLine(const QString& valueText) {
    return QStringLiteral("Atributo= ") + valueText;
}

}  // namespace viewer

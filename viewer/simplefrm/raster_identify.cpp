#include "viewer/simplefrm/raster_identify.h"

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
    GridDescription grid;
    grid.rows = static_cast<long long>(platform::Int(platform::ParseNumber(lines[0])));
    grid.lowerLeftY = platform::ParseNumber(lines[2]);
    grid.lowerLeftX = platform::ParseNumber(lines[3]);
    grid.cellSize = platform::ParseNumber(lines[4]);
    if (grid.cellSize == 0) {
        return std::nullopt;
    }
    return grid;
}

GridCell CellAt(const GridDescription& grid, const mapcontrol::Point& point) {
    const double s = grid.cellSize;
    GridCell cell;
    cell.column = platform::Round((point.x - grid.lowerLeftX) / s - 0.5);
    cell.row = grid.rows - platform::Round((point.y - grid.lowerLeftY) / s + 0.5);
    return cell;
}

std::optional<QString> FindCellValue(const QString& cellFile, const GridCell& cell) {
    platform::TextReader reader(cellFile);
    std::optional<QString> value;
    while (!reader.AtEnd()) {
        const QString line = reader.ReadLine();
        const int first = line.indexOf(QLatin1Char(','));
        if (first < 0) {
            continue;
        }
        const int second = line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0) {
            continue;
        }
        // The last matching line wins, so the scan goes on to the end.
        if (platform::ParseNumber(line.left(first)) == static_cast<double>(cell.row) &&
            platform::ParseNumber(line.mid(first + 1, second - first - 1)) ==
                static_cast<double>(cell.column)) {
            value = line.mid(second + 1);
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

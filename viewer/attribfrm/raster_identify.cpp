/*
 * Reads a raster identify's side files. It derives their names from the image path, parses the
 * grid description and turns a map point into a row and column. It then finds that cell's value
 * line in the cell file. Rows count down from the top, so a point's row is the row count minus its
 * rows above the lower-left corner. The cell file is scanned to its end, then reopened at the
 * offset of the last matching line.
 */
#include "viewer/attribfrm/raster_identify.h"

#include <cmath>
#include <cstdint>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/windows1252.h"
#include "viewer/attribfrm/cell_file_scan.h"

namespace viewer {

GridFileNames GridFileNamesOf(const QString& imagePath) {
    const QString stem = platform::PathBeforeFirstDot(imagePath);
    return {stem + QStringLiteral(".txt"), stem + QStringLiteral(".conf")};
}

QString MissingGridFilesMessage(const QString& imagePath, const GridFileNames& files,
                                bool descriptionExists, bool cellFileExists) {
    QStringList missing;
    if (!descriptionExists) {
        missing << files.descriptionFile;
    }
    if (!cellFileExists) {
        missing << files.cellFile;
    }
    // An empty message means both files exist.
    if (missing.isEmpty()) {
        return {};
    }
    const QString which =
        missing.size() == 1
            ? QStringLiteral("falta o arquivo %1").arg(missing[0])
            : QStringLiteral("faltam os arquivos %1 e %2").arg(missing[0], missing[1]);
    return QStringLiteral(
               "Não há valores de células para a imagem %1: %2, que o conversor de "
               "tabelas (converte) grava ao lado da imagem.")
        .arg(imagePath, which);
}

namespace {

// A whole number within the grids' range, or nothing.
std::optional<long long> WholeCount(double number) {
    const double whole = platform::Int(number);
    // Out-of-range or non-finite numbers give nothing instead of a count that could overflow
    // later.
    if (!std::isfinite(whole) || std::abs(whole) > static_cast<double>(kMaxCellIndex)) {
        return std::nullopt;
    }
    return static_cast<long long>(whole);
}

}  // namespace

std::optional<GridDescription> ParseGridDescription(const QStringList& lines) {
    // Five lines are required, in order: rows, columns, lower-left Y, lower-left X and cell size.
    if (lines.size() < 5) {
        return std::nullopt;
    }
    GridDescription grid;
    const std::optional<long long> rows = WholeCount(platform::ParseNumber(lines[0]));
    // A bad column count becomes 0 instead of failing the parse, unlike the row count.
    grid.columns = WholeCount(platform::ParseNumber(lines[1])).value_or(0);
    grid.lowerLeftY = platform::ParseNumber(lines[2]);
    grid.lowerLeftX = platform::ParseNumber(lines[3]);
    grid.cellSize = platform::ParseNumber(lines[4]);
    // A zero or non-finite cell size is refused because CellAt divides by it.
    if (!rows || !std::isfinite(grid.lowerLeftY) || !std::isfinite(grid.lowerLeftX) ||
        !std::isfinite(grid.cellSize) || grid.cellSize == 0) {
        return std::nullopt;
    }
    grid.rows = *rows;
    return grid;
}

std::optional<GridCell> CellAt(const GridDescription& grid, const mapcontrol::Point& point) {
    const double s = grid.cellSize;
    // Half-cell offsets are applied before rounding. With lower-left (0,0), size 10 and 100 rows,
    // point (25,35) gives columns 2.0 and rowsUp 4.0, so row 96, column 2.
    const double columns = (point.x - grid.lowerLeftX) / s - 0.5;
    const double rowsUp = (point.y - grid.lowerLeftY) / s + 0.5;
    // Checked before any conversion to an integer; within this range the arithmetic below
    // cannot overflow.
    constexpr double kLimit = 4.0 * static_cast<double>(kMaxCellIndex);
    // The negated comparisons also reject a NaN from a non-finite point.
    if (!(std::abs(columns) <= kLimit) || !(std::abs(rowsUp) <= kLimit)) {
        return std::nullopt;
    }
    return GridCell{grid.rows - platform::Round(rowsUp), platform::Round(columns)};
}

std::optional<QString> CellLineValue(const QString& line, const GridCell& cell) {
    // The same reading of a line as the file's, on the line's bytes in the file's code page.
    const QByteArray bytes = platform::ToWindows1252(line);
    std::optional<int64_t> found;
    const char* next = nullptr;
    auto take = [&](long long row, long long column, int64_t offset) {
        if (row == cell.row && column == cell.column) {
            found = offset;
        }
        return true;
    };
    detail::TakeLine(bytes.constData(), bytes.constData() + bytes.size(), true, 0, take, next);
    if (!found) {
        return std::nullopt;
    }
    // The found offset counts bytes of the converted line, so the value is cut from those bytes
    // before decoding back.
    return platform::FromWindows1252(bytes.mid(static_cast<qsizetype>(*found)));
}

std::optional<QString> FindCellValue(const QString& cellFile, const GridCell& cell) {
    // The last matching line wins, so the scan goes on to the end.
    std::optional<int64_t> found;
    ScanCellFile(cellFile, [&](long long row, long long column, int64_t offset) {
        if (row == cell.row && column == cell.column) {
            found = offset;
        }
        return true;
    });
    if (!found) {
        return std::nullopt;
    }
    // The file is opened a second time and read from the matched offset, so the whole matching
    // line is the value.
    platform::TextReader reader(cellFile);
    reader.Seek(*found);
    return reader.ReadLine();
}

QStringList CellPositionLines(const GridCell& cell) {
    return {QStringLiteral("Linha=") + platform::IntToStr(cell.row),
            QStringLiteral("Coluna=") + platform::IntToStr(cell.column)};
}

QString CellValueLine(const QString& valueText) {
    return QStringLiteral("Atributo= ") + valueText;
}

}  // namespace viewer

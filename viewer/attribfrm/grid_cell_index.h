#pragma once

// Where each cell's value stands in the converter's cell file ("row,column,value" per line), so
// that a press on a large grid does not read the whole file again. The file stays the truth: the
// index is built in one pass over its bytes with the rule of a read from the first line to the
// last (the last line naming a cell wins, rows and columns read by platform::ParseNumber),
// and it is built again as soon as the file's size or modification time changes.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "viewer/attribfrm/raster_identify.h"

namespace viewer {

// Rows and columns that the description file announces: the index keeps the cells inside them
// in a plain table and any others aside. 0 when unknown.
struct GridShape {
    long long rows = 0;
    long long columns = 0;
    bool operator==(const GridShape&) const = default;
};

class GridCellIndex final {
  public:
    // Reads the whole cell file (Windows form path) once, a large file in parts on several
    // threads (`threads`: at most that many, 0 = as many as the machine runs at once). Throws
    // platform::TextFileError when it cannot be read.
    GridCellIndex(const QString& cellFile, GridShape shape, int threads = 0);
    GridCellIndex(const GridCellIndex&) = delete;
    GridCellIndex& operator=(const GridCellIndex&) = delete;

    // The value text of the last line naming the cell, read from the file; nothing when no line
    // names it. Throws platform::TextFileError when the file cannot be read.
    std::optional<QString> ValueOf(const GridCell& cell) const;

  private:
    // No line names the cell: no value text starts at offset 0 (the line's two commas come first),
    // and later lines have larger offsets, so the last line is the largest offset.
    static constexpr uint32_t kNone = 0;
    struct CellHash {
        size_t operator()(const GridCell& c) const noexcept {
            return std::hash<long long>()(c.row * 1000003LL ^ c.column);
        }
    };

    // The cells kept aside by one part of the file, in the order their lines come.
    using Aside = std::unordered_map<GridCell, int64_t, CellHash>;

    static int PartsFor(int64_t size, int threads);
    void ReadInParts(int parts, int64_t size);
    bool Take(long long row, long long column, int64_t valueOffset, Aside& aside);
    std::optional<int64_t> OffsetOf(const GridCell& cell) const;

    QString file_;
    GridShape table_;  // the part kept in `values_`, row by row
    std::vector<uint32_t> values_;
    Aside others_;
    // A file too large or too irregular to index is read through on every press instead.
    bool readEveryTime_ = false;
};

// The index of the last cell file asked for, kept while the file's size and modification time
// stay the same (and it is the same file, not another one put in its place).
class GridCellFiles final {
  public:
    // As FindCellValue; throws platform::TextFileError when the file cannot be read.
    std::optional<QString> FindCellValue(const QString& cellFile, const GridCell& cell,
                                         GridShape shape);

  private:
    // The file on disk (the same Windows path may stand for another file once the drive table
    // changes) and what says that it was not written since.
    struct Stamp {
        QString file;
        long long device = 0;
        long long inode = 0;
        long long size = -1;
        long long modifiedSeconds = 0;
        long long modifiedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& cellFile);

    Stamp stamp_;
    GridShape shape_;
    std::unique_ptr<GridCellIndex> index_;
};

}  // namespace viewer

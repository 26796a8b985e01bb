#include "viewer/attribfrm/grid_cell_index.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/attribfrm/cell_file_scan.h"

namespace viewer {

namespace {

// Beyond this many cells outside the announced rows and columns the file is read through on
// every press rather than held in memory.
constexpr size_t kMaxCellsAside = 1 << 20;

std::optional<QString> ValueAt(const QString& cellFile, int64_t offset) {
    platform::TextReader reader(cellFile);
    reader.Seek(offset);
    return reader.ReadLine();
}

}  // namespace

GridCellIndex::GridCellIndex(const QString& cellFile, GridShape shape) : file_(cellFile) {
    // A table of the announced size costs four bytes a cell; a consistent file spends at least
    // five bytes on each ("0,0,\n"), so the table stays below the file's size.
    const QFileInfo info(platform::ToNativePath(cellFile));
    const double cells = static_cast<double>(shape.rows) * static_cast<double>(shape.columns);
    if (shape.rows > 0 && shape.columns > 0 && shape.rows <= kMaxCellIndex &&
        shape.columns <= kMaxCellIndex && cells * 4 <= static_cast<double>(info.size())) {
        table_ = shape;
        values_.assign(static_cast<size_t>(cells), kNone);
    }
    ScanCellFile(cellFile, [this](long long row, long long column, int64_t offset) {
        return Take(row, column, offset);
    });
    if (readEveryTime_) {
        values_ = {};
        others_ = {};
    }
}

bool GridCellIndex::Take(long long row, long long column, int64_t valueOffset) {
    if (row >= 0 && row < table_.rows && column >= 0 && column < table_.columns &&
        valueOffset < kNone) {
        values_[static_cast<size_t>(row * table_.columns + column)] =
            static_cast<uint32_t>(valueOffset);
        return true;
    }
    others_[GridCell{row, column}] = valueOffset;
    if (others_.size() > kMaxCellsAside) {
        readEveryTime_ = true;
        return false;
    }
    return true;
}

std::optional<int64_t> GridCellIndex::OffsetOf(const GridCell& cell) const {
    if (readEveryTime_) {
        std::optional<int64_t> found;
        ScanCellFile(file_, [&](long long row, long long column, int64_t offset) {
            if (row == cell.row && column == cell.column) {
                found = offset;
            }
            return true;
        });
        return found;
    }
    if (cell.row >= 0 && cell.row < table_.rows && cell.column >= 0 &&
        cell.column < table_.columns) {
        const uint32_t offset =
            values_[static_cast<size_t>(cell.row * table_.columns + cell.column)];
        if (offset != kNone) {
            return offset;
        }
        // A value that lies beyond 4 GiB into the file is kept aside.
    }
    const auto aside = others_.find(cell);
    if (aside == others_.end()) {
        return std::nullopt;
    }
    return aside->second;
}

std::optional<QString> GridCellIndex::ValueOf(const GridCell& cell) const {
    const std::optional<int64_t> offset = OffsetOf(cell);
    if (!offset) {
        return std::nullopt;
    }
    return ValueAt(file_, *offset);
}

GridCellFiles::Stamp GridCellFiles::StampOf(const QString& cellFile) {
    Stamp stamp;
    stamp.file = platform::ToNativePath(cellFile);
    struct stat status {};
    if (stamp.file.isEmpty() || ::stat(QFile::encodeName(stamp.file).constData(), &status) != 0) {
        return stamp;  // size -1: read (and fail) again
    }
    stamp.device = static_cast<long long>(status.st_dev);
    stamp.inode = static_cast<long long>(status.st_ino);
    stamp.size = static_cast<long long>(status.st_size);
    stamp.modifiedSeconds = static_cast<long long>(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<long long>(status.st_mtim.tv_nsec);
    return stamp;
}

std::optional<QString> GridCellFiles::FindCellValue(const QString& cellFile, const GridCell& cell,
                                                    GridShape shape) {
    // Taken before the file is read: a change while it is read shows at the next press.
    const Stamp stamp = StampOf(cellFile);
    if (!index_ || stamp_ != stamp || shape_ != shape || stamp.size < 0) {
        index_.reset();
        index_ = std::make_unique<GridCellIndex>(cellFile, shape);
        stamp_ = stamp;
        shape_ = shape;
    }
    return index_->ValueOf(cell);
}

}  // namespace viewer

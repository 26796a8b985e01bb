#include "viewer/attribfrm/grid_cell_index.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/attribfrm/cell_file_scan.h"

namespace viewer {

namespace {

// Beyond this many cells outside the announced rows and columns the file is read through on
// every press rather than held in memory.
constexpr size_t kMaxCellsAside = 1 << 20;

// The least of a large file that one thread reads when the index is built.
constexpr int64_t kBytesPerPart = 8 << 20;

std::optional<QString> ValueAt(const QString& cellFile, int64_t offset) {
    platform::TextReader reader(cellFile);
    reader.Seek(offset);
    return reader.ReadLine();
}

}  // namespace

GridCellIndex::GridCellIndex(const QString& cellFile, GridShape shape, int threads)
    : file_(cellFile) {
    // A table of the announced size costs four bytes a cell; a consistent file spends at least
    // five bytes on each ("0,0,\n"), so the table stays below the file's size.
    const QFileInfo info(platform::ToNativePath(cellFile));
    const double cells = static_cast<double>(shape.rows) * static_cast<double>(shape.columns);
    if (shape.rows > 0 && shape.columns > 0 && shape.rows <= kMaxCellIndex &&
        shape.columns <= kMaxCellIndex && cells * 4 <= static_cast<double>(info.size())) {
        table_ = shape;
        values_.assign(static_cast<size_t>(cells), kNone);
    }
    ReadInParts(PartsFor(info.size(), threads), info.size());
    if (readEveryTime_) {
        values_ = {};
        others_ = {};
    }
}

int GridCellIndex::PartsFor(int64_t size, int threads) {
    if (threads > 0) {
        return threads;  // asked for: as many parts, however small
    }
    // A thread is worth starting for some megabytes of lines, one for each core at most.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<int64_t>(size / kBytesPerPart, 1, cores));
}

void GridCellIndex::ReadInParts(int parts, int64_t size) {
    // Each part holds the lines that start in its bytes. Table cells take the largest offset
    // (the last line) whichever part finds it; the cells aside are merged in file order.
    std::vector<Aside> asides(static_cast<size_t>(parts));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(parts));
    std::atomic<bool> tooIrregular{false};
    const auto readPart = [&](int part) {
        const int64_t begin = size * part / parts;
        const int64_t end = part + 1 == parts ? INT64_MAX : size * (part + 1) / parts;
        Aside& aside = asides[static_cast<size_t>(part)];
        try {
            ScanCellFileRange(file_, begin, end,
                              [&](long long row, long long column, int64_t offset) {
                                  if (Take(row, column, offset, aside)) {
                                      return true;
                                  }
                                  tooIrregular = true;
                                  return false;
                              });
        } catch (...) {
            failures[static_cast<size_t>(part)] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int part = 1; part < parts; ++part) {
            helpers.emplace_back(readPart, part);
        }
        readPart(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    for (Aside& aside : asides) {
        if (others_.empty()) {
            others_ = std::move(aside);
            continue;
        }
        for (const auto& [cell, offset] : aside) {
            others_[cell] = offset;
        }
    }
    readEveryTime_ = tooIrregular || others_.size() > kMaxCellsAside;
}

bool GridCellIndex::Take(long long row, long long column, int64_t valueOffset, Aside& aside) {
    if (row >= 0 && row < table_.rows && column >= 0 && column < table_.columns &&
        valueOffset <= static_cast<int64_t>(UINT32_MAX)) {
        const auto offset = static_cast<uint32_t>(valueOffset);
        std::atomic_ref<uint32_t> slot(values_[static_cast<size_t>(row * table_.columns + column)]);
        uint32_t seen = slot.load(std::memory_order_relaxed);
        while (seen < offset &&
               !slot.compare_exchange_weak(seen, offset, std::memory_order_relaxed)) {
        }
        return true;
    }
    aside[GridCell{row, column}] = valueOffset;
    return aside.size() <= kMaxCellsAside;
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
    // Aside first: a cell there lies outside the table, or its last line lies beyond 4 GiB into
    // the file, after any line the table knows.
    const auto aside = others_.find(cell);
    if (aside != others_.end()) {
        return aside->second;
    }
    if (cell.row >= 0 && cell.row < table_.rows && cell.column >= 0 &&
        cell.column < table_.columns) {
        const uint32_t offset =
            values_[static_cast<size_t>(cell.row * table_.columns + cell.column)];
        if (offset != kNone) {
            return offset;
        }
    }
    return std::nullopt;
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

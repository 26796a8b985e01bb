#pragma once

// One pass over the bytes of the converter's cell file, as the identify tool reads it: line by
// line (CR LF, LF or CR), each line split at its first "," (row) and the next "," (column); the
// rest of the line is the cell's value text.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/text_file.h"

namespace viewer {

// Row or column text read as platform::ParseNumber reads it ("abc" gives 0, " 3" gives 3,
// "12.0" gives 12). Nothing for a text that gives no whole number of the grids' range, which no
// cell can be named by.
std::optional<long long> CellIndexText(const char* begin, const char* end);

// Largest row or column a cell can have: the largest whole number a double holds exactly (the
// row count of a description is read as one).
inline constexpr long long kMaxCellIndex = 9007199254740992;  // 2^53

namespace detail {

inline const char* LineBreak(const char* p, const char* end) {
    while (p != end && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

// Reads a row or column field from p: returns where it ends (its comma, or the line's break or
// `end` when the line has no further comma) and sets `value` when the field names a cell.
// Plain digits are read on the way; anything else goes through CellIndexText.
inline const char* IndexField(const char* p, const char* end, std::optional<long long>& value) {
    const char* const start = p;
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const digits = p;
    unsigned long long v = 0;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
        v = v * 10 + static_cast<unsigned char>(*p - '0');
        ++p;
    }
    if (p != end && *p == ',' && p - digits <= 16 &&
        v <= static_cast<unsigned long long>(kMaxCellIndex)) {
        value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
        return p;
    }
    while (p != end && *p != ',' && *p != '\n' && *p != '\r') {
        ++p;
    }
    value = p != end && *p == ',' ? CellIndexText(start, p) : std::nullopt;
    return p;
}

enum class Line { Taken, Incomplete, Stop };

// One line from p, which starts `offset` bytes into the file. When `endIsBreak`, `end` closes
// the line; otherwise a line that reaches `end` is incomplete. `next` is set to the start of the
// following line.
template <typename Take>
Line TakeLine(const char* p, const char* end, bool endIsBreak, int64_t offset, Take& take,
              const char*& next) {
    const char* const start = p;
    std::optional<long long> row;
    std::optional<long long> column;
    const char* stop = IndexField(p, end, row);
    if (stop != end && *stop == ',') {
        stop = IndexField(stop + 1, end, column);
        if (stop != end && *stop == ',') {
            const char* value = stop + 1;
            stop = LineBreak(value, end);
            if (stop == end && !endIsBreak) {
                return Line::Incomplete;
            }
            next = stop == end ? end : stop + 1;
            if (row && column && !take(*row, *column, offset + (value - start))) {
                return Line::Stop;
            }
            return Line::Taken;
        }
    }
    if (stop == end && !endIsBreak) {
        return Line::Incomplete;
    }
    // A line without two commas names no cell.
    stop = LineBreak(stop, end);
    next = stop == end ? end : stop + 1;
    return Line::Taken;
}

}  // namespace detail

// Calls take(row, column, valueOffset) for every line that starts at a byte in [begin, end) and
// names a cell, in file order, with the offset in the file of the line's value text; take returns
// false to stop. A line that starts in the range is read to its end. Throws
// platform::TextFileError when the file cannot be read.
template <typename Take>
void ScanCellFileRange(const QString& cellFile, int64_t begin, int64_t end, Take&& take) {
    platform::TextReader reader(cellFile);
    // From the byte before `begin`: the first line at `begin` or after it starts after a break.
    bool skipping = begin > 0;
    int64_t base = skipping ? begin - 1 : 0;  // offset of the chunk's first byte
    if (skipping) {
        reader.Seek(base);
    }
    QByteArray carry;  // the start of a line that goes on in the next chunk
    int64_t carryOffset = 0;
    const char* next = nullptr;
    for (QByteArray chunk = reader.ReadChunk(); !chunk.isEmpty(); chunk = reader.ReadChunk()) {
        const char* const start = chunk.constData();
        const char* const stop = start + chunk.size();
        const char* p = start;
        if (skipping) {
            p = detail::LineBreak(p, stop);
            if (p == stop) {
                base += chunk.size();
                continue;
            }
            ++p;
            skipping = false;
        }
        if (!carry.isEmpty()) {
            const char* lineEnd = detail::LineBreak(p, stop);
            carry.append(p, lineEnd - p);
            if (lineEnd == stop) {
                base += chunk.size();
                continue;
            }
            const char* const line = carry.constData();
            if (detail::TakeLine(line, line + carry.size(), true, carryOffset, take, next) ==
                detail::Line::Stop) {
                return;
            }
            carry.clear();
            p = lineEnd + 1;
        }
        while (p != stop) {
            const int64_t offset = base + (p - start);
            if (offset >= end) {
                return;
            }
            const detail::Line read = detail::TakeLine(p, stop, false, offset, take, next);
            if (read == detail::Line::Stop) {
                return;
            }
            if (read == detail::Line::Incomplete) {
                carry.append(p, stop - p);
                carryOffset = offset;
                break;
            }
            p = next;
        }
        base += chunk.size();
    }
    if (!carry.isEmpty()) {
        const char* const line = carry.constData();
        detail::TakeLine(line, line + carry.size(), true, carryOffset, take, next);
    }
}

// Every line of the file, as ScanCellFileRange.
template <typename Take>
void ScanCellFile(const QString& cellFile, Take&& take) {
    ScanCellFileRange(cellFile, 0, INT64_MAX, std::forward<Take>(take));
}

}  // namespace viewer

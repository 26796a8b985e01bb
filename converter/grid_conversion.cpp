#include "grid_conversion.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

namespace converter {

namespace {

// A block of bytes that is not cleared when it is made: a short table then touches only the
// memory it uses, and a long one pays nothing for clearing what the next read overwrites.
class Block {
  public:
    explicit Block(std::size_t size)
        : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }

    // Grows to `size` bytes, keeping the first `kept` ones.
    void Grow(std::size_t size, std::size_t kept) {
        auto bigger = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(bigger.get(), bytes_.get(), kept);
        bytes_ = std::move(bigger);
        size_ = size;
    }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

// The value of one data line: "<any char><identifier>;<integer>,<fraction>" gives
// "<integer>.<fraction>". The leading character is only dropped when the line holds a ";",
// and a field without "," is kept as it stands, so whole-number rasters keep "237".
struct CellValue {
    std::string_view integerPart;
    std::string_view fractionPart;
    bool hasPoint = false;
};

CellValue SplitDataLine(std::string_view line) {
    if (line.find(';') != std::string_view::npos) {
        line.remove_prefix(1);
        const auto semicolon = line.find(';');
        if (semicolon != std::string_view::npos) {
            line.remove_prefix(semicolon + 1);
        }
    }
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) {
        return {line, {}, false};
    }
    return {line.substr(0, comma), line.substr(comma + 1), true};
}

// Collects the cell file in one large block so the stream sees few, big writes.
class CellWriter {
  public:
    CellWriter(std::ostream& out, std::size_t blockSize) : out_(out), buffer_(blockSize) {}

    void Write(std::uint64_t row, std::uint64_t column, const CellValue& value) {
        constexpr std::size_t kNumbersAndSeparators = 2 * 20 + 5;
        const std::size_t needed =
            kNumbersAndSeparators + value.integerPart.size() + value.fractionPart.size();
        if (used_ + needed > buffer_.size()) {
            Flush();
            if (needed > buffer_.size()) {
                buffer_.Grow(needed, 0);
            }
        }
        char* p = buffer_.data() + used_;
        p = std::to_chars(p, p + 20, row).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 20, column).ptr;
        *p++ = ',';
        p = Append(p, value.integerPart);
        if (value.hasPoint) {
            *p++ = '.';
            p = Append(p, value.fractionPart);
        }
        *p++ = '\r';
        *p++ = '\n';
        used_ = static_cast<std::size_t>(p - buffer_.data());
    }

    void Flush() {
        if (used_ == 0) {
            return;
        }
        out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
        if (!out_) {
            throw GridConversionError("Write error");
        }
    }

  private:
    static char* Append(char* p, std::string_view text) {
        if (!text.empty()) {
            std::memcpy(p, text.data(), text.size());
        }
        return p + text.size();
    }

    std::ostream& out_;
    Block buffer_;
    std::size_t used_ = 0;
};

// Numbers the cells in input order: after `columns` cells the next one starts a new row.
class CellCounter {
  public:
    explicit CellCounter(std::uint64_t columns) : columns_(columns) {}

    void Next() {
        if (++column_ >= columns_) {
            column_ = 0;
            ++row_;
        }
    }
    std::uint64_t Row() const { return row_; }
    std::uint64_t Column() const { return column_; }

  private:
    std::uint64_t columns_;
    std::uint64_t row_ = 0;
    std::uint64_t column_ = static_cast<std::uint64_t>(-1);
};

// Splits a stream into lines ended by CR LF, LF or CR, reading blocks of a fixed size. A line
// that does not fit in a block grows the buffer to hold it.
class LineReader {
  public:
    LineReader(std::istream& in, std::size_t blockSize)
        : in_(in), buffer_(std::max<std::size_t>(blockSize, 1)) {}

    // Calls `onLine(std::string_view)` for every line, in order.
    template <typename OnLine>
    void ForEachLine(OnLine&& onLine) {
        std::size_t kept = 0;  // bytes of an unfinished line at the front of the buffer
        for (;;) {
            if (kept == buffer_.size()) {
                buffer_.Grow(buffer_.size() * 2, kept);
            }
            const std::size_t got = Read(buffer_.data() + kept, buffer_.size() - kept);
            const bool atEnd = got == 0;
            const char* begin = buffer_.data();
            const char* end = begin + kept + got;
            const char* p = begin;
            if (skipLineFeed_ && p < end) {
                // The CR that ended the previous line was the last byte of the previous block.
                if (*p == '\n') {
                    ++p;
                }
                skipLineFeed_ = false;
            }
            // Both searches run ahead of the line being cut, so each byte is scanned once per
            // kind of line end even when a file uses only one of them.
            const char* nextCr = Find(p, end, '\r');
            const char* nextLf = Find(p, end, '\n');
            for (;;) {
                if (nextCr < p) {
                    nextCr = Find(p, end, '\r');
                }
                if (nextLf < p) {
                    nextLf = Find(p, end, '\n');
                }
                const char* lineEnd = std::min(nextCr, nextLf);
                if (lineEnd == end) {
                    break;
                }
                onLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
                p = lineEnd + 1;
                if (*lineEnd == '\r') {
                    if (p < end) {
                        if (*p == '\n') {
                            ++p;
                        }
                    } else {
                        skipLineFeed_ = true;
                    }
                }
            }
            kept = static_cast<std::size_t>(end - p);
            if (atEnd) {
                if (kept > 0) {
                    onLine(std::string_view(p, kept));  // last line without a line end
                }
                return;
            }
            std::memmove(buffer_.data(), p, kept);
        }
    }

  private:
    static const char* Find(const char* p, const char* end, char c) {
        const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
        return hit ? static_cast<const char*>(hit) : end;
    }

    std::size_t Read(char* into, std::size_t size) {
        const std::streamsize got =
            in_.rdbuf() ? in_.rdbuf()->sgetn(into, static_cast<std::streamsize>(size)) : 0;
        if (got < 0) {
            throw GridConversionError("Read error");
        }
        return static_cast<std::size_t>(got);
    }

    std::istream& in_;
    Block buffer_;
    bool skipLineFeed_ = false;
};

}  // namespace

std::uint64_t ConvertGridTable(std::istream& in, std::ostream& out, std::int64_t columnCount,
                               std::size_t blockSize) {
    if (columnCount < 1) {
        throw std::invalid_argument("column count must be at least 1");
    }
    LineReader reader(in, blockSize);
    CellWriter writer(out, blockSize);
    CellCounter counter(static_cast<std::uint64_t>(columnCount));
    bool header = true;
    std::uint64_t cells = 0;
    reader.ForEachLine([&](std::string_view line) {
        if (header) {
            header = false;
            return;
        }
        counter.Next();
        writer.Write(counter.Row(), counter.Column(), SplitDataLine(line));
        ++cells;
    });
    writer.Flush();
    out.flush();
    if (!out) {
        throw GridConversionError("Write error");
    }
    return cells;
}

}  // namespace converter

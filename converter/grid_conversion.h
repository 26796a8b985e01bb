#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>

namespace converter {

// Raised when the table cannot be read or the cell file cannot be written; the text is meant
// for the user.
struct GridConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

// Turns a point table exported by a desktop GIS (a header line, then one point per grid cell,
// row by row from the top row and west to east) into the cell file: "row,column,value" per
// cell, CR LF line ends. Cells are numbered in input order, wrapping to the next row after
// `columnCount` cells. Input lines may end in CR LF, LF or CR. The input is read in blocks of
// `blockSize` bytes, so memory use depends on the longest line, never on the table's length.
// Returns the number of cells written. Throws std::invalid_argument for a column count below
// 1 and GridConversionError when reading or writing fails.
std::uint64_t ConvertGridTable(std::istream& in, std::ostream& out, std::int64_t columnCount,
                               std::size_t blockSize = kDefaultBlockSize);

}  // namespace converter

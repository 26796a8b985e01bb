#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace converter {

// The column count typed in the columns edit: a whole number of at least 1, blanks around it
// allowed. Anything else gives no value, and the conversion is refused before a file is
// written (a count of 0 would put every cell in a row of its own).
std::optional<std::int64_t> ParseColumnCount(const QString& text);

}  // namespace converter

/*
 * Trims the text, parses a long integer, and gives no value on failure or below 1.
 */
#include "column_count.h"

namespace converter {

std::optional<std::int64_t> ParseColumnCount(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 1) {
        return std::nullopt;
    }
    return value;
}

}  // namespace converter

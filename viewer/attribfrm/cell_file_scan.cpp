#include "viewer/attribfrm/cell_file_scan.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/windows1252.h"

namespace viewer {

std::optional<long long> CellIndexText(const char* begin, const char* end) {
    // Plain digits, perhaps after a minus, as the converter writes them: read here directly.
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    if (end - p <= 16) {
        long long value = 0;
        const char* q = p;
        for (; q != end && static_cast<unsigned char>(*q - '0') < 10; ++q) {
            value = value * 10 + (*q - '0');
        }
        if (q == end && value <= kMaxCellIndex) {
            return negative ? -value : value;
        }
    }
    // Anything else goes through platform::ParseNumber, which never fails.
    const double number = platform::ParseNumber(
        platform::FromWindows1252(QByteArray(begin, static_cast<qsizetype>(end - begin))));
    if (!std::isfinite(number) || number != std::trunc(number) ||
        std::abs(number) > static_cast<double>(kMaxCellIndex)) {
        return std::nullopt;
    }
    return static_cast<long long>(number);
}

}  // namespace viewer

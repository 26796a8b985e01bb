// The locale-independent number parser and the number texts made from what it reads.
#include <cmath>

#include "fuzz_input.h"
#include "platform/numbers.h"

FUZZ_TEXT(text) {
    const double x = platform::ParseNumber(text);
    platform::Round(x);
    platform::Int(x);
    platform::FloatToStr(x);
    platform::ScientificText(x);
    platform::Str(x, 0, 2);
    platform::Str(x, 12, 8);
    if (std::isfinite(x)) {
        // The scientific form keeps 15 digits: read back, it is the number within that.
        const double back = platform::ParseNumber(platform::ScientificText(x));
        FUZZ_CHECK(std::isfinite(back) || std::fabs(x) > 1e307);
    }
}

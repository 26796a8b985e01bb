/*
 * Turns the scale box and the chosen scale into a size factor, and bounds the metafile's size that
 * factor gives.
 */
#include "viewer/dialogs/metafile_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace viewer {

std::optional<double> MetafileScaleFactor(const QString& scaleBox, const QString& chosenScale) {
    const double scale = platform::ParseNumber(scaleBox);
    const double chosen = platform::ParseNumber(chosenScale);
    // A zero on either side would make the quotient zero or infinite, so either gives no factor.
    if (chosen == 0 || scale == 0) {
        return std::nullopt;
    }
    const double factor = scale / chosen;
    if (!std::isfinite(factor) || factor <= 0) {
        return std::nullopt;
    }
    return factor;
}

double CappedMetafileFactor(double factor, QSize mapSize) {
    // The larger side sets the cap, and the 1 keeps an empty size from dividing by zero. For
    // example, a map 2000 pixels wide allows at most 16384 / 2000 = 8.192.
    const int side = std::max({1, mapSize.width(), mapSize.height()});
    return std::min(factor, double(kMaxMetafileSide) / side);
}

QSize MetafileSize(double factor, QSize mapSize) {
    // Each side is rounded and kept at no less than 1 pixel.
    return {std::max(1, static_cast<int>(std::lround(mapSize.width() * factor))),
            std::max(1, static_cast<int>(std::lround(mapSize.height() * factor)))};
}

}  // namespace viewer

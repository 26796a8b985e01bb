/*
 * Works out the factor by which a metafile export is enlarged or reduced, from the scale box and a
 * chosen scale written with thousand groups. The factor can be capped so neither side passes
 * kMaxMetafileSide. MetafileSize rounds the scaled sides, and MetafileTooSmall tests them against
 * kMinMetafileSide.
 */
#include "viewer/model/metafile_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "platform/numbers.h"

namespace viewer {

double ChosenScaleDenominator(const QString& chosenScale) {
    // The pattern needs at least one "." followed by exactly three digits. "1.500.000,5" becomes
    // "1500000.5", while "1.5" does not match and is parsed as it stands.
    static const QRegularExpression grouped(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]{3})+)(?:,([0-9]+))?\\s*$"));
    const QRegularExpressionMatch match = grouped.match(chosenScale);
    if (!match.hasMatch()) {
        return platform::ParseNumber(chosenScale);
    }
    QString plain = match.captured(1).remove(QLatin1Char('.'));
    if (match.hasCaptured(2)) {
        plain += QLatin1Char('.') + match.captured(2);
    }
    return platform::ParseNumber(plain);
}

std::optional<double> MetafileScaleFactor(const QString& scaleBox, const QString& chosenScale) {
    const double scale = platform::ParseNumber(scaleBox);
    const double chosen = ChosenScaleDenominator(chosenScale);
    // A zero on either side gives no factor, so nothing is divided by zero.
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
    // Sides are taken as at least 1, so an empty map size does not divide by zero. For an 800 x
    // 600 map, a factor of 30 is capped at 16384 / 800 = 20.48.
    const int side = std::max({1, mapSize.width(), mapSize.height()});
    return std::min(factor, double(kMaxMetafileSide) / side);
}

QSize MetafileSize(double factor, QSize mapSize) {
    // Sides beyond what an int holds are shown as the largest one; they are never written.
    const auto side = [factor](int pixels) {
        const double scaled = std::min(pixels * factor, double(std::numeric_limits<int>::max()));
        // Sides are rounded to the nearest pixel and never go below 1.
        return std::max(1, static_cast<int>(std::lround(scaled)));
    };
    return {side(mapSize.width()), side(mapSize.height())};
}

bool MetafileTooSmall(double factor, QSize mapSize) {
    const QSize size = MetafileSize(factor, mapSize);
    // An 800 x 600 map at factor 0.02 gives 16 x 12, and the 12-pixel side makes it too small.
    return std::min(size.width(), size.height()) < kMinMetafileSide;
}

}  // namespace viewer

#pragma once

// The metafile export's scale: the factor between the map's scale and the chosen one, and the
// limit that keeps the metafile's size within reason.

#include <QSize>
#include <QString>
#include <optional>

namespace viewer {

// The largest side of a metafile, in pixels of the map (about 4.3 m at 96 dots per inch).
inline constexpr int kMaxMetafileSide = 16384;

// The scale box's number divided by the chosen scale's, both read with the locale-independent
// parser ("500.000" reads as 500). None when either reads as 0 or the quotient is no positive
// number.
std::optional<double> MetafileScaleFactor(const QString& scaleBox, const QString& chosenScale);

// The factor that keeps both sides of the map's size times it within kMaxMetafileSide.
double CappedMetafileFactor(double factor, QSize mapSize);

// The metafile's size in pixels for a factor.
QSize MetafileSize(double factor, QSize mapSize);

}  // namespace viewer

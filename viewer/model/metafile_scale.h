#pragma once

// The metafile export's scale: the factor between the map's scale and the chosen one, and the
// limit that keeps the metafile's size within reason.

#include <QSize>
#include <QString>
#include <optional>

namespace viewer {

// The largest side of a metafile, in pixels of the map (about 4.3 m at 96 dots per inch).
inline constexpr int kMaxMetafileSide = 16384;
// The smallest: a metafile with a shorter side shows nothing of the map.
inline constexpr int kMinMetafileSide = 16;

// A chosen scale's denominator. The scales are written with "." between groups of thousands
// and "," before decimals ("500.000" is 1:500000, "2.000.000" 1:2000000); any other text is read
// with the locale-independent parser ("250000", "4").
double ChosenScaleDenominator(const QString& chosenScale);

// The scale box's number (read with the locale-independent parser) divided by the chosen scale's
// denominator: a map at 1:566161 saved at "500.000" is drawn 1.13 times its size. None when
// either reads as 0 or the quotient is no positive number.
std::optional<double> MetafileScaleFactor(const QString& scaleBox, const QString& chosenScale);

// The factor that keeps both sides of the map's size times it within kMaxMetafileSide.
double CappedMetafileFactor(double factor, QSize mapSize);

// The metafile's size in pixels for a factor.
QSize MetafileSize(double factor, QSize mapSize);

// Whether a side of the metafile would be shorter than kMinMetafileSide.
bool MetafileTooSmall(double factor, QSize mapSize);

}  // namespace viewer

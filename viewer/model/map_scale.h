#pragma once

#include <optional>

#include <QFont>
#include <QString>

#include "mapcontrol/geometry.h"

namespace viewer {

// Screen and ground constants of the scale readings: a screen pixel is taken as 0.325 mm, and a
// degree of longitude as the arc of the 6378249.1 m equatorial radius.
inline constexpr long double kMetresPerPixel = 0.325L / 1000.0L;
inline constexpr long double kEquatorialRadius = 6378249.1L;
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kMetresPerDegree = kEquatorialRadius * kPi / 180.0L;

// The bar never shrinks below this, so it stays visible and can still be grabbed.
inline constexpr int kMinScaleBarWidth = 10;
inline constexpr int kScaleBarStep = 3;
// Passes of fitting the extent to a typed scale; each starts from what the map shows after the
// previous one, whose shape the map has fitted to its window.
inline constexpr int kScaleFitPasses = 4;

// Width on screen, in metres, of a control `pixels` wide.
double ScreenWidthMetres(int pixels);

// Scale denominator of a map `widthPixels` wide showing `extent`. Both sides beyond 180 means a
// projected extent in metres; otherwise the width is in degrees of longitude. A zero-width map
// leaves the ground width undivided.
double ScaleDenominator(const mapcontrol::Rectangle& extent, int widthPixels);

// "Escala 1 :" box text: width 10, 4 decimals.
QString ScaleDenominatorText(double scale);

// Ground length, in km, that a bar `barPixels` wide represents at `scale`.
double ScaleBarKilometres(int barPixels, double scale);
// Caption of the bar: the kilometres with width 10 and 4 decimals, then " Km".
QString ScaleBarCaption(int barPixels, double scale);
// Narrow bars get the smaller font so the caption still fits.
int ScaleBarFontSize(int barPixels);
// The caption's font made smaller, down to a legible least, until the caption fits `pixels`;
// a caption that still does not fit is cut at its end, never at its leading digits.
QFont ScaleBarCaptionFont(QFont font, const QString& caption, int pixels);
// Width after a press of "+" (`delta` +3) or "-" (`delta` -3).
int ScaleBarWidthAfterStep(int barPixels, int delta);

// The denominator typed in the scale box, when it is a usable scale: a number (leading and
// trailing blanks allowed) above zero. Anything else leaves the extent alone.
std::optional<double> TypedScale(const QString& text);

// One pass of fitting the extent to a typed scale: keeps the right and top sides, moves the left
// side so that the width on the ground is `scale` times the map's screen width, and raises the
// bottom by the change of the left side.
mapcontrol::Rectangle ExtentForScale(const mapcontrol::Rectangle& current, double scale,
                                     int widthPixels);

}  // namespace viewer

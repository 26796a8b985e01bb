/*
 * Converts between map extents and scale readings, taking a screen pixel as a fixed length in
 * metres and a degree of longitude as an arc of the equator. ScaleDenominator reads the scale from
 * the extent and the map's width. The scale-bar functions turn a bar's width into kilometres, a
 * caption and a font that fits. TypedScale checks the typed scale box, and ExtentForScale performs
 * one pass of moving the extent toward that scale.
 */
#include "viewer/model/map_scale.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "platform/numbers.h"

namespace viewer {

double ScreenWidthMetres(int pixels) {
    return static_cast<double>(pixels * kMetresPerPixel);
}

double ScaleDenominator(const mapcontrol::Rectangle& extent, int widthPixels) {
    const long double screen = ScreenWidthMetres(widthPixels);
    // One degree is about 111321 m. A map 1 degree wide and 800 pixels across (0.26 m of screen)
    // reads about 1:428000.
    long double ground = (static_cast<long double>(extent.right) - extent.left) * kMetresPerDegree;
    if (extent.left > 180 && extent.right > 180) {
        // When both sides are past 180 the extent is taken as metres, and its absolute width is
        // used as it stands.
        ground = std::fabs(static_cast<long double>(extent.right) - extent.left);
    }
    if (screen != 0) {
        ground /= screen;
    }
    return static_cast<double>(ground);
}

QString ScaleDenominatorText(double scale) {
    return platform::Str(scale, 10, 4);
}

double ScaleBarKilometres(int barPixels, double scale) {
    // At 1:50000 a 100-pixel bar is 100 × 0.000325 m × 50000, which is 1625 m or 1.625 km.
    return static_cast<double>(barPixels * kMetresPerPixel * scale / 1000.0L);
}

QString ScaleBarCaption(int barPixels, double scale) {
    return platform::Str(ScaleBarKilometres(barPixels, scale), 10, 4) + QStringLiteral(" Km");
}

QFont ScaleBarCaptionFont(QFont font, const QString& caption, int pixels) {
    constexpr double kLeastPointSize = 3.0;
    constexpr double kStep = 0.5;
    // The font shrinks in 0.5-point steps while the caption is wider than `pixels`. It stops once
    // a further step would go below 3 points, so a 6-point font ends no smaller than 3.
    while (QFontMetricsF(font).horizontalAdvance(caption) > pixels &&
           font.pointSizeF() - kStep >= kLeastPointSize) {
        font.setPointSizeF(font.pointSizeF() - kStep);
    }
    return font;
}

int ScaleBarFontSize(int barPixels) {
    // A bar of exactly 70 pixels still gets size 4. From 71 pixels up it gets size 6.
    return barPixels <= 70 ? 4 : 6;
}

int ScaleBarWidthAfterStep(int barPixels, int delta) {
    // An 11-pixel bar pressed "-" would become 8, so it is held at 10.
    return std::max(kMinScaleBarWidth, barPixels + delta);
}

std::optional<double> TypedScale(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not a number, infinite values, zero and negatives are all refused.
    if (!ok || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

mapcontrol::Rectangle ExtentForScale(const mapcontrol::Rectangle& current, double scale,
                                     int widthPixels) {
    const long double right = current.right;
    const long double left = current.left;
    const long double groundWidth =
        static_cast<long double>(scale) * ScreenWidthMetres(widthPixels);
    // Scale 1:1000000 on an 800-pixel map gives 260000 m of ground. For a geographic extent with
    // right at -40, that is about 2.3356 degrees, so left becomes about -42.3356.
    const bool projected = current.left > 180 || current.right < -180;
    // A projected extent is already in metres; a geographic one needs the span of longitude
    // whose arc on the equator has that length.
    const long double newLeft =
        projected ? right - groundWidth : right - groundWidth * 180.0L / (kPi * kEquatorialRadius);
    // The bottom is raised by the absolute change of the left side, in whichever direction the
    // left side moved.
    const long double shift = std::fabs(newLeft - left);

    mapcontrol::Rectangle next = current;
    next.left = static_cast<double>(newLeft);
    next.bottom = static_cast<double>(current.bottom + shift);
    return next;
}

}  // namespace viewer

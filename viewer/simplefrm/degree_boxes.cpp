/*
 * Converts a decimal-degree value into degree, minute and second texts, and those texts back into
 * a value.
 */
#include "viewer/simplefrm/degree_boxes.h"

#include <cmath>

#include "platform/numbers.h"

namespace viewer {

DegreeBoxes DegreeBoxesOf(double value) {
    const double d = platform::Int(value);
    const double a = std::fabs(value - d) * 60;
    const double m = platform::Int(a);
    const double s = (a - m) * 60;
    QString degrees = platform::Str(d, 4, 0);
    // When the value lies between -1 and 0 its whole part is 0, and the sign would be lost, so
    // "-0" is written at the same width of 4.
    if (value < 0 && d == 0) {
        degrees = QStringLiteral("-0").rightJustified(4, QLatin1Char(' '));
    }
    return {degrees, platform::Str(m, 4, 0), platform::Str(s, 4, 4)};
}

double ValueOfDegreeBoxes(const QString& degrees, const QString& minutes, const QString& seconds) {
    const double d = platform::ParseNumber(degrees);
    const double rest = platform::ParseNumber(minutes) / 60 + platform::ParseNumber(seconds) / 3600;
    // The sign of the degrees applies to the minutes and seconds as well. A typed "-0" parses to 0
    // yet counts as negative, so "-0", "30", "0" gives -0.5.
    const bool negative = d < 0 || degrees.trimmed().startsWith(QLatin1Char('-'));
    return negative ? d - rest : d + rest;
}

}  // namespace viewer

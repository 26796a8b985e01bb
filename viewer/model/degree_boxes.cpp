#include "viewer/model/degree_boxes.h"

#include <cmath>

#include "platform/numbers.h"

namespace viewer {

DegreeBoxes DegreeBoxesOf(double value) {
    double d = platform::Int(value);
    const double a = std::fabs(value - d) * 60;
    double m = platform::Int(a);
    double s = (a - m) * 60;
    // Binary fractions fall just short of whole minutes (-19.2 leaves 11.99999... minutes), which
    // would show as 11 minutes and 60.0000 seconds; such seconds are carried into the minutes,
    // and 60 minutes into the degrees.
    if (platform::Str(s, 0, 4) == QLatin1String("60.0000")) {
        s = 0;
        m += 1;
        if (m >= 60) {
            m = 0;
            d += value < 0 ? -1 : 1;
        }
    }
    QString degrees = platform::Str(d, 4, 0);
    if (value < 0 && d == 0) {
        degrees = QStringLiteral("-0").rightJustified(4, QLatin1Char(' '));
    }
    return {degrees, platform::Str(m, 4, 0), platform::Str(s, 4, 4)};
}

double ValueOfDegreeBoxes(const QString& degrees, const QString& minutes, const QString& seconds) {
    const double d = platform::ParseNumber(degrees);
    const double rest = platform::ParseNumber(minutes) / 60 + platform::ParseNumber(seconds) / 3600;
    const bool negative = d < 0 || degrees.trimmed().startsWith(QLatin1Char('-'));
    return negative ? d - rest : d + rest;
}

}  // namespace viewer

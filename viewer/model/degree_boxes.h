#pragma once

#include <QString>

namespace viewer {

// A side of an extent as the coordinate window's three boxes show it: degrees with the sign,
// then unsigned minutes and seconds.
struct DegreeBoxes {
    QString degrees;  // width 4, no decimals
    QString minutes;  // width 4, no decimals
    QString seconds;  // width 4, 4 decimals
};

// Degrees cut towards zero, the rest in minutes and seconds; seconds that would show as
// 60.0000 are carried into the minutes. A value between -1 and 0 keeps
// its sign as "-0" in the degrees box, since minutes and seconds carry none: -0.5 gives
// "  -0", "  30", "0.0000".
DegreeBoxes DegreeBoxesOf(double value);

// The value of three boxes, read with the locale-independent parser. The sign is taken from
// the degrees text, so "-0" with 30 minutes reads back as -0.5.
double ValueOfDegreeBoxes(const QString& degrees, const QString& minutes, const QString& seconds);

}  // namespace viewer

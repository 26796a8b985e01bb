#pragma once

#include <QString>

namespace viewer {

// A map coordinate with width 12 and 10 decimals.
QString DecimalCoordinateText(double c);

// True when the integer part of an X text (width 12, 10 decimals) lies outside -180..180, i.e.
// the map is in metres rather than degrees.
bool IsProjectedXText(const QString& xText);

// A projected coordinate: the decimal text followed by "   m".
QString MetresCoordinateText(double c);

// Degrees, minutes and seconds, worked on the decimal text so that the degrees keep the sign of
// any negative coordinate, "-0" included: -43.123456789 gives "-43°   7´  24.4444404000´´".
QString DmsCoordinateText(double c);

}  // namespace viewer

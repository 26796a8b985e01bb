#pragma once

#include <QString>

namespace platform {

// Number text never depends on the locale: "." is the decimal point whatever LC_NUMERIC or
// QLocale say.

// Fixed form with `decimals` digits after the point (none and no point for 0), padded with
// leading blanks to `width` characters and never cut: Str(2.5, 12, 9) = " 2.500000000".
QString Str(double x, int width, int decimals);

// The default scientific form: sign or blank, 15 significant digits and a signed four-digit
// exponent: " 2.50000000000000E+0000", "-4.85000000000000E+0001".
QString ScientificText(double x);

// The shortest text of up to 15 significant digits, fixed unless the exponent is very large or
// small ("0.1", "2.5", "1E15", "1E-5").
QString FloatToStr(double x);

// The lenient parser of numbers in files and fields; it never fails. Leading and trailing blanks
// are skipped. A text that is a number gives its value; any other gives the digits read before the
// first character that cannot be taken, as a whole number without sign or point ("2.000.000" gives
// 2000, "abc" gives 0).
double ParseNumber(const QString& text);

// Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
long long Round(double x);

// The integer part, cut towards zero.
double Int(double x);

QString IntToStr(long long v);

}  // namespace platform

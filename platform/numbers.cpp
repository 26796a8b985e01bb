/*
 * Formats and parses numbers through std::to_chars and std::from_chars, which never consult the
 * locale. ToDecimal reduces a double to its rounded digits and exponent, from which ScientificText
 * and FloatToStr lay out their forms. ParseNumber lets ScanNumber decide whether the whole text is
 * a number, and otherwise falls back to its bare digits.
 */
#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

// Called only for non-finite values, so anything that is not NaN is an infinity signed as x.
QString SpecialText(double x) {
    if (std::isnan(x)) {
        return QStringLiteral("Nan");
    }
    return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("+Inf");
}

QString PadLeft(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// Decimal digits and exponent of x rounded to `significant` digits: x = d.ddd * 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double x, int significant) {
    std::array<char, 64> buffer{};
    // Scientific precision counts digits after the point, so significant - 1 gives `significant`
    // digits in all: 48.5 at 15 gives "4.85000000000000e+01", digits "485000000000000" and
    // exponent 1.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                         std::chars_format::scientific, significant - 1);
    Decimal decimal;
    const char* p = buffer.data();
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            decimal.digits.push_back(*p);
        }
    }
    if (p != end) {
        ++p;  // 'e'
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, end, decimal.exponent);
    }
    return decimal;
}

double DigitsAsNumber(const std::string& digits) {
    if (digits.empty()) {
        return 0.0;
    }
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The length of the longest prefix of `s` that is a number (sign, digits, point, exponent),
// or 0 when no prefix is one.
struct Scan {
    std::size_t stop = 0;   // first character that could not be taken
    bool complete = false;  // the whole text is a number
};

// Takes sign, digits, point and digits, then an exponent only after some digit. An "e" without
// exponent digits stops the scan just past the "e": "12e" gives stop 3 and is not complete, so
// ParseNumber then reads 12; "e5" stops at 0.
Scan ScanNumber(const std::string& s) {
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t j = from;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
        }
        return j;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    const std::size_t intEnd = digitsFrom(i);
    bool sawDigit = intEnd > i;
    i = intEnd;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracEnd = digitsFrom(i + 1);
        sawDigit = sawDigit || fracEnd > i + 1;
        i = fracEnd;
    }
    if (sawDigit && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        const std::size_t expEnd = digitsFrom(i);
        if (expEnd == i) {
            return {i, false};
        }
        i = expEnd;
    }
    return {i, sawDigit && i == s.size()};
}

}  // namespace

QString Str(double x, int width, int decimals) {
    if (!std::isfinite(x)) {
        return PadLeft(SpecialText(x), width);
    }
    decimals = std::max(decimals, 0);
    // The buffer fits the up to 309 integer digits of any finite double, with sign and point, plus
    // the decimals; should to_chars still fail, only blanks are returned.
    std::string buffer(400 + static_cast<std::size_t>(decimals), '\0');
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                         std::chars_format::fixed, decimals);
    const QString text =
        ec == std::errc() ? QString::fromLatin1(buffer.data(), end - buffer.data()) : QString();
    return PadLeft(text, width);
}

QString ScientificText(double x) {
    if (!std::isfinite(x)) {
        return PadLeft(SpecialText(x), 23);
    }
    // -48.5 gives digits "485000000000000" and exponent 1, laid out as "-", "4",
    // ".85000000000000", "E+" and "0001".
    const Decimal decimal = ToDecimal(x, 15);
    QString text = decimal.negative ? QStringLiteral("-") : QStringLiteral(" ");
    text += QChar(decimal.digits[0]);
    text += u'.';
    text += QString::fromLatin1(decimal.digits.data() + 1, decimal.digits.size() - 1);
    text += decimal.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QString::number(std::abs(decimal.exponent)).rightJustified(4, u'0');
    return text;
}

QString FloatToStr(double x) {
    if (!std::isfinite(x)) {
        return std::isnan(x) ? QStringLiteral("NAN")
                             : (x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    }
    // -0.0 compares equal to 0.0 too, so it prints "0" without a sign.
    if (x == 0.0) {
        return QStringLiteral("0");
    }
    Decimal decimal = ToDecimal(x, 15);
    // Trailing zeros are dropped: 2.5 keeps "25" rather than 15 digits.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    const QString sign = decimal.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(decimal.digits);
    // Fixed while the point lies within 15 digits before it and 4 zeros after it.
    const int pointPosition = decimal.exponent + 1;
    // 1E15 has exponent 15 and position 16, so it goes scientific, as does 1E-5 at position -4;
    // 0.0001 at position -3 prints "0.0001".
    if (pointPosition > 15 || pointPosition < -3) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) {
            mantissa += u'.' + digits.mid(1);
        }
        return sign + mantissa + u'E' + QString::number(decimal.exponent);
    }
    if (pointPosition <= 0) {
        return sign + QStringLiteral("0.") + QString(-pointPosition, u'0') + digits;
    }
    // 1200 has digits "12" at position 4, so two zeros follow and there is no point.
    if (pointPosition >= digits.size()) {
        return sign + digits + QString(pointPosition - digits.size(), u'0');
    }
    return sign + digits.left(pointPosition) + u'.' + digits.mid(pointPosition);
}

double ParseNumber(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only blanks are trimmed; a leading tab ends the scan at once and the result is 0.
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    // Characters outside ASCII can never be part of a number; '\x7f' stops the scan there.
    std::string s;
    s.reserve(static_cast<std::size_t>(last - first));
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = text[i].unicode();
        s.push_back(c < 0x7f ? static_cast<char>(c) : '\x7f');
    }
    const Scan scan = ScanNumber(s);
    if (scan.complete) {
        // A complete scan holds a digit, so s is not empty. The sign is cut off before
        // std::from_chars, which rejects '+', and is applied to the result.
        const bool negative = s[0] == '-';
        const std::size_t start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // Too large gives infinity, too small zero: decide by the exponent's sign.
            const bool tiny =
                s.find("e-") != std::string::npos || s.find("E-") != std::string::npos;
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        }
        return negative ? -value : value;
    }
    // Keeps the digits before scan.stop, whatever sits between them: "2.000.000" stops at the
    // second point, index 5, and keeps "2000" from "2.000".
    std::string digits;
    for (std::size_t i = 0; i < scan.stop; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits.push_back(s[i]);
        }
    }
    return DigitsAsNumber(digits);
}

long long Round(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    // Past ±9.2e18 the result saturates, which keeps the cast below inside the range of long long.
    constexpr double kLimit = 9.2e18;
    if (x >= kLimit) {
        return std::numeric_limits<long long>::max();
    }
    if (x <= -kLimit) {
        return std::numeric_limits<long long>::min();
    }
    const double floor = std::floor(x);
    const double fraction = x - floor;
    double rounded = floor;
    // Ties follow the floor's parity: 2.5 has floor 2 and stays 2, while -2.5 has floor -3, which
    // is odd, and goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    return static_cast<long long>(rounded);
}

double Int(double x) {
    return std::trunc(x);
}

QString IntToStr(long long v) {
    return QString::number(v);
}

}  // namespace platform

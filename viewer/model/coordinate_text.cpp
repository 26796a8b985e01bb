#include "viewer/model/coordinate_text.h"

#include "platform/numbers.h"

namespace viewer {

namespace {

// The text before the first "." (the whole text when there is none).
QString IntegerPart(const QString& text) {
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

// The unsigned fraction of a number text, read back as a number (0 when there is none).
double FractionOf(const QString& text) {
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? 0.0 : platform::ParseNumber(QStringLiteral("0") + text.mid(dot));
}

}  // namespace

QString DecimalCoordinateText(double c) {
    return platform::Str(c, 12, 10);
}

bool IsProjectedXText(const QString& xText) {
    bool ok = false;
    const double v = IntegerPart(xText).trimmed().toDouble(&ok);
    return ok && (v > 180 || v < -180);
}

QString MetresCoordinateText(double c) {
    return DecimalCoordinateText(c) + QStringLiteral("   m");
}

QString DmsCoordinateText(double c) {
    const QString decimal = DecimalCoordinateText(c);
    const QString minutes = platform::Str(60 * FractionOf(decimal), 12, 10);
    const QString seconds = platform::Str(60 * FractionOf(minutes), 12, 10);
    return IntegerPart(decimal) + QStringLiteral("° ") + QStringLiteral("  ") +
           IntegerPart(minutes) + QStringLiteral("´") + QStringLiteral("  ") + seconds +
           QStringLiteral("´´");
}

}  // namespace viewer

/*
 * Turns the coordinate window's numbers into file text and back. Decimal boxes become
 * comma-decimal corner lines of the zoom-rectangle file, and those lines are read back. A
 * comma-decimal degree text is split into degree, minute and second boxes, and a map extent with a
 * picture size gives the world file's lines and name. The functions share no state.
 * ZoomRectFileLines runs each box through DecimalPointToComma, and ZoomRectOfLines reads back only
 * the first and third of the lines it writes.
 */
#include "viewer/model/zoom_files.h"

#include "platform/numbers.h"

namespace viewer {

namespace {

const QString kSixBlanks = QStringLiteral("      ");

// The text before the first blank and the rest, trimmed.
std::pair<QString, QString> SplitAtBlank(const QString& line) {
    const QString text = line.trimmed();
    // Only a plain space separates the two texts; a line of one word gives an empty second text.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        return {text, QString()};
    }
    return {text.left(blank), text.mid(blank + 1).trimmed()};
}

}  // namespace

QString DecimalBoxText(double value) {
    return platform::Str(value, 10, 8);
}

QString DecimalPointToComma(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Only the first point changes, so "1.2.3" gives "1,2.3".
        return trimmed.left(point) + QLatin1Char(',') + trimmed.mid(point + 1);
    }
    if (trimmed.contains(QLatin1Char(','))) {
        return trimmed;
    }
    return trimmed + QStringLiteral(",0");
}

QStringList ZoomRectFileLines(const ZoomRectTexts& boxes) {
    const QString left = DecimalPointToComma(boxes.left);
    const QString top = DecimalPointToComma(boxes.top);
    const QString right = DecimalPointToComma(boxes.right);
    const QString bottom = DecimalPointToComma(boxes.bottom);
    return {left + kSixBlanks + top, right + kSixBlanks + top, right + kSixBlanks + bottom,
            left + kSixBlanks + bottom};
}

ZoomRectTexts ZoomRectOfLines(const QStringList& lines) {
    ZoomRectTexts boxes;
    if (!lines.isEmpty()) {
        std::tie(boxes.left, boxes.top) = SplitAtBlank(lines.at(0));
    }
    if (lines.size() >= 3) {
        std::tie(boxes.right, boxes.bottom) = SplitAtBlank(lines.at(2));
    }
    return boxes;
}

DegreeBoxes DegreeBoxesOfCommaText(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
    const QString degrees = comma < 0 ? trimmed : trimmed.left(comma);
    const QString fraction = comma < 0 ? QString() : trimmed.mid(comma + 1);
    // Worked: "-43,5" gives degrees "-43" and f 0.5. The minutes text is then "30.00000000", so
    // minutes are "30", their fraction is all zeros and seconds are 0. The sign stays with the
    // degrees only.
    const double f = platform::ParseNumber(QStringLiteral("0.") + fraction);
    const QString minutesText = platform::Str(60 * f, 10, 8);
    const qsizetype point = minutesText.indexOf(QLatin1Char('.'));
    const QString minutes = point < 0 ? minutesText : minutesText.left(point);
    const QString minuteFraction = point < 0 ? QString() : minutesText.mid(point + 1);
    const double seconds = 60 * platform::ParseNumber(QStringLiteral("0.") + minuteFraction);
    return {degrees, minutes.trimmed(), platform::Str(seconds, 10, 8)};
}

QStringList WorldFileLines(const mapcontrol::Rectangle& extent, QSize pixels) {
    // A zero or negative size counts as one pixel, so the divisions below never divide by zero.
    const double width = std::max(1, pixels.width());
    const double height = std::max(1, pixels.height());
    // The standard world-file order: X pixel size, two rotation terms of zero, negative Y pixel
    // size, then X and Y of the upper-left corner.
    return {platform::Str((extent.right - extent.left) / width, 16, 15),
            QStringLiteral("0.000000000000000"),
            QStringLiteral("0.000000000000000"),
            QStringLiteral("-") + platform::Str((extent.top - extent.bottom) / height, 16, 15),
            platform::Str(extent.left, 16, 14),
            platform::Str(extent.top, 16, 14)};
}

QString WorldFileName(const QString& pictureName) {
    const qsizetype folderEnd =
        std::max(pictureName.lastIndexOf(QLatin1Char('\\')), pictureName.lastIndexOf('/'));
    // Searching only past the last backslash or slash keeps a point in a folder name from cutting
    // there. "C:\a.b\map" gives "C:\a.b\map.tfw", and "map.x.png" gives "map.tfw".
    const qsizetype point = pictureName.indexOf(QLatin1Char('.'), folderEnd + 1);
    const QString stem = point < 0 ? pictureName : pictureName.left(point);
    return stem + QStringLiteral(".tfw");
}

}  // namespace viewer

/*
 * Turns the lines of a .cor palette into entries, and a renderer's classes back into lines.
 * ParsePalette reads the header's field and count and hands each counted line to ParseClassLine,
 * which walks the fields with a FieldCursor and clamps colours through LeadingInteger. ReadPalette
 * runs ParsePalette first. It then checks each counted line with the stricter IsReadableClassLine
 * to keep or drop the entry already parsed, goes on past the count for extra lines, and records
 * line numbers for the problems message. FormatPalette writes the reverse, taking colours from a
 * 0x00BBGGRR word and bounding styles by kind.
 */
#include "viewer/model/palette_format.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "mapcontrol/shape_types.h"

namespace palette {
namespace {

// Splits a class line field by field: each Take returns the text before the next comma and
// moves past it; without a comma it returns the whole rest.
class FieldCursor {
  public:
    explicit FieldCursor(const QString& text) : rest_(text) {}

    // Example: on "10,200,5" successive calls give "10", "200", then "5" with LastHadComma false
    // and Rest empty; any call after that returns an empty text.
    QString Take() {
        const qsizetype comma = rest_.indexOf(QLatin1Char(','));
        if (comma < 0) {
            QString all = rest_;
            rest_.clear();
            lastHadComma_ = false;
            return all;
        }
        QString field = rest_.left(comma);
        rest_ = rest_.mid(comma + 1);
        lastHadComma_ = true;
        return field;
    }
    // HasComma looks ahead into the rest, while LastHadComma looks back at the field just taken;
    // ParseClassLine needs both to tell "blue" from "blue,style" from "blue,style,size".
    bool HasComma() const { return rest_.contains(QLatin1Char(',')); }
    bool LastHadComma() const { return lastHadComma_; }
    const QString& Rest() const { return rest_; }

  private:
    QString rest_;
    bool lastHadComma_ = false;
};

// Clamps only from above, because LeadingInteger never returns a negative: "300" gives 255, and
// "-4" or "x" give 0.
int ColorComponent(const QString& text) {
    return std::min(LeadingInteger(text), 255);
}

// A line shorter than its kind expects leaves the missing numbers at 0 and the style empty, since
// Take returns an empty text once the fields run out.
PaletteEntry ParseClassLine(const QString& line, PaletteKind kind) {
    PaletteEntry entry;
    FieldCursor cursor(line);
    entry.value = cursor.Take();
    entry.red = ColorComponent(cursor.Take());
    entry.green = ColorComponent(cursor.Take());
    switch (kind) {
        case PaletteKind::Polygon:
            // A polygon's style is everything after blue, commas included, and a line ending at
            // blue gets style "0": "A,1,2,3" gives blue 3 and style "0", while "A,1,2,3,5,9" gives
            // style "5,9".
            if (!cursor.HasComma()) {
                entry.blue = ColorComponent(cursor.Rest());
                entry.style = QStringLiteral("0");
            } else {
                entry.blue = ColorComponent(cursor.Take());
                entry.style = cursor.Rest();
            }
            break;
        case PaletteKind::Line:
        case PaletteKind::Point:
            entry.blue = ColorComponent(cursor.Take());
            // Taking blue recorded whether a comma followed it; none means the line stops at blue.
            if (!cursor.LastHadComma()) {
                break;  // value, red, green, blue only: no style, size 0
            }
            // A style with nothing after it gets the default size, 6 for a point and 1 for a line.
            // Otherwise the rest after the style is read as the size, so "A,1,2,3,1,8" on a point
            // gives style "1" and size 8.
            if (!cursor.HasComma()) {
                entry.style = cursor.Rest();
                entry.size = kind == PaletteKind::Point ? 6 : 1;
            } else {
                entry.style = cursor.Take();
                entry.size = LeadingInteger(cursor.Rest());
            }
            break;
        case PaletteKind::Rectangle:
            break;
    }
    return entry;
}

// A whole number as the program writes it, blanks around it allowed; none when it is not.
std::optional<int> WholeNumber(const QString& text) {
    // At most 9 digits, so toInt cannot overflow an int. A sign, a decimal point or an inner blank
    // gives none: " 42 " gives 42, while "4 2" and "+4" give none.
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        return std::nullopt;
    }
    return digits.toInt();
}

bool IsColorComponent(const QString& text) {
    const std::optional<int> value = WholeNumber(text);
    return value && *value <= 255;
}

// Whether a class line holds the numbers its kind needs in the form the program writes them:
// value, red, green, blue (red and green only for rectangles), and a point's size when given.
bool IsReadableClassLine(const QString& line, PaletteKind kind) {
    // Unlike ParseClassLine, this splits at every comma and allows extra fields. A rectangle needs
    // value, red and green; the other kinds also need blue.
    const QStringList fields = line.split(QLatin1Char(','));
    const int colorFields = kind == PaletteKind::Rectangle ? 2 : 3;
    if (fields.size() < 1 + colorFields) {
        return false;
    }
    for (int i = 1; i <= colorFields; ++i) {
        if (!IsColorComponent(fields.at(i))) {
            return false;
        }
    }
    // Only a point's size is checked, and every field from the sixth on is joined back, so
    // "...,1,8,9" fails as "8,9" instead of passing on its first part.
    if (kind == PaletteKind::Point && fields.size() > 5) {
        return WholeNumber(fields.mid(5).join(QLatin1Char(','))).has_value();
    }
    return true;
}

// Example: 0x00336699 gives "153,102,51", red first, as the file stores it.
QString ColorFields(quint32 bgr) {
    return QStringLiteral("%1,%2,%3")
        .arg(bgr & 0xff)
        .arg((bgr >> 8) & 0xff)
        .arg((bgr >> 16) & 0xff);
}

}  // namespace

PaletteKind PaletteKindOfShapeType(int shapeType) {
    switch (shapeType) {
        case mapcontrol::kPointShape:
        case mapcontrol::kMultiPointShape:
            return PaletteKind::Point;
        case mapcontrol::kLineShape:
            return PaletteKind::Line;
        case mapcontrol::kPolygonShape:
            return PaletteKind::Polygon;
        default:
            return PaletteKind::Rectangle;
    }
}

// Only ASCII digits count, because isDigit also accepts other scripts' digits, whose code minus
// '0' is not their value. Each step saturates at INT_MAX, so "99999999999" gives 2147483647.
int LeadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        value = std::min<long long>(value * 10 + (text.at(i).unicode() - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

Palette ParsePalette(const QStringList& lines, PaletteKind kind) {
    Palette palette;
    if (lines.isEmpty()) {
        return palette;
    }
    FieldCursor header(lines.first());
    palette.field = header.Take();
    const int declared = LeadingInteger(header.Rest());
    // The declared count is cut to the lines after the header: "UF,5" over three class lines gives
    // three entries, and "UF,x" gives none.
    const int count = std::min<qsizetype>(declared, lines.size() - 1);
    palette.entries.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        palette.entries.push_back(ParseClassLine(lines.at(i), kind));
    }
    return palette;
}

PaletteReading ReadPalette(const QStringList& lines, PaletteKind kind) {
    PaletteReading reading;
    if (lines.isEmpty()) {
        return reading;
    }
    // Readable counted lines reuse ParsePalette's entries, so they parse exactly as ParsePalette
    // parses them. The count is bounded the same way, so declaredLines may be lower than
    // declaredCount.
    const Palette declared = ParsePalette(lines, kind);
    reading.palette.field = declared.field;
    FieldCursor header(lines.first());
    header.Take();
    reading.declaredCount = LeadingInteger(header.Rest());
    reading.countReadable = WholeNumber(header.Rest()).has_value();
    const auto declaredLines = static_cast<qsizetype>(declared.entries.size());
    for (qsizetype i = 1; i <= declaredLines; ++i) {
        if (IsReadableClassLine(lines.at(i), kind)) {
            reading.palette.entries.push_back(declared.entries.at(static_cast<size_t>(i - 1)));
        } else {
            reading.unreadableLines.push_back(static_cast<int>(i + 1));
        }
    }
    // A blank counted line is not skipped: it fails IsReadableClassLine and is reported. Only the
    // blank lines after the count are passed over.
    for (qsizetype i = declaredLines + 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty()) {
            continue;
        }
        if (IsReadableClassLine(line, kind)) {
            reading.palette.entries.push_back(ParseClassLine(line, kind));
            reading.linesPastCount.push_back(static_cast<int>(i + 1));
        } else {
            reading.unreadableLines.push_back(static_cast<int>(i + 1));
        }
    }
    return reading;
}

QStringList FormatPalette(const QString& field, const std::vector<PaletteClass>& classes,
                          PaletteKind kind) {
    // The header carries the class count even for a rectangle, which gets no class lines.
    QStringList lines{field + QLatin1Char(',') + QString::number(classes.size())};
    if (kind == PaletteKind::Rectangle) {
        return lines;
    }
    for (const PaletteClass& c : classes) {
        QString line = c.value + QLatin1Char(',') + ColorFields(c.color) + QLatin1Char(',');
        switch (kind) {
            case PaletteKind::Polygon:
                // Polygon styles above 7 become 0, and a line's style is written as it is. A
                // point's style outside 0..3 becomes 0, and a size of 0 becomes 6, the same size
                // ParseClassLine gives a point that has none.
                line += QString::number(c.style > 7 ? 0 : c.style);
                break;
            case PaletteKind::Line:
                line += QString::number(c.style);
                break;
            case PaletteKind::Point:
                line += QString::number(c.style >= 0 && c.style <= 3 ? c.style : 0) +
                        QLatin1Char(',') + QString::number(c.size == 0 ? 6 : c.size);
                break;
            case PaletteKind::Rectangle:
                break;
        }
        lines.append(line);
    }
    return lines;
}

bool AnyValueHasComma(const std::vector<PaletteClass>& classes) {
    return std::any_of(classes.begin(), classes.end(),
                       [](const PaletteClass& c) { return c.value.contains(QLatin1Char(',')); });
}

}  // namespace palette

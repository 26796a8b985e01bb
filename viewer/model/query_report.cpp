/*
 * Turns search results into text and back. Each matching record becomes "name : value" lines
 * closed by a dashed separator, and QueryAscTableLines reshapes those lines into a semicolon table
 * with a header row. ResultExtent gathers the records' bounds, which ResultExtentLines writes as
 * four numbers and ResultRectangle reads back in the same order. SearchPageAddress builds the
 * request for the record pages from a server and a box.
 */
#include "viewer/model/query_report.h"

#include <algorithm>

#include "platform/numbers.h"

namespace viewer {

namespace {

constexpr int kSeparatorLength = 85;

// A record ends at a line without ":"; the header stops at the first line that looks like the
// separator.
bool IsSeparatorLike(const QString& line) {
    // Eight dashes in a row; the 85-dash separator always qualifies.
    return line.contains(QStringLiteral("--------"));
}

}  // namespace

QString ReportSeparatorLine() {
    return QString(kSeparatorLength, u'-');
}

QStringList RecordReportLines(const QStringList& names, const QStringList& values) {
    QStringList lines;
    lines.reserve(names.size() + 1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A missing value gives an empty text after the colon; values beyond the count of names
        // are ignored.
        lines << names[i] + QStringLiteral(" : ") + values.value(i);
    }
    lines << ReportSeparatorLine();
    return lines;
}

QStringList QueryAscTableLines(const QStringList& reportLines) {
    QStringList header;
    // The header takes the text before the first colon of each line, trailing blank included, up
    // to the first separator-like line, so it holds one record's names. Lines that hold seven
    // dashes but not eight are skipped.
    for (const QString& line : reportLines) {
        if (IsSeparatorLike(line)) {
            break;
        }
        if (line.contains(QStringLiteral("-------"))) {
            continue;
        }
        header << line.section(u':', 0, 0);
    }
    QStringList table{header.join(u';')};
    QStringList row;
    // Every line with a colon adds its text after the first colon to the current row, and every
    // line without one closes that row. "A : 1", "B : 2" and a separator give the header "A ;B "
    // and the row " 1; 2". Lines after the last colon-less line make no row.
    for (const QString& line : reportLines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0) {
            row << line.mid(colon + 1);
        } else {
            table << row.join(u';');
            row.clear();
        }
    }
    return table;
}

void ResultExtent::Add(const mapcontrol::Rectangle& bounds) {
    const mapcontrol::Rectangle r = bounds.Normalized();
    // The first rectangle sets all four sides directly, since there is nothing to compare with
    // yet; later ones only widen them.
    if (empty_) {
        xMin_ = r.left;
        xMax_ = r.right;
        yMin_ = r.bottom;
        yMax_ = r.top;
        empty_ = false;
        return;
    }
    xMin_ = std::min(xMin_, r.left);
    xMax_ = std::max(xMax_, r.right);
    yMin_ = std::min(yMin_, r.bottom);
    yMax_ = std::max(yMax_, r.top);
}

QStringList ResultExtentLines(const ResultExtent& extent) {
    if (extent.IsEmpty()) {
        return {};
    }
    double xMin = extent.XMin();
    double xMax = extent.XMax();
    double yMin = extent.YMin();
    double yMax = extent.YMax();
    // A zero width or height, as from one point or a straight horizontal or vertical line, is
    // widened by kPointResultMargin on each side, so the rectangle read back is never flat.
    if (xMin == xMax) {
        xMin -= kPointResultMargin;
        xMax += kPointResultMargin;
    }
    if (yMin == yMax) {
        yMin -= kPointResultMargin;
        yMax += kPointResultMargin;
    }
    return {platform::ScientificText(xMin), platform::ScientificText(xMax),
            platform::ScientificText(yMin), platform::ScientificText(yMax)};
}

std::optional<mapcontrol::Rectangle> ResultRectangle(const QStringList& lines) {
    // Reads the four lines in the order ResultExtentLines writes them; fewer than four give
    // nothing and any further lines are ignored.
    if (lines.size() < 4) {
        return std::nullopt;
    }
    mapcontrol::Rectangle r;
    r.left = platform::ParseNumber(lines[0]);
    r.right = platform::ParseNumber(lines[1]);
    r.bottom = platform::ParseNumber(lines[2]);
    r.top = platform::ParseNumber(lines[3]);
    return r;
}

QString SearchPageAddress(const QString& server, const mapcontrol::Rectangle& box) {
    // Each side of the box goes in as platform::Str(v, 12, 9), top and left before bottom and
    // right.
    const auto side = [](double v) { return platform::Str(v, 12, 9); };
    return server +
           QStringLiteral(
               "/pls/publico/varenta.consultas.cons_modulo?p_webmap=S&p_consulta_base=S"
               "&p_latsup=") +
           side(box.top) + QStringLiteral("&p_lonsup=") + side(box.left) +
           QStringLiteral("&p_latinf=") + side(box.bottom) + QStringLiteral("&p_loninf=") +
           side(box.right);
}

}  // namespace viewer

/*
 * Draws every tool picture with QPainter on a 24 by 24 transparent pixmap and wraps it in a QIcon.
 * ToolIcon sets up an antialiased painter and Draw picks the picture for the glyph; the small
 * helpers draw shapes that several glyphs share. All coordinates are pixels of that 24 by 24
 * square.
 */
#include "viewer/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {

constexpr int kSize = 24;

const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 40);
const QColor kRed(200, 30, 30);
const QColor kPaper(250, 250, 240);

// The text is centred in r in a bold font of pixelSize pixels, so it is sized in pixels rather
// than in points.
void Text(QPainter& p, const QRectF& r, const QString& text, int pixelSize, QColor color) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void Layers(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    // Sheets are painted from the bottom up (i = 2, 1, 0 at y 14, 10, 6), so the green top sheet,
    // painted last, covers the others.
    for (int i = 2; i >= 0; --i) {
        const double y = 6 + i * 4;
        QPolygonF sheet{{2, y + 3}, {10, y}, {18, y + 3}, {10, y + 6}};
        p.setBrush(i == 0 ? QColor(120, 180, 90) : QColor(200, 200, 170));
        p.drawPolygon(sheet);
    }
}

void Badge(QPainter& p, QColor color, bool plus) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The badge is a 10 pixel disc in the lower right corner, from 13 to 23 on each axis, drawn
    // over whatever comes before it.
    p.drawEllipse(QRectF(13, 13, 10, 10));
    p.setPen(QPen(Qt::white, 2));
    if (plus) {
        p.drawLine(QPointF(18, 15), QPointF(18, 21));
        p.drawLine(QPointF(15, 18), QPointF(21, 18));
    } else {
        p.drawLine(QPointF(15.5, 15.5), QPointF(20.5, 20.5));
        p.drawLine(QPointF(20.5, 15.5), QPointF(15.5, 20.5));
    }
}

void Magnifier(QPainter& p, const QString& sign) {
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn before the lens so that the lens covers its inner end.
    p.drawLine(QPointF(14, 14), QPointF(21, 21));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(210, 230, 255));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.setPen(QPen(kBlue, 2));
    // The minus bar is always drawn; only "+" adds the upright stroke that turns it into a plus.
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (sign == "+") {
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    }
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor color) {
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // d is the unit vector from from to to, and n is that vector turned a quarter turn.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    // The head's tip lies 2 pixels past to and its base 4 pixels back, 4 pixels to each side, so
    // the head covers the end of the line.
    p.drawPolygon(QPolygonF{to + d * 2, to - d * 4 + n * 4, to - d * 4 - n * 4});
}

void Swatches(QPainter& p) {
    const QColor colors[] = {QColor(230, 80, 60), QColor(250, 200, 60), QColor(90, 170, 80),
                             QColor(70, 120, 210)};
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colors[i]);
        // Rows start 4.5 pixels apart, each a 6 by 4 colour box followed by a line that stands for
        // its label.
        p.drawRect(QRectF(3, 3 + i * 4.5, 6, 4));
        p.drawLine(QPointF(11, 5 + i * 4.5), QPointF(20, 5 + i * 4.5));
    }
}

void Palette(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(235, 200, 150));
    p.drawEllipse(QRectF(2, 4, 18, 15));
    const QColor dots[] = {kRed, kGreen, kBlue, QColor(240, 200, 0)};
    // One dot position per colour in dots, both indexed by the same i.
    const QPointF at[] = {{7, 8}, {12, 7}, {16, 10}, {7, 13}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], 1.8, 1.8);
    }
}

void Floppy(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 3, 12, 7));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(7, 14, 10, 7));
}

void Draw(QPainter& p, ToolGlyph glyph) {
    switch (glyph) {
        case ToolGlyph::AddTheme:
            Layers(p);
            Badge(p, kGreen, true);
            break;
        case ToolGlyph::DeleteThemes:
            Layers(p);
            Badge(p, kRed, false);
            break;
        case ToolGlyph::Transparency:
            p.setPen(QPen(kInk, 1));
            // Both squares have alpha 160, so where they overlap the two colours blend.
            p.setBrush(QColor(60, 120, 220, 160));
            p.drawRect(QRectF(3, 3, 12, 12));
            p.setBrush(QColor(240, 190, 40, 160));
            p.drawRect(QRectF(9, 9, 12, 12));
            break;
        case ToolGlyph::Clipboard:
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(190, 140, 80));
            // The clip is drawn last, so it covers the top edge of the board.
            p.drawRoundedRect(QRectF(4, 3, 16, 19), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 6, 10, 13));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(9, 2, 6, 3));
            break;
        case ToolGlyph::Print:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            // The paper is drawn first; the printer body then covers its lower part and the output
            // sheet is drawn on top of the body.
            p.drawRect(QRectF(7, 2, 10, 8));
            p.setBrush(QColor(120, 120, 130));
            p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 15, 10, 7));
            break;
        case ToolGlyph::MapTips: {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(255, 250, 190));
            QPainterPath balloon;
            balloon.addRoundedRect(QRectF(2, 3, 20, 13), 3, 3);
            balloon.moveTo(6, 15);
            balloon.lineTo(5, 21);
            balloon.lineTo(11, 15);
            // simplified() merges the tail and the rounded box into one outline, so no edge shows
            // where they join.
            p.drawPath(balloon.simplified());
            Text(p, QRectF(2, 3, 20, 13), "abc", 8, kInk);
            break;
        }
        case ToolGlyph::FullExtent:
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(120, 180, 240));
            p.drawEllipse(QRectF(3, 3, 18, 18));
            p.setBrush(QColor(90, 170, 80));
            p.drawEllipse(QRectF(6, 7, 7, 5));
            p.drawEllipse(QRectF(12, 12, 6, 6));
            break;
        case ToolGlyph::ZoomIn:
            Magnifier(p, "+");
            break;
        case ToolGlyph::ZoomOut:
            Magnifier(p, "-");
            break;
        case ToolGlyph::Pan:
            Arrow(p, {12, 12}, {12, 3}, kInk);
            Arrow(p, {12, 12}, {12, 21}, kInk);
            Arrow(p, {12, 12}, {3, 12}, kInk);
            Arrow(p, {12, 12}, {21, 12}, kInk);
            break;
        case ToolGlyph::ZoomWindow:
            p.setPen(QPen(kBlue, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2, 2, 20, 20));
            // The translation is applied in the scaled coordinates, so the magnifier shrinks to 80
            // percent and shifts by 2.4 pixels.
            p.scale(0.8, 0.8);
            p.translate(3, 3);
            Magnifier(p, "+");
            break;
        case ToolGlyph::Identify:
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QRectF(2, 2, 20, 20));
            Text(p, QRectF(2, 2, 20, 20), "i", 15, Qt::white);
            break;
        case ToolGlyph::Query: {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(250, 200, 60));
            QPolygonF funnel{{3, 4}, {21, 4}, {14, 12}, {14, 20}, {10, 22}, {10, 12}};
            p.drawPolygon(funnel);
            break;
        }
        case ToolGlyph::ClearSelection:
            p.setPen(QPen(QColor(240, 200, 0), 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(3, 3, 15, 15));
            Badge(p, kRed, false);
            break;
        case ToolGlyph::Distance:
            // save and restore keep the rotation from reaching any later drawing with this
            // painter.
            p.save();
            p.translate(12, 12);
            p.rotate(-35);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(245, 215, 110));
            p.drawRect(QRectF(-11, -4, 22, 8));
            for (int i = -8; i <= 8; i += 4) {
                // i % 8 is zero for -8, 0 and 8, which get the long ticks reaching y = 1; -4 and 4
                // get short ticks.
                p.drawLine(QPointF(i, -4), QPointF(i, i % 8 == 0 ? 1 : -1));
            }
            p.restore();
            break;
        case ToolGlyph::Reclassify:
            Palette(p);
            break;
        case ToolGlyph::Legend:
            Swatches(p);
            break;
        case ToolGlyph::OriginalPalette:
            Palette(p);
            // The arrow runs right to left under the palette.
            Arrow(p, {22, 20}, {13, 20}, kBlue);
            break;
        case ToolGlyph::SaveLegend:
            Floppy(p);
            break;
        case ToolGlyph::Credits:
            p.setPen(QPen(kInk, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(3, 3, 18, 18));
            Text(p, QRectF(3, 3, 18, 18), "C", 11, kInk);
            break;
        case ToolGlyph::Help:
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QRectF(2, 2, 20, 20));
            Text(p, QRectF(2, 2, 20, 20), "?", 15, Qt::white);
            break;
        case ToolGlyph::LabelTexts:
            Text(p, QRectF(0, 0, kSize, kSize), "Ab", 13, kInk);
            p.setPen(QPen(kBlue, 2));
            p.drawLine(QPointF(3, 20), QPointF(21, 20));
            break;
        case ToolGlyph::Blend:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 60, 60, 170));
            p.drawEllipse(QRectF(2, 5, 13, 13));
            p.setBrush(QColor(60, 110, 220, 170));
            p.drawEllipse(QRectF(9, 5, 13, 13));
            break;
        case ToolGlyph::CoordinateBar:
            p.setPen(QPen(kInk, 1));
            // i takes 5, 12 and 19: three lines across and three down.
            for (int i = 5; i <= 19; i += 7) {
                p.drawLine(QPointF(i, 2), QPointF(i, 22));
                p.drawLine(QPointF(2, i), QPointF(22, i));
            }
            p.setPen(QPen(kRed, 2));
            p.drawEllipse(QPointF(12, 12), 3, 3);
            break;
        case ToolGlyph::WmsServices:
            p.setPen(QPen(kBlue, 1));
            p.setBrush(QColor(200, 225, 255));
            p.drawEllipse(QRectF(2, 2, 20, 20));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            // The narrow ellipse inside the circle stands for a meridian, the horizontal line for
            // the equator.
            p.drawEllipse(QRectF(8, 2, 8, 20));
            Text(p, QRectF(0, 12, kSize, 12), "W", 10, kRed);
            break;
        case ToolGlyph::WebServer:
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(170, 170, 180));
            for (int i = 0; i < 3; ++i) {
                p.drawRect(QRectF(4, 3 + i * 6.5, 16, 5));
                // The brush is changed after each rect is drawn, so the first and third boxes are
                // grey and the middle one is green.
                p.setBrush(i == 0 ? kGreen : QColor(170, 170, 180));
            }
            break;
        case ToolGlyph::Collectors:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kRed);
            p.drawEllipse(QRectF(7, 2, 10, 10));
            p.drawLine(QPointF(12, 12), QPointF(12, 22));
            break;
        case ToolGlyph::MoveMap:
            Arrow(p, {4, 12}, {20, 12}, kInk);
            break;
        case ToolGlyph::ScaleBar:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kInk);
            p.drawRect(QRectF(2, 10, 10, 4));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(12, 10, 10, 4));
            break;
        case ToolGlyph::NumericScale:
            Text(p, QRectF(0, 0, kSize, kSize), "1:", 12, kInk);
            break;
        case ToolGlyph::Coordinates:
            Text(p, QRectF(0, 0, kSize, kSize), "XY", 11, kInk);
            break;
        case ToolGlyph::Exit:
            p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // drawArc angles are in sixteenths of a degree: the arc starts at 120 degrees and
            // spans 300, leaving a 60 degree gap at the top for the upright line.
            p.drawArc(QRectF(4, 5, 16, 16), 120 * 16, 300 * 16);
            p.drawLine(QPointF(12, 2), QPointF(12, 11));
            break;
        case ToolGlyph::MoveThemeStart:
            Layers(p);
            Arrow(p, {19, 18}, {19, 4}, kBlue);
            break;
        case ToolGlyph::MoveUp:
            Arrow(p, {12, 20}, {12, 5}, kBlue);
            break;
        case ToolGlyph::MoveDown:
            Arrow(p, {12, 4}, {12, 19}, kBlue);
            break;
        case ToolGlyph::MoveThemeEnd:
            p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 13), QPointF(10, 19));
            p.drawLine(QPointF(10, 19), QPointF(20, 5));
            break;
    }
}

}  // namespace

QIcon ToolIcon(ToolGlyph glyph) {
    QPixmap pixmap(kSize, kSize);
    // Filling with transparent first means only the drawn strokes show on the button.
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, glyph);
    }
    return QIcon(pixmap);
}

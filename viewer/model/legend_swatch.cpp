/*
 * Draws the small legend pictures and paints one legend entry, using Qt to reproduce GDI's pixel
 * rules. DrawSwatch picks a drawing by shape type, by whether the class comes from class breaks,
 * and by the symbol style. Point markers are drawn by a painter in their own scope, and
 * FloodFillToBorder then fills them pixel by pixel. PaintLegendEntry fills the row's background
 * and draws the picture through WithRedTransparent, so pure red pixels let the background show. It
 * then draws the text to the picture's right.
 */
#include "viewer/model/legend_swatch.h"

#include <vector>

#include <QPen>
#include <QPolygon>

#include "mapcontrol/shape_types.h"
#include "mapcontrol/symbol.h"

namespace legend {
namespace {

// GDI lines leave out their last pixel; a flat cap does the same for Qt's aliased lines.
QPen ThinPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color, 1, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// Styles 2 to 7 map to hatch patterns. Style 0, style 1 and anything from 8 up give a solid fill,
// though DrawValueMapPolygon handles style 1 before this is reached.
Qt::BrushStyle HatchOfStyle(int style) {
    switch (style) {
        case 2:
            return Qt::HorPattern;
        case 3:
            return Qt::VerPattern;
        case 4:
            return Qt::FDiagPattern;
        case 5:
            return Qt::BDiagPattern;
        case 6:
            return Qt::CrossPattern;
        case 7:
            return Qt::DiagCrossPattern;
        default:
            return Qt::SolidPattern;
    }
}

// Styles 1 to 4 give dash patterns. Every other value, 0 included, gives a solid line.
Qt::PenStyle LineStyleOf(int style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

// Built once and shared by every line swatch. The four points climb and fall between y 0 and y 8
// across x 0 to 15.
const QPolygon& Zigzag() {
    static const QPolygon zigzag{QPoint(0, 0), QPoint(5, 8), QPoint(10, 0), QPoint(15, 8)};
    return zigzag;
}

// GDI's Rectangle(left, top, right, bottom) covers right - left pixels; Qt's stroked QRect one
// more, hence the - 1.
QRect GdiBox(int left, int top, int right, int bottom) {
    // A stroked QRect covers its size plus the pen width. GdiBox(0, 0, 15, 15) gives corners (0,
    // 0) and (13, 13), a width of 14, and the 1-pixel stroke reaches pixel 14, so it covers the 15
    // pixels 0 to 14 as GDI does.
    return QRect(QPoint(left, top), QPoint(right - 2, bottom - 2));
}

void DrawValueMapPolygon(QPainter& p, const QColor& color, int style) {
    p.setPen(ThinPen(Qt::black));
    // Style 1 is an empty white box. Every other style fills with the class colour in the hatch
    // HatchOfStyle picks.
    if (style == 1) {
        p.setBrush(Qt::white);
    } else {
        p.setBrush(QBrush(color, HatchOfStyle(style)));  // hatches over the white swatch
    }
    p.drawRect(GdiBox(0, 0, 15, 15));
}

void DrawMarker(QImage& image, const QColor& color, int style) {
    {
        QPainter p(&image);
        p.setPen(ThinPen(color));
        p.setBrush(color);
        switch (style) {
            // Style 0 is a disc that the brush already fills, so it needs no flood fill.
            case 0:
                p.drawEllipse(GdiBox(0, 0, 10, 10));
                return;
            case 1:
                // The square and triangle outlines are drawn in the fill colour and then filled
                // from (5, 5) by the flood fill. The fill stops at those outlines because the
                // border and fill colours are the same.
                p.drawPolyline(QPolygon{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10),
                                        QPoint(0, 0)});
                break;
            case 2:
                p.drawPolyline(
                    QPolygon{QPoint(0, 10), QPoint(5, 0), QPoint(10, 10), QPoint(0, 10)});
                break;
            case 3:
                // Style 3 is a cross of two lines and has no inside to fill, so it returns before
                // the fill.
                p.drawLine(QPoint(0, 5), QPoint(10, 5));
                p.drawPolyline(QPolygon{QPoint(5, 5), QPoint(5, 10), QPoint(5, 0)});
                return;
            // An unknown style leaves the picture white.
            default:
                return;
        }
    }
    FloodFillToBorder(image, QPoint(5, 5), color.rgb(), color.rgb());
}

}  // namespace

QImage DrawSwatch(const Swatch& swatch) {
    QImage image(kSwatchSize, kSwatchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor color = mapcontrol::ToQColor(swatch.color);
    const int shape = swatch.shapeType;
    const bool point = shape == mapcontrol::kPointShape || shape == mapcontrol::kMultiPointShape;
    // Class-break points skip the marker and fall through to the small square at the end.
    if (point && !swatch.classBreaks) {
        DrawMarker(image, color, swatch.style);
        return image;
    }
    QPainter p(&image);
    p.setPen(ThinPen(Qt::black));
    if (shape == mapcontrol::kPolygonShape) {
        if (swatch.classBreaks) {
            p.setBrush(color);
            // A class-break polygon is a 10 x 10 box in the class colour with a black outline.
            p.drawRect(GdiBox(0, 0, 10, 10));
        } else {
            DrawValueMapPolygon(p, color, swatch.style);
        }
    } else if (shape == mapcontrol::kLineShape) {
        // Class breaks always draw a solid line, whatever the style.
        p.setPen(ThinPen(color, swatch.classBreaks ? Qt::SolidLine : LineStyleOf(swatch.style)));
        p.drawPolyline(Zigzag());
    } else if (point) {
        p.setBrush(color);
        // GdiBox(0, 0, 3, 3) strokes pixels 0 to 2, so only the centre pixel shows the colour
        // inside the black outline.
        p.drawRect(GdiBox(0, 0, 3, 3));
    }
    return image;
}

QImage SeparatorPicture() {
    QImage image(kSeparatorSize, kSeparatorSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage WithRedTransparent(const QImage& picture) {
    // Converting to ARGB32 gives every RGB32 pixel an opaque alpha, so pure red compares exactly
    // with kTransparentRed. Setting a pixel to 0 makes it fully transparent.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == kTransparentRed) {
                line[x] = 0;
            }
        }
    }
    return out;
}

void PaintLegendEntry(QPainter& painter, const QRect& rect, const QBrush& background,
                      const QImage& picture, const QString& text) {
    painter.fillRect(rect, background);
    int textLeft = rect.left();
    if (!picture.isNull()) {
        painter.drawImage(QPoint(rect.left() + 2, rect.top() + 2), WithRedTransparent(picture));
        // The text starts 8 pixels past the picture's width. For a rect with left 0 and right 99
        // and a 15-pixel picture, the text runs from x 23 and is 77 pixels wide.
        textLeft += picture.width() + 8;
    }
    // qMax stops a picture wider than the rect from giving the text rect a negative width.
    const QRect textRect(textLeft, rect.top(), qMax(0, rect.right() - textLeft + 1), rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void FloodFillToBorder(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    if (!image.rect().contains(seed)) {
        return;
    }
    // Alpha is forced opaque on both sides of the comparison, so a border colour given with or
    // without alpha matches the image's pixels.
    const QRgb borderRgb = border | 0xff000000u;
    auto pixel = [&](int x, int y) { return image.pixel(x, y) | 0xff000000u; };
    if (pixel(seed.x(), seed.y()) == borderRgb) {
        return;
    }
    // The done flags stop pixels being visited again when the fill colour differs from the border
    // colour. When the two are equal, a filled pixel already stops the walk as a border.
    std::vector<bool> done(static_cast<size_t>(image.width() * image.height()), false);
    // An explicit stack rather than recursion keeps a large area from exhausting the call stack.
    // Neighbours outside the image are pushed and then dropped when popped.
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint at = stack.back();
        stack.pop_back();
        if (!image.rect().contains(at)) {
            continue;
        }
        const auto index = static_cast<size_t>(at.y() * image.width() + at.x());
        if (done[index] || pixel(at.x(), at.y()) == borderRgb) {
            continue;
        }
        done[index] = true;
        image.setPixel(at, fill);
        stack.push_back(at + QPoint(1, 0));
        stack.push_back(at - QPoint(1, 0));
        stack.push_back(at + QPoint(0, 1));
        stack.push_back(at - QPoint(0, 1));
    }
}

}  // namespace legend

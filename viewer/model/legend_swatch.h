#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "viewer/model/legend_entries.h"

// The small pictures of the legend and the drawing of one legend entry.
namespace legend {

constexpr int kSwatchSize = 15;
constexpr int kSeparatorSize = 10;
constexpr int kEntryHeight = 20;
// The item data role of ListBox1 under which an entry's picture travels with it, as the item's
// object did.
constexpr int kPictureRole = Qt::UserRole + 1;
// The path of the theme whose section holds a legend entry.
constexpr int kThemePathRole = Qt::UserRole + 2;

// Pure red: the legend shows the list's background where a swatch has this colour.
constexpr QRgb kTransparentRed = 0xffff0000u;

// A 15 x 15 picture, white, with the class's symbol drawn on it by shape type and style.
QImage DrawSwatch(const Swatch& swatch);
// The blank white 10 x 10 picture of headings and blank entries.
QImage SeparatorPicture();

// Fills `rect` with `background`, draws the picture with its top-left corner at (left + 2,
// top + 2) letting the background show through its pure red pixels, and the text from
// (left + picture width + 8, top).
void PaintLegendEntry(QPainter& painter, const QRect& rect, const QBrush& background,
                      const QImage& picture, const QString& text);

// The picture with its pure red pixels made fully transparent.
QImage WithRedTransparent(const QImage& picture);

// Fills the 4-connected area around `seed` up to pixels of the border colour (GDI's flood fill
// with FLOODFILLBORDER). Nothing happens when the seed itself has the border colour.
void FloodFillToBorder(QImage& image, QPoint seed, QRgb border, QRgb fill);

}  // namespace legend

#pragma once

#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace mapcontrol {

// Colours travel as 0x00BBGGRR, the form the viewer's palette files and colour arithmetic use.
QColor ToQColor(quint32 bgr);
quint32 FromQColor(const QColor& color);
constexpr quint32 Bgr(int red, int green, int blue) {
    return static_cast<quint32>(red & 0xff) | (static_cast<quint32>(green & 0xff) << 8) |
           (static_cast<quint32>(blue & 0xff) << 16);
}

// How one class of features is drawn. Shared (std::shared_ptr) between a renderer and whoever
// edits it, so a change shows at the next redraw.
//
// SymbolType 0 marker, 1 line, 2 fill.
// Style by type:
//   marker 0 circle, 1 square, 2 triangle, 3 cross;
//   line   0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot;
//   fill   0 solid, 1 transparent (outline only), 2 horizontal, 3 vertical,
//          4 downward diagonal, 5 upward diagonal, 6 cross, 7 diagonal cross,
//          8 light grey, 9 grey, 10 dark grey (the hatch or dots drawn in Color).
// Size: marker diameter or line width in pixels (fills draw a one-pixel outline).
// Outline: markers and fills get an outline in OutlineColor.
class Symbol {
  public:
    enum Type { Marker = 0, Line = 1, Fill = 2 };

    Symbol() = default;
    explicit Symbol(int symbolType, quint32 color = Bgr(128, 128, 128));

    quint32 Color() const { return color_; }
    void SetColor(quint32 bgr) { color_ = bgr & 0x00ffffffu; }
    bool Outline() const { return outline_; }
    void SetOutline(bool on) { outline_ = on; }
    quint32 OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(quint32 bgr) { outlineColor_ = bgr & 0x00ffffffu; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }
    int SymbolType() const { return symbolType_; }
    // Changing the type keeps colour, outline and style (a style the new type lacks becomes 0);
    // a size still at the old type's default becomes the new type's (marker 7, others 1).
    void SetSymbolType(int type);

  private:
    quint32 color_ = Bgr(128, 128, 128);
    bool outline_ = true;
    quint32 outlineColor_ = 0;
    int size_ = 1;
    int style_ = 0;
    int symbolType_ = Fill;
};

// The text of labels: colour, height in map units (so labels grow on screen when zooming in)
// and font family and weight (its point size is ignored).
class TextSymbol {
  public:
    quint32 Color() const { return color_; }
    void SetColor(quint32 bgr) { color_ = bgr & 0x00ffffffu; }
    double Height() const { return height_; }
    void SetHeight(double mapUnits) { height_ = mapUnits; }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }

  private:
    quint32 color_ = 0;
    double height_ = 1;
    QFont font_;
};

}  // namespace mapcontrol

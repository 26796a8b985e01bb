#pragma once

#include <limits>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mapcontrol {
class MapLayer;
}

// What the legend lists: for every checked shapefile theme a heading and one entry per class of
// its renderer, with blank entries between sections. Texts and order only; legend_swatch draws.
namespace legend {

inline const QString kTooManyClassesMessage = QStringLiteral(
    "Insuficiente recursos para exibir legenda. Grande no de classes, maior do que o suportado");
inline const QString kStatisticalClickMessage =
    QStringLiteral("Não é possível esta operação para temas com processamento estatístico");
inline const QString kOneThemeClickMessage = QStringLiteral(
    "Só é permitido mudar a paleta de cores para apenas um tema exibido por vez. Desabilite a "
    "visualização dos outros temas deixando apenas o de interesse");

// Checked themes whose layer is not on the map have no classes to list; they are named by path.
QString ThemesWithoutLayerMessage(const QStringList& paths);

// The swatch table holds this many pictures (indices 0 to 5000).
constexpr int kMaxSwatches = 5001;

// How a class's picture is drawn: by the theme's shape type (21 point, 22 line, 23 polygon,
// 25 multipoint like points; anything else a blank swatch), the kind of renderer, and the
// class symbol's colour (0x00BBGGRR) and style.
struct Swatch {
    int shapeType = 0;
    bool classBreaks = false;
    quint32 color = 0;
    int style = 0;
};

enum class EntryKind { Blank, Heading, Class };

struct LegendEntry {
    EntryKind kind = EntryKind::Blank;
    QString text;
    Swatch swatch;  // class entries only

    bool operator==(const LegendEntry&) const = default;
};
inline bool operator==(const Swatch& a, const Swatch& b) {
    return a.shapeType == b.shapeType && a.classBreaks == b.classBreaks && a.color == b.color &&
           a.style == b.style;
}

// One entry of the theme list as the legend sees it.
struct ThemeRow {
    QString path;  // the theme's file
    bool checked = false;
    int statistical = 0;              // ThemeIsStatistical of its position
    QString displayText = QString();  // empty when the list shows the path alone
};

// The classes of a theme's renderer, read from the map control.
struct RendererClasses {
    int shapeType = 0;
    QString field;                // value-map renderers
    std::vector<QString> values;  // value-map renderers: one per class
    std::vector<double> breaks;   // class-breaks renderers: BreakCount values, increasing
    std::vector<quint32> colors;  // one per class
    std::vector<int> styles;      // one per class
};

// Only paths holding ".SHP" or ".shp" (exactly these forms) are shapefile themes here.
bool IsShapefileItem(const QString& path);
// Position of the first checked entry, image themes included; -1 when none is checked.
int FirstCheckedPosition(const std::vector<ThemeRow>& rows);

// Number with 4 decimals and "." right-aligned in 10 characters ("    1.5000").
QString FixedNumber(double x);
// " ***" + trimmed display text + "***" + 72 blanks + "," + field.
QString ValueMapHeading(const QString& displayText, const QString& field);
// The file name of the theme's path up to its first ".".
QString ClassBreaksHeading(const QString& path);
// "<" F(b1); F(bk) "-" F(bk+1); ">" F(bn): BreakCount + 1 texts.
std::vector<QString> ClassBreakTexts(const std::vector<double>& breaks);

// Whether the section of the theme at `position` starts with a blank entry: a value-map section
// unless it is the first checked theme, a class-breaks section unless it is at the top.
bool BlankBefore(const ThemeRow& row, int position, int firstChecked);

// The entries of one theme's section (nothing for an unchecked or non-shapefile theme).
std::vector<LegendEntry> SectionEntries(const ThemeRow& row, int position, int firstChecked,
                                        const RendererClasses& classes);

// The classes of the layer's renderer (a label placer's background renderer counts); of a
// value-map renderer at most the first `mostValues` (a theme of a million classes is not read
// whole for a legend that shows a few thousand). Throws std::runtime_error when the renderer is
// not of the kind the theme's section needs.
RendererClasses ClassesOfLayer(const mapcontrol::MapLayer& layer, bool classBreaks,
                               int mostValues = std::numeric_limits<int>::max());

}  // namespace legend

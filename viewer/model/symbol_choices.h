#pragma once

// What the two symbol editors write into one class of a theme's value-map renderer, and how
// they read their boxes, without the windows.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "viewer/model/theme_items.h"

namespace mapcontrol {
class MapLayer;
class ValueMapRenderer;
}  // namespace mapcontrol

namespace symbols {

// The line styles of the point and line editor's list, style i at position i.
inline const QStringList kLineStyleNames = {
    QStringLiteral("SOLIDA"), QStringLiteral("TRACEJADA"), QStringLiteral("PONTILHADA"),
    QStringLiteral("TRAÇO PONTO"), QStringLiteral("TRAÇO TRAÇO PONTO ")};
// The marker names its picture buttons write, style i at position i.
inline const QStringList kMarkerNames = {QStringLiteral("CIRCULO"), QStringLiteral("QUADRADO"),
                                         QStringLiteral("TRIANGULO"), QStringLiteral("CRUZ")};
inline const QStringList kMarkerSizes = {"2", "4", "5", "6", "7", "8", "10"};
// The fill styles of the polygon editor, style i at position i.
inline const QStringList kFillStyleNames = {
    QStringLiteral("Sólido"),   QStringLiteral("transparente"),  QStringLiteral("horizontal"),
    QStringLiteral("vertical"), QStringLiteral("diagonal-cima"), QStringLiteral("diagonal-baixo"),
    QStringLiteral("cruz"),     QStringLiteral("diagonal cruz")};

// The line style named by the text without its trailing blanks (exact, letter case counts);
// none for any other text.
std::optional<int> LineStyleCode(const QString& text);
// The marker style named exactly by the text; none for any other text.
std::optional<int> MarkerStyleCode(const QString& text);
// The number at the start of a size box after any blanks ("6" 6, "x" 0, " 8x" 8).
int SizeOf(const QString& text);

// The theme an editor works on: the checked one when exactly one is checked, else the last
// selected (-1 when none is).
struct ThemeInQuestion {
    int checkedCount = 0;
    int position = -1;
};
ThemeInQuestion FindThemeInQuestion(const std::vector<ThemeEntry>& entries, int selected);

// The class that legend entry k stands for when one theme is shown (entry 0 is its heading);
// none for the heading or for no entry.
std::optional<int> ClassOfLegendEntry(int entry);

// The theme's value-map renderer, a label placer's background one included; null when it has
// none.
std::shared_ptr<mapcontrol::ValueMapRenderer> ClassesOf(const mapcontrol::MapLayer& layer);

// The point and line editor's choices. `styleCode` is the style chosen at an earlier run
// ("" before any): a text that names no style keeps it.
struct PointLineChoices {
    QColor color;
    QString markerText;
    QString lineStyleText;
    int size = 0;
};
// Writes colour and style (and, for points, marker and size) into class `cls`; throws
// MapControlError when the renderer has no such class.
void ApplyPointLineChoices(mapcontrol::ValueMapRenderer& renderer, int shapeType, int cls,
                           const PointLineChoices& choices, QString& styleCode);

struct FillChoices {
    QColor color;
    int style = 0;
    bool outline = true;
    int outlineSize = 0;
};
// Writes the fill into class `cls`; throws MapControlError when the renderer has no such class.
void ApplyFillChoices(mapcontrol::ValueMapRenderer& renderer, int cls, const FillChoices& choices);

}  // namespace symbols

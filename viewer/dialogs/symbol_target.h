#pragma once

// The class that a symbol editor changes: class k - 1 of the value-map renderer of the one
// checked theme, k being the selected legend entry.

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class ThemeListAccess;

namespace mapcontrol {
class Map;
class ValueMapRenderer;
}  // namespace mapcontrol

struct SymbolTarget {
    std::shared_ptr<mapcontrol::ValueMapRenderer> renderer;
    int cls = 0;
    int shapeType = 0;
};

// None (and the editor does nothing) unless exactly one theme is checked, it is not drawn by a
// statistics classification, a class entry of the legend is selected and the theme is a
// shapefile theme with value-map classes.
std::optional<SymbolTarget> FindSymbolTarget(mapcontrol::Map& map,
                                             const ThemeListAccess& themeList);

/*
 * Runs the checks in order and stops at the first that fails. On success it pairs the layer's
 * value-map renderer with the class index and the layer's shape type.
 */
#include "viewer/dialogs/symbol_target.h"

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "viewer/main_window_roles.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/symbol_choices.h"
#include "viewer/model/theme_layer.h"

std::optional<SymbolTarget> FindSymbolTarget(mapcontrol::Map& map,
                                             const ThemeListAccess& themeList) {
    const std::vector<ThemeEntry> themes = themeList.ThemeEntries();
    const symbols::ThemeInQuestion theme =
        symbols::FindThemeInQuestion(themes, themeList.SelectedThemeIndex());
    if (theme.checkedCount != 1 || themeList.IsStatisticalTheme(theme.position)) {
        return std::nullopt;
    }
    const auto cls = symbols::ClassOfLegendEntry(themeList.SelectedLegendEntry());
    // theme.position indexes the same ThemeEntries snapshot that FindThemeInQuestion searched.
    const QString& path = themes[static_cast<size_t>(theme.position)].path;
    if (!cls || !legend::IsShapefileItem(path)) {
        return std::nullopt;
    }
    // The layer is found among the map's layers by the theme's path.
    const auto layer = ThemeLayer(map.Layers(), path);
    if (!layer) {
        return std::nullopt;
    }
    auto renderer = symbols::ClassesOf(*layer);
    if (!renderer) {
        return std::nullopt;
    }
    return SymbolTarget{renderer, *cls, layer->ShapeType()};
}

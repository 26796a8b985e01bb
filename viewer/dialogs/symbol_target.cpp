#include "viewer/dialogs/symbol_target.h"

#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "viewer/dialogs/symbol_choices.h"
#include "viewer/dialogs/theme_layer.h"
#include "viewer/dialogs/theme_windows_host.h"

std::optional<SymbolTarget> FindSymbolTarget(ThemeWindowsHost& host) {
    const std::vector<ThemeEntry> themes = host.Themes();
    const symbols::ThemeInQuestion theme =
        symbols::FindThemeInQuestion(themes, host.SelectedTheme());
    if (theme.checkedCount != 1 || host.IsStatisticalTheme(theme.position)) {
        return std::nullopt;
    }
    const auto cls = symbols::ClassOfLegendEntry(host.SelectedLegendEntry());
    const QString& item = themes[static_cast<size_t>(theme.position)].item;
    if (!cls || !IsShapefileTheme(item)) {
        return std::nullopt;
    }
    const auto layer = ThemeLayer(host.MainMap(), item);
    if (!layer) {
        return std::nullopt;
    }
    auto renderer = symbols::ClassesOf(*layer);
    if (!renderer) {
        return std::nullopt;
    }
    return SymbolTarget{renderer, *cls, layer->ShapeType()};
}

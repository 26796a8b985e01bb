/*
 * Keeps, in call order, each layer's renderer and statistical flag from before a temporary look,
 * and puts them back in reverse order.
 */
#include "viewer/model/temporary_looks.h"

#include <ranges>

#include "mapcontrol/map_layer.h"
#include "viewer/model/theme_list.h"

void TemporaryLooks::Remember(const std::shared_ptr<mapcontrol::MapLayer>& layer, int statistical) {
    if (layer) {
        looks_.push_back({layer, layer->Renderer(), statistical});
    }
}

void TemporaryLooks::PutBack(ThemeList& themes) {
    for (const Look& look : std::views::reverse(looks_)) {
        const auto layer = look.layer.lock();
        if (!layer) {
            continue;
        }
        for (int row = 0; row < themes.Count(); ++row) {
            // Layers match by object identity, so a reloaded theme's new layer never matches; only
            // the first matching row is changed.
            if (themes.At(row).layer == layer) {
                layer->SetRenderer(look.renderer);
                themes.SetStatistical(row, look.statistical);
                break;
            }
        }
    }
    looks_.clear();
}

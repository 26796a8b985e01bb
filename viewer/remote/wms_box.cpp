/*
 * Geometry helpers for the WMS window's box: widening it by an extent, uniting the layers'
 * extents, clamping latitudes, formatting the sides for the edits and testing a box read back from
 * them.
 */
#include "viewer/remote/wms_box.h"

#include <algorithm>
#include <cmath>

#include "mapcontrol/layers.h"
#include "platform/numbers.h"

namespace remote {

mapcontrol::Rectangle WidenedToHold(const mapcontrol::Rectangle& box,
                                    const mapcontrol::Rectangle& extent) {
    mapcontrol::Rectangle widened = box;
    // Example: box top 10, bottom -5, left 0, right 20 with extent top 12, bottom -3, left -4,
    // right 15 gives top 12, bottom -5, left -4, right 20.
    widened.top = std::max(box.top, extent.top);
    widened.bottom = std::min(box.bottom, extent.bottom);
    widened.left = std::min(box.left, extent.left);
    widened.right = std::max(box.right, extent.right);
    return widened;
}

std::optional<mapcontrol::Rectangle> ThemesExtent(const mapcontrol::Layers& layers) {
    std::optional<mapcontrol::Rectangle> united;
    for (const auto& layer : layers.All()) {
        if (layer != nullptr) {
            const mapcontrol::Rectangle extent = layer->Extent();
            // Null layers are skipped. The first extent is normalized and later ones are joined
            // with United, so all-null layers give no extent.
            united = united ? united->United(extent) : extent.Normalized();
        }
    }
    return united;
}

mapcontrol::Rectangle WithLatitudesOnEarth(const mapcontrol::Rectangle& box) {
    mapcontrol::Rectangle kept = box;
    // Only latitudes are clamped: a top of 95 becomes 90, and longitudes pass unchanged.
    kept.top = std::min(box.top, 90.0);
    kept.bottom = std::max(box.bottom, -90.0);
    return kept;
}

WmsBoxEdits WidenedBoxTexts(const mapcontrol::Rectangle& box) {
    using platform::Str;
    return {Str(box.top, 12, 6), Str(box.bottom, 12, 6), Str(box.right, 12, 6),
            Str(box.left, 12, 6)};
}

bool IsShowableBox(const mapcontrol::Rectangle& box) {
    const bool finite = std::isfinite(box.left) && std::isfinite(box.right) &&
                        std::isfinite(box.top) && std::isfinite(box.bottom);
    return finite && box.right > box.left && box.top > box.bottom;
}

}  // namespace remote

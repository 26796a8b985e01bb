#include "viewer/remote/wms_box.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace remote {

mapcontrol::Rectangle WidenedToHold(const mapcontrol::Rectangle& box,
                                    const mapcontrol::Rectangle& extent) {
    mapcontrol::Rectangle widened = box;
    widened.top = std::max(box.top, extent.top);
    widened.bottom = std::min(box.bottom, extent.bottom);
    widened.left = std::min(box.left, extent.left);
    widened.right = std::max(box.right, extent.right);
    return widened;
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

/*
 * Converts between map units and widget pixels. FitToAspect grows a requested rectangle about its
 * centre so both axes share one scale. ViewTransform stores the extent's left and top with
 * per-axis pixels per unit, which ToPixel multiplies by, while ToMap maps back through the extent
 * and the pixel size.
 */
#include "mapcontrol/view_transform.h"

#include <algorithm>
#include <cmath>

namespace mapcontrol {

Rectangle FitToAspect(const Rectangle& requested, QSize pixels) {
    const double w = requested.right - requested.left;
    const double h = requested.top - requested.bottom;
    if (pixels.width() <= 0 || pixels.height() <= 0 || w == 0 || h == 0) {
        return requested;
    }
    // The larger units-per-pixel wins so the whole request stays visible: 100 by 50 units in 200
    // by 200 pixels gives max(0.5, 0.25) = 0.5, so the height becomes 100 units.
    const double unitsPerPixel =
        std::max(std::abs(w) / pixels.width(), std::abs(h) / pixels.height());
    const double halfW = std::copysign(unitsPerPixel * pixels.width() / 2, w);
    const double halfH = std::copysign(unitsPerPixel * pixels.height() / 2, h);
    const double cx = (requested.left + requested.right) / 2;
    const double cy = (requested.top + requested.bottom) / 2;
    Rectangle fitted = requested;
    fitted.left = cx - halfW;
    fitted.right = cx + halfW;
    fitted.bottom = cy - halfH;
    fitted.top = cy + halfH;
    return fitted;
}

ViewTransform::ViewTransform(const Rectangle& extent, QSize pixels)
    : extent_(extent),
      pixels_(pixels),
      left_(extent.left),
      top_(extent.top),
      sx_(extent.right != extent.left ? pixels.width() / (extent.right - extent.left) : 0),
      sy_(extent.top != extent.bottom ? pixels.height() / (extent.top - extent.bottom) : 0) {}

Point ViewTransform::ToMap(double px, double py) const {
    Point p;
    // max(1, ...) keeps a size without pixels from dividing by zero.
    p.x = extent_.left + px * (extent_.right - extent_.left) / std::max(1, pixels_.width());
    p.y = extent_.top - py * (extent_.top - extent_.bottom) / std::max(1, pixels_.height());
    return p;
}

}  // namespace mapcontrol

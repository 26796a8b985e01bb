/*
 * Holds the arithmetic behind the zoom buttons, dragged and typed boxes, the theme list's height
 * and the identify tool's choice by entry text. ZoomedExtent applies the factors from ZoomFactors
 * in order.
 */
#include "viewer/model/navigation_extent.h"

#include "platform/numbers.h"

namespace viewer {

std::vector<double> ZoomFactors(ZoomDirection direction, bool wmsMode) {
    if (direction == ZoomDirection::In) {
        return {kZoomInFactor};
    }
    if (wmsMode) {
        // Two steps of 1.2 widen the extent 1.44 times in all.
        return {kZoomOutFactor, kZoomOutFactor};
    }
    return {kZoomOutFactor};
}

mapcontrol::Rectangle ZoomedExtent(mapcontrol::Rectangle extent, ZoomDirection direction,
                                   bool wmsMode) {
    for (double factor : ZoomFactors(direction, wmsMode)) {
        extent.ScaleRectangle(factor);
    }
    return extent;
}

bool HasArea(const mapcontrol::Rectangle& r) {
    return r.Width() > 0 && r.Height() > 0;
}

mapcontrol::Rectangle BoxOfTexts(const QString& left, const QString& right, const QString& top,
                                 const QString& bottom) {
    mapcontrol::Rectangle r;
    r.left = platform::ParseNumber(left);
    r.right = platform::ParseNumber(right);
    r.top = platform::ParseNumber(top);
    r.bottom = platform::ParseNumber(bottom);
    return r;
}

int ThemeListHeight(bool overviewVisible, int overviewTop, int overviewWidth) {
    // With an overview top of 500, the list is 400 high when the overview is shown. When it is
    // hidden and the overview is 200 wide, the list is 660 high.
    return overviewVisible ? overviewTop - 100 : overviewTop + overviewWidth - 40;
}

bool IsTifThemeEntry(const QString& entry) {
    // Only these three spellings of the extension are recognised.
    return entry.contains(QLatin1String(".tif")) || entry.contains(QLatin1String(".TIF")) ||
           entry.contains(QLatin1String(".Tif"));
}

bool IsShapefileThemeEntry(const QString& entry) {
    return entry.contains(QLatin1String(".SHP")) || entry.contains(QLatin1String(".shp"));
}

}  // namespace viewer

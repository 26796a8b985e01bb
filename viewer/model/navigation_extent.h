#pragma once

#include <QString>
#include <vector>

#include "mapcontrol/geometry.h"

namespace viewer {

// The steps of the zoom buttons: each factor is applied to the extent in turn, about its
// centre, and the result put on the map after each. A WMS picture is zoomed out twice as far,
// so that the server is asked for a noticeably larger box.
enum class ZoomDirection { In, Out };
inline constexpr double kZoomInFactor = 0.8;
inline constexpr double kZoomOutFactor = 1.2;
std::vector<double> ZoomFactors(ZoomDirection direction, bool wmsMode);

// The extent after all the factors of a zoom, for checking the arithmetic.
mapcontrol::Rectangle ZoomedExtent(mapcontrol::Rectangle extent, ZoomDirection direction,
                                   bool wmsMode);

// A rectangle dragged on a map is used only when it has an area; a click without a drag gives
// a line or a point, which would otherwise leave the map unchanged or collapse it.
bool HasArea(const mapcontrol::Rectangle& r);

// The box typed in the WMS window, read with the locale-independent parser.
mapcontrol::Rectangle BoxOfTexts(const QString& left, const QString& right, const QString& top,
                                 const QString& bottom);

// Height of the theme list with the overview shown (it ends 100 pixels above the overview's top)
// or hidden (it reaches down over the overview's place; the overview's width is part of the
// design's rule).
int ThemeListHeight(bool overviewVisible, int overviewTop, int overviewWidth);

// The local identify looks at the selected entry's text: a TIF image answers with its grid
// cell, a shapefile with its attributes.
bool IsTifThemeEntry(const QString& entry);
bool IsShapefileThemeEntry(const QString& entry);

}  // namespace viewer

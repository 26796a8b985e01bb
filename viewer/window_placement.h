#pragma once

// Where the small result windows (identify, area) first appear: on a corner of the main
// window's map, inside the screen, so that they never cover the menu or the theme list.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace viewer {

enum class MapCorner { TopRight, BottomRight };

// The top-left corner of a window frame of `frameSize` on `corner` of `mapArea`, a few pixels
// in. The frame stays right of the map's left edge and below its top edge where it fits, and
// always inside `screenArea`, whose edges come first. A map area that does not meet the screen
// counts as the whole screen.
QPoint MapCornerPosition(const QRect& mapArea, QSize frameSize, const QRect& screenArea,
                         MapCorner corner);

// Moves a top-level window, before it shows, onto `corner` of `mapArea` (global coordinates),
// inside the available area of the screen the map is on. The frame counts: before the
// window manager has framed the window once, a title bar and borders are allowed for.
void PlaceOnMapCorner(QWidget& window, const QRect& mapArea, MapCorner corner);

// Moves a window that grew past the available area of its screen back inside it.
void KeepInsideScreen(QWidget& window);

}  // namespace viewer

/*
 * Places tool windows at a corner of the map area and keeps windows inside the screen's available
 * area. MapCornerPosition computes the corner point for a frame of a given size; PlaceOnMapCorner
 * and KeepInsideScreen convert between the outer frame and the client area using the platform's
 * expected frame margins.
 */
#include "viewer/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/window_position.h"

namespace viewer {

namespace {

constexpr int kInset = 8;

}  // namespace

QPoint MapCornerPosition(const QRect& mapArea, QSize frameSize, const QRect& screenArea,
                         MapCorner corner) {
    // Only the part of the map on screen counts; when the map is entirely off the screen, the
    // whole screen is used.
    QRect map = mapArea.intersected(screenArea);
    if (map.isEmpty()) {
        map = screenArea;
    }
    // The frame sits kInset pixels in from the right edge. For a map at (0,0) of 800 by 600 and a
    // frame of 200 by 100, x is 592; y is 8 at the top right and 492 at the bottom right.
    int x = map.x() + map.width() - kInset - frameSize.width();
    int y = corner == MapCorner::TopRight ? map.y() + kInset
                                          : map.y() + map.height() - kInset - frameSize.height();
    // The frame's top-left corner may not start left of or above the map's.
    x = std::max(x, map.x());
    y = std::max(y, map.y());
    // A frame larger than the room left still shows whole, as far as the screen allows.
    x = std::max(std::min(x, screenArea.x() + screenArea.width() - frameSize.width()),
                 screenArea.x());
    y = std::max(std::min(y, screenArea.y() + screenArea.height() - frameSize.height()),
                 screenArea.y());
    return {x, y};
}

void KeepInsideScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = platform::ExpectedFrameMargins(window);
    // The outer frame is the client geometry widened by the margins and shifted up and left by the
    // left and top margins.
    const QRect frame(window.geometry().topLeft() - QPoint(margins.left(), margins.top()),
                      window.size().grownBy(margins));
    const QPoint inside =
        platform::InsideScreenPosition(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (inside != frame.topLeft()) {
        // Only the difference is applied to pos(), so the window moves by exactly the shift the
        // frame needs.
        window.move(window.pos() + (inside - frame.topLeft()));
    }
}

void PlaceOnMapCorner(QWidget& window, const QRect& mapArea, MapCorner corner) {
    const QMargins margins = platform::ExpectedFrameMargins(window);
    // The corner is computed for the frame, client size plus margins, within the screen area
    // chosen for this map.
    const QPoint frame = MapCornerPosition(mapArea, window.size().grownBy(margins),
                                           platform::AvailableAreaFor(window, mapArea), corner);
    // The client area is placed: where a move() puts a window not yet framed differs between
    // window systems.
    window.setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), window.size()));
}

}  // namespace viewer

#include "viewer/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace viewer {

namespace {

constexpr int kInset = 8;
// Borders of a frame not yet drawn by the window manager, on each side.
constexpr int kBorderAllowance = 6;

// The frame round the window: its own once the window manager has framed it, else a title bar
// and borders allowed for.
QMargins ExpectedFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (frame != client) {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {kBorderAllowance, titleBar + kBorderAllowance, kBorderAllowance, kBorderAllowance};
}

QRect AvailableAreaAround(const QRect& mapArea) {
    const QScreen* screen = QGuiApplication::screenAt(mapArea.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : mapArea;
}

}  // namespace

QPoint MapCornerPosition(const QRect& mapArea, QSize frameSize, const QRect& screenArea,
                         MapCorner corner) {
    QRect map = mapArea.intersected(screenArea);
    if (map.isEmpty()) {
        map = screenArea;
    }
    int x = map.x() + map.width() - kInset - frameSize.width();
    int y = corner == MapCorner::TopRight ? map.y() + kInset
                                          : map.y() + map.height() - kInset - frameSize.height();
    x = std::max(x, map.x());
    y = std::max(y, map.y());
    // A frame larger than the room left still shows whole, as far as the screen allows.
    x = std::max(std::min(x, screenArea.x() + screenArea.width() - frameSize.width()),
                 screenArea.x());
    y = std::max(std::min(y, screenArea.y() + screenArea.height() - frameSize.height()),
                 screenArea.y());
    return {x, y};
}

QPoint InsideScreenPosition(QPoint frameTopLeft, QSize frameSize, const QRect& screenArea) {
    const int x = std::max(
        std::min(frameTopLeft.x(), screenArea.x() + screenArea.width() - frameSize.width()),
        screenArea.x());
    const int y = std::max(
        std::min(frameTopLeft.y(), screenArea.y() + screenArea.height() - frameSize.height()),
        screenArea.y());
    return {x, y};
}

void KeepInsideScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = ExpectedFrameMargins(window);
    const QRect frame(window.geometry().topLeft() - QPoint(margins.left(), margins.top()),
                      window.size().grownBy(margins));
    const QPoint inside =
        InsideScreenPosition(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (inside != frame.topLeft()) {
        window.move(window.pos() + (inside - frame.topLeft()));
    }
}

void PlaceOnMapCorner(QWidget& window, const QRect& mapArea, MapCorner corner) {
    const QMargins margins = ExpectedFrameMargins(window);
    const QPoint frame = MapCornerPosition(mapArea, window.size().grownBy(margins),
                                           AvailableAreaAround(mapArea), corner);
    // The client area is placed: where a move() puts a window not yet framed differs between
    // window systems.
    window.setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), window.size()));
}

}  // namespace viewer

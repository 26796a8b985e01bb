#pragma once

// Where top-level windows first appear: a tool window centred over the window it belongs to, a
// program's own window in the middle of its screen, always wholly on the screen. Only the first
// showing places a window; later showings leave it where the user put it.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace platform {

// Where a frame of `frameSize` whose top-left corner is at `frameTopLeft` lies wholly inside
// `screenArea`, moved as little as it takes; a frame larger than the area keeps its top-left
// corner (title bar) inside it.
QPoint InsideScreenPosition(QPoint frameTopLeft, QSize frameSize, const QRect& screenArea);

// The top-left corner of a frame of `frameSize` centred over `ownerFrame`, then moved wholly
// inside `screenArea`. An owner that does not meet the screen (or none) counts as the screen.
QPoint CentredPosition(const QRect& ownerFrame, QSize frameSize, const QRect& screenArea);

// The available area of the screen that `ownerFrame` lies on; without an owner on a screen, the
// window's own screen.
QRect AvailableAreaFor(const QWidget& window, const QRect& ownerFrame);

// The frame round a top-level window: its own once the window manager has framed it, else a
// title bar and borders allowed for.
QMargins ExpectedFrameMargins(const QWidget& window);

// Moves a top-level window, before it shows, so that its frame is centred over `ownerFrame`
// (global coordinates) and inside the available area of the owner's screen. An empty owner
// stands for that screen: the window goes to its middle.
void PlaceCentredOver(QWidget& window, const QRect& ownerFrame);

// The frame of the window the user works in: the active window, or an empty rectangle when no
// window of the program is active.
QRect ActiveWindowFrame();

// The first time `window` shows, it is placed centred over the frame that `ownerFrame` gives
// at that moment (see PlaceCentredOver); later showings keep the place the user left it at.
void CentreOnFirstShow(QWidget& window, std::function<QRect()> ownerFrame);

}  // namespace platform

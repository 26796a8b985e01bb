#pragma once

// One user action, one drawing per map. While a OneDrawing lives on the window thread, a map
// asked to redraw (Refresh, an extent put) only notes it; when the outermost one ends, every
// map asked draws once, in the order first asked, and what their drawing handlers ask of other
// maps is drawn after them, once. Anything that needs the picture itself (RenderToImage at the
// map's own size, DrawShape outside a drawing, the exports) draws a waiting map first, so code
// inside the action sees the same pictures as before, only fewer drawings are made.
//
// Put one at the start of a handler of a user's action that moves, opens or fetches; nested
// ones (a handler that calls another) join the outermost.

#include <QPointer>
#include <vector>

namespace mapcontrol {

class Map;

class OneDrawing {
  public:
    OneDrawing();
    ~OneDrawing();
    OneDrawing(const OneDrawing&) = delete;
    OneDrawing& operator=(const OneDrawing&) = delete;

    // For the map: true when the drawing is held and the map now waits for the end of the
    // action; false when it must draw at once.
    static bool Hold(Map& map);
    // For the map: it draws now (or is gone); true when it was waiting.
    static bool Forget(const Map& map);
    static bool Waiting(const Map& map);

  private:
    static void DrawWaiting();
};

}  // namespace mapcontrol

#pragma once

// The looks that the transparency switch and a statistics classification give themes for a
// while, with what each theme looked like before: switching transparency off gives just those
// themes their former look back, so every other theme keeps the classes, symbols and labels the
// user gave it.

#include <memory>
#include <vector>

class ThemeList;

namespace mapcontrol {
class FeatureRenderer;
class MapLayer;
}  // namespace mapcontrol

class TemporaryLooks {
  public:
    // Remembers the layer's renderer and the theme's statistical flag before a temporary look
    // replaces them.
    void Remember(const std::shared_ptr<mapcontrol::MapLayer>& layer, int statistical);

    // Gives every remembered layer that is still a theme of the list its former renderer and
    // flag, the latest first, so that a theme changed twice ends as it was before the first
    // change; then forgets them all. A theme deleted or loaded again since keeps what it has.
    void PutBack(ThemeList& themes);

    bool Empty() const { return looks_.empty(); }

  private:
    struct Look {
        std::weak_ptr<mapcontrol::MapLayer> layer;
        std::shared_ptr<mapcontrol::FeatureRenderer> renderer;
        int statistical = 0;
    };
    std::vector<Look> looks_;
};

#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "mapcontrol/map_settings.h"
#include "mapcontrol/view_transform.h"

namespace mapcontrol {

// A layer that could not be drawn: its index in the render's layers, why (naming its file), and
// the layer itself, so that a caller can tell a failure it has already reported.
struct LayerError {
    int index = 0;
    QString message;
    std::weak_ptr<const Layer> layer;
};

// Turns map settings into a picture: layers from the last index to index 0, each drawn in full
// before the next, the selection over layer 0, with a call after every layer (hidden ones included) so that callers can draw
// on top of what is there so far. Needs no widget. Each visible layer's drawing goes through a
// runner, which may run it elsewhere (on another thread, while the caller's thread waits) or
// abandon the render; the calls after each layer always come on the calling thread.
class RenderJob final {
  public:
    using AfterLayer = std::function<void(int index, QPainter& painter, const ViewTransform& view)>;
    // Runs `draw` (layer `index`'s drawing) to its end, wherever it likes, and returns true; or
    // returns false to abandon the render.
    using LayerRunner = std::function<bool(int index, const std::function<void()>& draw)>;

    explicit RenderJob(MapSettings settings);

    // Without a runner every layer is drawn on the calling thread.
    QImage Run(const AfterLayer& afterLayer = {}, const LayerRunner& runner = {});
    // The last run was abandoned by its runner: its picture is incomplete.
    bool Abandoned() const { return abandoned_; }
    // The same drawing on any painter whose device has the settings' size (a metafile, ...):
    // the background, then the layers.
    void Draw(QPainter& painter, const AfterLayer& afterLayer = {});
    // Layers that failed to draw in the last run; the others were drawn all the same.
    const std::vector<LayerError>& Errors() const { return errors_; }

  private:
    void DrawLayers(QPainter& painter, const AfterLayer& afterLayer, const LayerRunner& runner);
    void DrawSelection(QPainter& painter, const ViewTransform& view) const;
    void DrawLayer(int index, const std::shared_ptr<Layer>& layer, QPainter& painter,
                   const ViewTransform& view);

    MapSettings settings_;
    std::vector<LayerError> errors_;
    bool abandoned_ = false;
};

}  // namespace mapcontrol

#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

#include "mapcontrol/map_settings.h"
#include "mapcontrol/view_transform.h"

namespace mapcontrol {

struct LayerError {
    int index = 0;
    QString message;
};

// Turns map settings into a picture: layers from the last index to index 0, each drawn in full
// before the next, with a call after every layer (hidden ones included) so that callers can draw
// on top of what is there so far. Synchronous; needs no widget.
class RenderJob final {
  public:
    using AfterLayer = std::function<void(int index, QPainter& painter, const ViewTransform& view)>;

    explicit RenderJob(MapSettings settings);

    QImage Run(const AfterLayer& afterLayer = {});
    // Layers that failed to draw in the last run; the others were drawn all the same.
    const std::vector<LayerError>& Errors() const { return errors_; }

  private:
    void DrawLayer(int index, const Layer& layer, QPainter& painter, const ViewTransform& view);

    MapSettings settings_;
    std::vector<LayerError> errors_;
};

}  // namespace mapcontrol

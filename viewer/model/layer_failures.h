#pragma once

// Layers that cannot be drawn (a damaged picture, a file gone from the disk) are left out of the
// map and reported; the window that draws says them in a message. A broken layer fails on every
// redraw and in both maps, so the user hears of each failing layer once, until its theme is
// loaded again.

#include <QStringList>
#include <memory>
#include <vector>

#include "mapcontrol/render_job.h"

namespace mapcontrol {
class Layer;
}  // namespace mapcontrol

namespace viewer {

class LayerFailureLog final {
  public:
    // The messages of the failures whose layers were not reported before, in the order of the
    // render, with the layer's file in its Windows form; the layers are remembered as reported.
    // Layers already gone are left out.
    QStringList NewFailures(const std::vector<mapcontrol::LayerError>& errors);

  private:
    bool Reported(const std::shared_ptr<const mapcontrol::Layer>& layer) const;

    std::vector<std::weak_ptr<const mapcontrol::Layer>> reported_;
};

// A refusal message followed, on a line of its own, by why the layer could not be read (its
// file in its Windows form), when the layer says why.
QString WithLayerReason(const QString& message, const mapcontrol::Layer& layer);

}  // namespace viewer

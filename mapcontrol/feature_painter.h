#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <memory>
#include <vector>

#include "mapcontrol/feature_geometry.h"
#include "mapcontrol/geometry.h"
#include "mapcontrol/symbol.h"
#include "mapcontrol/view_transform.h"

namespace mapcontrol {

class MapLayer;
class FeatureRenderer;

// Draws features onto a painter for one view. Only features whose bounds meet the view are
// visited, and consecutive vertices that land on the same pixel are drawn once, so a whole
// continent at a small scale costs about as much as its outline in pixels.
class FeaturePainter {
  public:
    FeaturePainter(QPainter& painter, const ViewTransform& view);

    // Every feature of the layer with its renderer's symbols (the layer's own symbol without a
    // renderer); a label placer's labels go on top.
    void DrawLayer(const MapLayer& layer);
    // One shape with one symbol, its style read by the shape's kind.
    void DrawShape(const Shape& shape, const Symbol& symbol);

  private:
    enum class Pass { Fill, Line, Marker };

    void DrawFeatures(const MapLayer& layer, const FeatureRenderer* renderer,
                      const std::vector<int>& features);
    void Use(const Symbol* symbol, int kind);
    void DrawPolygon(const FeatureGeometry& g, size_t feature);
    void DrawLine(const FeatureGeometry& g, size_t feature);
    void DrawPoints(const FeatureGeometry& g, size_t feature);
    void DrawMarkerAt(QPoint pixel);
    // Pixels of one part's vertices with repeats dropped into points_; false when a vertex
    // lies so far outside that integer pixels would overflow.
    bool PartPixels(const FeatureGeometry& g, size_t part);
    QPolygonF PartPolygonF(const FeatureGeometry& g, size_t part) const;

    QPainter& painter_;
    ViewTransform view_;
    std::vector<QPoint> points_;
    const Symbol* current_ = nullptr;
    QPen outline_;
    // Markers drawn once per symbol of this layer draw; points of several classes interleave.
    struct Marker {
        const Symbol* symbol;
        QImage image;
        QPoint hotSpot;
    };
    std::vector<Marker> markers_;
    size_t marker_ = 0;
    // Per pixel, the marker (index + 1) last centred there: a dense point layer at a small scale
    // puts many points of one class on the same pixel, and drawing them again changes nothing.
    std::vector<uint32_t> stamped_;
};

}  // namespace mapcontrol

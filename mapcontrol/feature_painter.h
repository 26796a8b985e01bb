#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "mapcontrol/draw_stop.h"
#include "mapcontrol/feature_geometry.h"
#include "mapcontrol/geometry.h"
#include "mapcontrol/symbol.h"
#include "mapcontrol/view_transform.h"

namespace mapcontrol {

class MapLayer;
class FeatureRenderer;
struct SymbolPlan;

// Draws features onto a painter for one view. Only features whose bounds meet the view are
// visited, and consecutive vertices that land on the same pixel are drawn once, so a whole
// continent at a small scale costs about as much as its outline in pixels.
//
// A large layer drawn onto a picture (a QImage without transform or clip) is drawn in horizontal
// bands of the picture, one thread and one painter per band, each over its own rows of the same
// memory; the features and their symbols are worked out once, and each band draws, in the same
// order, the features that reach its rows. The picture is the same whatever the number of threads.
class FeaturePainter {
  public:
    // `threads`: 0 follows the machine's cores; 1 draws on the calling thread only.
    FeaturePainter(QPainter& painter, const ViewTransform& view, int threads = 0);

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
    // Whether the marker of a point at `p` is drawn, by its reach and the stamps; its pixel.
    bool StampPoint(QPointF p, QPoint& pixel);
    // Beyond this many pixels from the view, integer pixels risk overflow in Qt's rasteriser;
    // such features take the slower floating-point path, which Qt clips itself. Being a power of
    // two it also lets FloorToInt round by a shift instead of a call to floor().
    static constexpr double kIntegerPixelLimit = 1 << 22;
    static int FloorToInt(double v) {
        return static_cast<int>(v + kIntegerPixelLimit) - static_cast<int>(kIntegerPixelLimit);
    }
    // The pixel a point falls on, for a point near enough to the view for integer pixels.
    static QPoint PixelOf(QPointF p) { return {FloorToInt(p.x()), FloorToInt(p.y())}; }

    // Banded drawing (feature_painter_bands.cpp); false when the painter's device cannot be
    // banded or the layer is too small to gain by it, and nothing was drawn.
    bool DrawFeaturesInBands(const MapLayer& layer, const FeatureRenderer* renderer,
                             const std::vector<int>& features);
    void PlanSymbols(const MapLayer& layer, const FeatureRenderer* renderer,
                     const std::vector<int>& features, SymbolPlan& plan) const;
    // The threads that share work on this many features; the bands of the picture they draw in
    // (1 when the painter's picture cannot be banded).
    int ThreadsFor(size_t features) const;
    int BandsFor(size_t features);
    // Runs draw(band painter, top, bottom) for each band between `borders` (rows, 0 to the
    // height), each on a thread of its own, over the painter's picture.
    void PaintInBands(const std::vector<int>& borders,
                      const std::function<void(FeaturePainter&, int, int)>& draw);
    // The markers of a point layer, planned once for the whole picture: of the markers centred on
    // one pixel, one hidden under a later one is not drawn;
    // the markers kept are listed band after band, each band's in drawing order.
    class MarkerShapes;
    struct PointPlan {
        struct Stamp {
            uint32_t vertex;
            uint32_t marker;  // into markers_
        };
        std::vector<Stamp> stamps;
        std::vector<size_t> bandStart;  // per band, its first stamp; the end after the last
        std::vector<int> borders;       // the rows where bands meet, 0 to the height
    };
    // A point layer drawn from a plan, in bands where the picture allows; false when no plan can
    // be made (features not in drawing order, a renderer that cannot plan, too many markers for
    // the picture) and nothing was drawn.
    bool DrawPlannedPoints(const MapLayer& layer, const FeatureRenderer* renderer,
                           const std::vector<int>& features);
    bool PlanPoints(const FeatureGeometry& g, const std::vector<int>& features,
                    const SymbolPlan& plan, int bands, PointPlan& points);
    // The polygons or lines of the plan that reach this painter's rows, their pens reaching at
    // most `margin` pixels beyond their bounds.
    void DrawBand(const FeatureGeometry& g, const std::vector<int>& features,
                  const SymbolPlan& plan, double margin);
    // The markers centred in bands firstBand .. lastBand that reach this painter's rows.
    void DrawBandPoints(const FeatureGeometry& g, const PointPlan& points, int firstBand,
                        int lastBand);
    // Whether the feature, its pen `margin` pixels wide, reaches this painter's rows.
    bool ReachesBand(const FeatureGeometry& g, size_t feature, double margin) const;

    // Pixels of one part's vertices with repeats dropped into points_; false when a vertex
    // lies so far outside that integer pixels would overflow.
    bool PartPixels(const FeatureGeometry& g, size_t part);
    QPolygonF PartPolygonF(const FeatureGeometry& g, size_t part) const;

    QPainter& painter_;
    ViewTransform view_;
    int threads_;
    DrawStop stop_;
    // The rows of the picture this painter draws (a band), all of them by default.
    int bandTop_ = INT_MIN;
    int bandBottom_ = INT_MAX;
    std::vector<QPoint> points_;
    const Symbol* current_ = nullptr;
    QPen outline_;
    // Markers drawn once per look of this layer draw's symbols; points of several classes
    // interleave.
    struct Marker {
        QImage image;
        QPoint hotSpot;
    };
    // What a marker's picture is made of.
    struct MarkerLook {
        int style;
        int size;
        quint32 color;
        bool outline;
        quint32 outlineColor;

        static MarkerLook Of(const Symbol& s) {
            return {s.Style(), s.Size(), s.Color(), s.Outline(), s.OutlineColor()};
        }
        bool operator==(const MarkerLook&) const = default;
    };
    struct MarkerLookHash {
        size_t operator()(const MarkerLook& m) const {
            const uint64_t colours = uint64_t{m.color} << 32 | m.outlineColor;
            const uint64_t shape = uint64_t(uint32_t(m.style)) << 33 |
                                   uint64_t(uint32_t(m.size)) << 1 | (m.outline ? 1 : 0);
            return std::hash<uint64_t>()(colours * 0x9E3779B97F4A7C15ull ^ shape);
        }
    };
    std::vector<Marker> markers_;
    std::unordered_map<MarkerLook, size_t, MarkerLookHash> markerOf_;
    size_t marker_ = 0;
    // Per pixel, the marker (index + 1) last centred there: a dense point layer at a small scale
    // puts many points of one class on the same pixel, and drawing them again changes nothing.
    std::vector<uint32_t> stamped_;
};

}  // namespace mapcontrol

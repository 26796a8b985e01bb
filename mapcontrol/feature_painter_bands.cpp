#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/run_on_threads.h"
#include "mapcontrol/symbol_style.h"

namespace mapcontrol {

namespace {

// Below this many features the threads would cost more than they save.
constexpr size_t kMinFeaturesForBands = 2000;
// A band is at least this many rows high.
constexpr int kMinBandRows = 32;

// The picture under the painter when it may be drawn in bands: painted straight, without a
// transform, a clip or a blend that another painter would not repeat.
QImage* BandablePicture(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image ||
        painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    const bool plain = painter.deviceTransform().isIdentity() && !painter.hasClipping() &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                       painter.opacity() == 1.0;
    const QImage::Format format = image->format();
    const bool thirtyTwoBits = format == QImage::Format_ARGB32_Premultiplied ||
                               format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    return plain && thirtyTwoBits ? image : nullptr;
}

int BandCount(int threads, int rows) {
    const int machine = static_cast<int>(UsableCores());
    return std::clamp(std::min(threads > 0 ? threads : machine, rows / kMinBandRows), 1, 64);
}

// The rows where bands meet (bands + 1 of them, from 0 to the height), placed so that each band
// holds about as many vertices as the next: a layer that covers part of the picture keeps every
// thread busy. Any placing gives the same picture.
std::vector<int> BandBorders(const FeatureGeometry& g, const std::vector<int>& features,
                             const ViewTransform& view, int bands) {
    const int height = view.Size().height();
    std::vector<double> weight(static_cast<size_t>(height), 0);
    double total = 0;
    for (const int f : features) {
        const auto feature = static_cast<size_t>(f);
        if (feature >= g.FeatureCount() || !g.hasGeometry[feature]) {
            continue;
        }
        const Rectangle b = g.Bounds(feature);
        const double row = (view.Top() - (b.top + b.bottom) / 2) * view.ScaleY();
        const double vertices =
            g.EndPoint(g.EndPart(feature) - 1) - g.FirstPoint(g.FirstPart(feature));
        weight[static_cast<size_t>(std::clamp(row, 0.0, height - 1.0))] += vertices;
        total += vertices;
    }
    std::vector<int> borders{0};
    double sum = 0;
    for (int row = 0; row < height && static_cast<int>(borders.size()) < bands; ++row) {
        sum += weight[static_cast<size_t>(row)];
        if (sum >= total * static_cast<double>(borders.size()) / bands) {
            borders.push_back(row + 1);
        }
    }
    while (static_cast<int>(borders.size()) <= bands) {
        borders.push_back(height);
    }
    borders.back() = height;
    return borders;
}

}  // namespace

int FeaturePainter::ThreadsFor(size_t features) const {
    if (threads_ == 1 || features < kMinFeaturesForBands) {
        return 1;
    }
    return threads_ > 0 ? threads_ : static_cast<int>(UsableCores());
}

int FeaturePainter::BandsFor(size_t features) {
    QImage* picture = BandablePicture(painter_);
    // The bands cover the view's rows: a picture of another size is drawn on one thread.
    if (picture == nullptr || picture->size() != view_.Size() || ThreadsFor(features) == 1) {
        return 1;
    }
    return BandCount(threads_, picture->height());
}

void FeaturePainter::PaintInBands(const std::vector<int>& borders,
                                  const std::function<void(FeaturePainter&, int, int)>& draw) {
    QImage* picture = BandablePicture(painter_);
    uchar* bits = picture->bits();
    const qsizetype bytesPerLine = picture->bytesPerLine();
    const int height = picture->height();
    RunOnThreads(borders.size() - 1, [&](size_t b) {
        const int top = borders[b];
        const int bottom = borders[b + 1];
        if (top == bottom) {
            return;
        }
        // A picture over the same memory for each band, clipped to the band's rows: a clip,
        // unlike a smaller picture, leaves every line and dash where it falls on the whole
        // picture.
        QImage whole(bits, picture->width(), height, bytesPerLine, picture->format());
        QPainter painter(&whole);
        painter.setRenderHints(painter_.renderHints());
        painter.setClipRect(0, top, picture->width(), bottom - top);
        FeaturePainter band(painter, view_, 1);
        band.stop_ = stop_;
        band.bandTop_ = top;
        band.bandBottom_ = bottom;
        band.markers_ = markers_;
        draw(band, top, bottom);
    });
    current_ = nullptr;
}

bool FeaturePainter::DrawFeaturesInBands(const MapLayer& layer, const FeatureRenderer* renderer,
                                         const std::vector<int>& features) {
    const int bands = BandsFor(features.size());
    if (bands < 2) {
        return false;
    }
    SymbolPlan plan;
    PlanSymbols(layer, renderer, features, plan);
    const FeatureGeometry& g = layer.Geometry();
    // The pen reaches beyond the outline by half its width; rounding to pixels adds one more.
    double margin = 2;
    for (const std::shared_ptr<Symbol>& symbol : plan.symbols) {
        const QPen pen = g.kind == FeatureGeometry::Lines ? LinePen(*symbol) : OutlinePen(*symbol);
        margin = std::max(margin, pen.widthF() + 2);
    }
    PaintInBands(BandBorders(g, features, view_, bands),
                 [&](FeaturePainter& band, int, int) { band.DrawBand(g, features, plan, margin); });
    return true;
}

void FeaturePainter::PlanSymbols(const MapLayer& layer, const FeatureRenderer* renderer,
                                 const std::vector<int>& features, SymbolPlan& plan) const {
    if (renderer) {
        renderer->PlanSymbols(layer, features, plan);
        return;
    }
    plan.Reset(features.size());
    plan.symbols = {layer.Symbol()};
    for (size_t i = 0; i < features.size(); ++i) {
        plan.SetWhich(i, 0);
    }
}

void FeaturePainter::DrawBand(const FeatureGeometry& g, const std::vector<int>& features,
                              const SymbolPlan& plan, double margin) {
    for (size_t i = 0; i < features.size(); ++i) {
        if (stop_.At(i)) {
            break;
        }
        const uint32_t which = plan.Which(i);
        if (which == SymbolPlan::kNone) {
            continue;
        }
        const auto feature = static_cast<size_t>(features[i]);
        if (feature >= g.FeatureCount() || !g.hasGeometry[feature] ||
            !ReachesBand(g, feature, margin)) {
            continue;
        }
        const Symbol* symbol = plan.symbols[which].get();
        if (symbol != current_) {
            Use(symbol, g.kind);
        }
        if (g.kind == FeatureGeometry::Polygons) {
            DrawPolygon(g, feature);
        } else {
            DrawLine(g, feature);
        }
    }
    current_ = nullptr;
}

bool FeaturePainter::ReachesBand(const FeatureGeometry& g, size_t feature, double margin) const {
    const Rectangle b = g.Bounds(feature);
    const double top = (view_.Top() - b.top) * view_.ScaleY();
    const double bottom = (view_.Top() - b.bottom) * view_.ScaleY();
    return std::min(top, bottom) - margin < bandBottom_ &&
           std::max(top, bottom) + margin >= bandTop_;
}

}  // namespace mapcontrol

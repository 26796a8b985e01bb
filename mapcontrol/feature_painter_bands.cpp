#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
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

// Runs work(0) .. work(n - 1), each on a thread of its own (the first on this one), and passes on
// the first exception any of them threw.
template <typename Work>
void RunOnThreads(size_t n, Work work) {
    std::vector<std::exception_ptr> failures(n);
    const auto run = [&](size_t i) {
        try {
            work(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(n);
    for (size_t i = 1; i < n; ++i) workers.emplace_back(run, i);
    if (n > 0) {
        run(0);
    }
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

int BandCount(int threads, int rows) {
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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

bool FeaturePainter::DrawFeaturesInBands(const MapLayer& layer, const FeatureRenderer* renderer,
                                         const std::vector<int>& features) {
    QImage* picture = BandablePicture(painter_);
    if (picture == nullptr || features.size() < kMinFeaturesForBands || threads_ == 1 ||
        layer.Geometry().kind == FeatureGeometry::Points) {
        return false;
    }
    const int bands = BandCount(threads_, picture->height());
    SymbolPlan plan;
    if (bands < 2 || !PlanSymbols(layer, renderer, features, plan)) {
        return false;
    }
    const FeatureGeometry& g = layer.Geometry();
    const std::vector<int> borders = BandBorders(g, features, view_, bands);
    const PointPlan points =
        g.kind == FeatureGeometry::Points ? PlanPoints(g, features, plan, borders) : PointPlan{};
    // The bands whose markers may reach a band: those within the largest marker's height.
    int markerHeight = 0;
    for (const Marker& marker : markers_) {
        markerHeight = std::max(markerHeight, marker.image.height());
    }
    uchar* bits = picture->bits();
    const qsizetype bytesPerLine = picture->bytesPerLine();
    const int height = picture->height();
    RunOnThreads(static_cast<size_t>(bands), [&](size_t b) {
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
        band.bandTop_ = top;
        band.bandBottom_ = bottom;
        band.markers_ = markers_;
        const auto bandOf = [&](int row) {
            const auto after =
                std::upper_bound(borders.begin(), borders.end(), std::clamp(row, 0, height - 1));
            return static_cast<int>(after - borders.begin()) - 1;
        };
        band.DrawBand(g, features, plan, points, bandOf(top - markerHeight),
                      bandOf(bottom - 1 + markerHeight));
    });
    current_ = nullptr;
    return true;
}

bool FeaturePainter::PlanSymbols(const MapLayer& layer, const FeatureRenderer* renderer,
                                 const std::vector<int>& features, SymbolPlan& plan) const {
    if (renderer) {
        return renderer->PlanSymbols(layer, features, plan);
    }
    plan.symbols = {layer.Symbol()};
    plan.which.assign(features.size(), 0);
    return true;
}

FeaturePainter::PointPlan FeaturePainter::PlanPoints(const FeatureGeometry& g,
                                                     const std::vector<int>& features,
                                                     const SymbolPlan& plan,
                                                     const std::vector<int>& borders) {
    // Every symbol's marker, made here once: the bands only look them up.
    std::vector<uint32_t> markerOf;
    for (const std::shared_ptr<Symbol>& symbol : plan.symbols) {
        Use(symbol.get(), FeatureGeometry::Points);
        markerOf.push_back(static_cast<uint32_t>(marker_));
    }
    current_ = nullptr;
    const QSize size = view_.Size();
    std::vector<uint8_t> bandOfRow(static_cast<size_t>(size.height()));
    for (size_t b = 0; b + 1 < borders.size(); ++b) {
        std::fill(bandOfRow.begin() + borders[b], bandOfRow.begin() + borders[b + 1],
                  static_cast<uint8_t>(b));
    }
    stamped_.assign(static_cast<size_t>(size.width()) * size.height(), 0);
    PointPlan points;
    points.drawn.assign((g.PointCount() + 63) / 64, 0);
    points.band.assign(g.PointCount(), PointPlan::kAway);
    const auto draw = [&points](uint32_t k) {
        std::atomic_ref<uint64_t>(points.drawn[k / 64])
            .fetch_or(uint64_t{1} << (k % 64), std::memory_order_relaxed);
    };
    const auto vertices = [&](size_t i, auto visit) {
        const auto feature = static_cast<size_t>(features[i]);
        if (plan.which[i] == SymbolPlan::kNone || feature >= g.FeatureCount() ||
            !g.hasGeometry[feature]) {
            return;
        }
        const uint32_t marker = markerOf[plan.which[i]];
        for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
            for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) visit(k, marker);
        }
    };
    const size_t runs = borders.size() - 1;
    // First, on every thread a run of the features: the band each marker is centred in, by the
    // row of its pixel (the nearest row for a pixel outside the picture). A marker centred outside
    // the picture is never stamped: it is drawn whenever it reaches the picture at all.
    RunOnThreads(runs, [&](size_t run) {
        const size_t end = features.size() * (run + 1) / runs;
        for (size_t i = features.size() * run / runs; i < end; ++i) {
            vertices(i, [&](uint32_t k, uint32_t marker) {
                const QImage& image = markers_[marker].image;
                const int reach = std::max(image.width(), image.height());
                const QPointF p = view_.ToPixel(g.X(k), g.Y(k));
                if (!(p.x() > -reach && p.y() > -reach && p.x() < size.width() + reach &&
                      p.y() < size.height() + reach)) {
                    return;
                }
                const QPoint pixel = PixelOf(p);
                const int row = std::clamp(pixel.y(), 0, size.height() - 1);
                const bool inside = pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < size.width() &&
                                    pixel.y() < size.height();
                points.band[k] = static_cast<uint8_t>(bandOfRow[static_cast<size_t>(row)] |
                                                      (inside ? 0 : PointPlan::kUnstamped));
                if (!inside) {
                    draw(k);
                }
            });
        }
    });
    // Then the stamps: a marker's stamp depends only on the markers centred on the same pixel
    // before it, so each band stamps, in drawing order, the markers centred on its own rows.
    RunOnThreads(runs, [&](size_t band) {
        for (size_t i = 0; i < features.size(); ++i) {
            vertices(i, [&](uint32_t k, uint32_t marker) {
                if (points.band[k] != band) {
                    return;
                }
                QPoint pixel;
                if (StampPoint(view_.ToPixel(g.X(k), g.Y(k)), markers_[marker].image, marker + 1,
                               size, stamped_, pixel)) {
                    draw(k);
                }
            });
        }
    });
    return points;
}

void FeaturePainter::DrawBand(const FeatureGeometry& g, const std::vector<int>& features,
                              const SymbolPlan& plan, const PointPlan& points, int firstBand,
                              int lastBand) {
    const bool shapes = g.kind != FeatureGeometry::Points;
    // The pen reaches beyond the outline by half its width; rounding to pixels adds one more.
    double margin = 2;
    for (const std::shared_ptr<Symbol>& symbol : plan.symbols) {
        const QPen pen = g.kind == FeatureGeometry::Lines ? LinePen(*symbol) : OutlinePen(*symbol);
        margin = std::max(margin, pen.widthF() + 2);
    }
    for (size_t i = 0; i < features.size(); ++i) {
        if (plan.which[i] == SymbolPlan::kNone) {
            continue;
        }
        const auto feature = static_cast<size_t>(features[i]);
        if (feature >= g.FeatureCount() || !g.hasGeometry[feature] ||
            (shapes && !ReachesBand(g, feature, margin))) {
            continue;
        }
        const Symbol* symbol = plan.symbols[plan.which[i]].get();
        if (symbol != current_) {
            Use(symbol, g.kind);
        }
        switch (g.kind) {
            case FeatureGeometry::Polygons:
                DrawPolygon(g, feature);
                break;
            case FeatureGeometry::Lines:
                DrawLine(g, feature);
                break;
            default:
                DrawPlannedPoints(g, feature, points, firstBand, lastBand);
                break;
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

void FeaturePainter::DrawPlannedPoints(const FeatureGeometry& g, size_t feature,
                                       const PointPlan& points, int firstBand, int lastBand) {
    const Marker& marker = markers_[marker_];
    for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
        for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) {
            const int band = points.band[k] & ~PointPlan::kUnstamped;
            if (band < firstBand || band > lastBand ||
                (points.drawn[k / 64] >> (k % 64) & 1) == 0) {
                continue;
            }
            const QPoint pixel = PixelOf(view_.ToPixel(g.X(k), g.Y(k)));
            const int top = pixel.y() - marker.hotSpot.y();
            if (top < bandBottom_ && top + marker.image.height() > bandTop_) {
                DrawMarkerAt(pixel);
            }
        }
    }
}

}  // namespace mapcontrol

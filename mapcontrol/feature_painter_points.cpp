#include <algorithm>
#include <atomic>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/run_on_threads.h"

namespace mapcontrol {

namespace {

constexpr uint8_t kAway = 0xFF;  // a vertex whose marker cannot reach the picture

}  // namespace

bool FeaturePainter::PlanPoints(const FeatureGeometry& g, const std::vector<int>& features,
                                const SymbolPlan& plan, const std::vector<int>& borders,
                                PointPlan& points) {
    // The bands draw vertex after vertex, which is drawing order when the features are.
    if (!std::is_sorted(features.begin(), features.end())) {
        return false;
    }
    // Every symbol's marker, made here once: the bands only look them up.
    std::vector<uint8_t> markerOf;
    for (const std::shared_ptr<Symbol>& symbol : plan.symbols) {
        Use(symbol.get(), FeatureGeometry::Points);
        if (marker_ >= kAway) {
            current_ = nullptr;
            return false;
        }
        markerOf.push_back(static_cast<uint8_t>(marker_));
    }
    current_ = nullptr;
    const QSize size = view_.Size();
    const size_t bands = borders.size() - 1;
    std::vector<uint8_t> bandOfRow(static_cast<size_t>(size.height()));
    for (size_t b = 0; b < bands; ++b) {
        std::fill(bandOfRow.begin() + borders[b], bandOfRow.begin() + borders[b + 1],
                  static_cast<uint8_t>(b));
    }
    points.drawn.assign((g.PointCount() + 63) / 64, 0);
    points.band.assign(g.PointCount(), kAway);
    points.marker.assign(g.PointCount(), 0);
    const auto draw = [&points](uint32_t k) {
        std::atomic_ref<uint64_t>(points.drawn[k / 64])
            .fetch_or(uint64_t{1} << (k % 64), std::memory_order_relaxed);
    };
    // Visits the vertices of the features in runs[run], in drawing order.
    const size_t runs = bands;
    const auto vertices = [&](size_t run, auto visit) {
        const size_t end = features.size() * (run + 1) / runs;
        for (size_t i = features.size() * run / runs; i < end; ++i) {
            const auto feature = static_cast<size_t>(features[i]);
            if (plan.which[i] == SymbolPlan::kNone || feature >= g.FeatureCount() ||
                !g.hasGeometry[feature]) {
                continue;
            }
            const uint8_t marker = markerOf[plan.which[i]];
            for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
                for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) visit(k, marker);
            }
        }
    };
    // Each thread takes a run of the features: the band each marker is centred in, by the row of
    // its pixel (the nearest row for a pixel outside the picture), counted per band. A marker
    // centred outside the picture is never stamped: it is drawn whenever it reaches the picture.
    std::vector<std::vector<size_t>> counts(runs, std::vector<size_t>(bands, 0));
    RunOnThreads(runs, [&](size_t run) {
        vertices(run, [&](uint32_t k, uint8_t marker) {
            const QImage& image = markers_[marker].image;
            const int reach = std::max(image.width(), image.height());
            const QPointF p = view_.ToPixel(g.X(k), g.Y(k));
            if (!(p.x() > -reach && p.y() > -reach && p.x() < size.width() + reach &&
                  p.y() < size.height() + reach)) {
                return;
            }
            const QPoint pixel = PixelOf(p);
            const uint8_t band =
                bandOfRow[static_cast<size_t>(std::clamp(pixel.y(), 0, size.height() - 1))];
            const bool inside = pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < size.width() &&
                                pixel.y() < size.height();
            points.band[k] = inside ? band : static_cast<uint8_t>(band | PointPlan::kUnstamped);
            points.marker[k] = marker;
            ++counts[run][band];
            if (!inside) {
                draw(k);
            }
        });
    });
    // The vertices listed band after band, each band's in drawing order (runs in order).
    points.bandStart.assign(bands + 1, 0);
    std::vector<std::vector<size_t>> next(runs, std::vector<size_t>(bands, 0));
    size_t total = 0;
    for (size_t b = 0; b < bands; ++b) {
        points.bandStart[b] = total;
        for (size_t run = 0; run < runs; ++run) {
            next[run][b] = total;
            total += counts[run][b];
        }
    }
    points.bandStart[bands] = total;
    points.order.resize(total);
    RunOnThreads(runs, [&](size_t run) {
        vertices(run, [&](uint32_t k, uint8_t /*marker*/) {
            if (points.band[k] != kAway) {
                points.order[next[run][points.band[k] & ~PointPlan::kUnstamped]++] = k;
            }
        });
    });
    // The stamps: a marker's stamp depends only on the markers centred on the same pixel before
    // it, so each band stamps, in drawing order, the markers centred on its own rows.
    stamped_.assign(static_cast<size_t>(size.width()) * size.height(), 0);
    RunOnThreads(bands, [&](size_t b) {
        for (size_t i = points.bandStart[b]; i < points.bandStart[b + 1]; ++i) {
            const uint32_t k = points.order[i];
            if (points.band[k] & PointPlan::kUnstamped) {
                continue;
            }
            const uint8_t marker = points.marker[k];
            QPoint pixel;
            if (StampPoint(view_.ToPixel(g.X(k), g.Y(k)), markers_[marker].image, marker + 1u, size,
                           stamped_, pixel)) {
                draw(k);
            }
        }
    });
    return true;
}

void FeaturePainter::DrawBandPoints(const FeatureGeometry& g, const PointPlan& points,
                                    int firstBand, int lastBand) {
    // The bands' lists merged back into drawing order (ascending vertices).
    struct Cursor {
        size_t at;
        size_t end;
    };
    std::vector<Cursor> lists;
    for (int b = firstBand; b <= lastBand; ++b) {
        const auto band = static_cast<size_t>(b);
        if (points.bandStart[band] < points.bandStart[band + 1]) {
            lists.push_back({points.bandStart[band], points.bandStart[band + 1]});
        }
    }
    while (!lists.empty()) {
        auto first = lists.begin();
        for (auto it = lists.begin() + 1; it != lists.end(); ++it) {
            if (points.order[it->at] < points.order[first->at]) {
                first = it;
            }
        }
        const uint32_t k = points.order[first->at];
        if (++first->at == first->end) {
            lists.erase(first);
        }
        if ((points.drawn[k / 64] >> (k % 64) & 1) == 0) {
            continue;
        }
        const Marker& marker = markers_[points.marker[k]];
        const QPoint pixel = PixelOf(view_.ToPixel(g.X(k), g.Y(k)));
        const int top = pixel.y() - marker.hotSpot.y();
        if (top < bandBottom_ && top + marker.image.height() > bandTop_) {
            painter_.drawImage(pixel - marker.hotSpot, marker.image);
        }
    }
}

}  // namespace mapcontrol

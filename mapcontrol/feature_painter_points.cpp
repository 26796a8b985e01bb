#include <QImage>
#include <algorithm>
#include <utility>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/huge_pages.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/run_on_threads.h"

namespace mapcontrol {

namespace {

// The plan keeps, per pixel and shape of marker, the last vertex centred there; beyond this many
// cells (pixels around the picture times shapes) the points are drawn one after another instead.
// Threads take cells of their own while the cells of all of them stay within it.
constexpr size_t kMostPlanCells = size_t{1} << 23;
constexpr size_t kMostMarkers = 256;

// A vertex and its marker in one cell, ordered by the vertex; 0 is an empty cell.
uint64_t Packed(uint32_t vertex, uint32_t marker) {
    return (uint64_t{vertex} + 1) << 16 | marker;
}

uint32_t VertexOf(uint64_t cell) {
    return static_cast<uint32_t>((cell >> 16) - 1);
}

uint32_t MarkerOf(uint64_t cell) {
    return static_cast<uint32_t>(cell & 0xFFFF);
}

// The pixels a marker paints, with any opacity, around the pixel it is centred on.
QImage PaintedPixels(const QImage& marker) {
    return marker.convertToFormat(QImage::Format_Alpha8);
}

}  // namespace

// The markers grouped by the pixels they paint: two of one shape paint the same pixels, in their
// own colours. A marker drawn over another centred on the same pixel hides it when its shape
// covers the other's; their soft edges aside, as for two of the same marker.
class FeaturePainter::MarkerShapes {
  public:
    explicit MarkerShapes(const std::vector<Marker>& markers) {
        for (const Marker& marker : markers) {
            reach_ = std::max({reach_, marker.image.width(), marker.image.height()});
            const QImage painted = PaintedPixels(marker.image);
            size_t kind = 0;
            while (kind < shapes_.size() &&
                   !(shapes_[kind].hotSpot == marker.hotSpot && shapes_[kind].painted == painted)) {
                ++kind;
            }
            if (kind == shapes_.size()) {
                shapes_.push_back({painted, marker.hotSpot});
            }
            of_.push_back(kind);
        }
        covers_.resize(shapes_.size() * shapes_.size());
        for (size_t a = 0; a < shapes_.size(); ++a) {
            for (size_t b = 0; b < shapes_.size(); ++b) {
                covers_[a * shapes_.size() + b] = Within(shapes_[b], shapes_[a]);
            }
        }
    }
    size_t Count() const { return shapes_.size(); }
    size_t Of(size_t marker) const { return of_[marker]; }
    int Reach() const { return reach_; }
    // Whether every pixel shape b paints is painted by shape a.
    bool Covers(size_t a, size_t b) const { return covers_[a * shapes_.size() + b]; }

  private:
    struct Shape {
        QImage painted;
        QPoint hotSpot;
    };
    static bool Within(const Shape& inner, const Shape& outer) {
        for (int y = 0; y < inner.painted.height(); ++y) {
            for (int x = 0; x < inner.painted.width(); ++x) {
                if (qAlpha(inner.painted.pixel(x, y)) == 0) {
                    continue;
                }
                const QPoint at = QPoint(x, y) - inner.hotSpot + outer.hotSpot;
                if (!outer.painted.valid(at) || qAlpha(outer.painted.pixel(at)) == 0) {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<Shape> shapes_;
    std::vector<size_t> of_;
    std::vector<bool> covers_;
    int reach_ = 0;
};

bool FeaturePainter::DrawPlannedPoints(const MapLayer& layer, const FeatureRenderer* renderer,
                                       const std::vector<int>& features) {
    SymbolPlan plan;
    PlanSymbols(layer, renderer, features, plan);
    const FeatureGeometry& g = layer.Geometry();
    const int bands = BandsFor(features.size());
    PointPlan points;
    if (!PlanPoints(g, features, plan, bands, points)) {
        return false;
    }
    if (bands < 2) {
        DrawBandPoints(g, points, 0, 0);
        return true;
    }
    int markerHeight = 0;
    for (const Marker& marker : markers_) {
        markerHeight = std::max(markerHeight, marker.image.height());
    }
    const std::vector<int>& borders = points.borders;
    const int height = view_.Size().height();
    const auto bandOf = [&](int row) {
        const auto after =
            std::upper_bound(borders.begin(), borders.end(), std::clamp(row, 0, height - 1));
        return static_cast<int>(after - borders.begin()) - 1;
    };
    PaintInBands(borders, [&](FeaturePainter& band, int top, int bottom) {
        band.DrawBandPoints(g, points, bandOf(top - markerHeight),
                            bandOf(bottom - 1 + markerHeight));
    });
    return true;
}

bool FeaturePainter::PlanPoints(const FeatureGeometry& g, const std::vector<int>& features,
                                const SymbolPlan& plan, int bands, PointPlan& points) {
    // Vertex numbers then follow drawing order, which the plan relies on.
    if (!std::is_sorted(features.begin(), features.end())) {
        return false;
    }
    // Every symbol's marker, made here once: the bands only look them up.
    std::vector<uint32_t> markerOf;
    for (const std::shared_ptr<Symbol>& symbol : plan.symbols) {
        Use(symbol.get(), FeatureGeometry::Points);
        markerOf.push_back(static_cast<uint32_t>(marker_));
        if (markers_.size() > kMostMarkers) {
            current_ = nullptr;
            return false;
        }
    }
    current_ = nullptr;
    const MarkerShapes shapes(markers_);
    // The cells: every pixel a marker may be centred on and still reach the picture, once per
    // shape of marker.
    const QSize size = view_.Size();
    const int margin = shapes.Reach() + 1;
    const auto cellsWide = static_cast<size_t>(size.width() + 2 * margin);
    const auto cellsHigh = static_cast<size_t>(size.height() + 2 * margin);
    const size_t kinds = std::max<size_t>(1, shapes.Count());
    const size_t cells = cellsWide * cellsHigh * kinds;
    if (size.isEmpty() || cells > kMostPlanCells) {
        return false;
    }
    // A marker hides an earlier one of the same shape centred on the same pixel, so only the
    // last of those is drawn: per cell and shape, that vertex and its marker (0 for none). Each
    // thread takes a run of the features, in order, into cells of its own; of the runs that met
    // a cell, the last has its last vertex.
    const auto runs = std::clamp<size_t>(kMostPlanCells / cells, 1,
                                         static_cast<size_t>(ThreadsFor(features.size())));
    std::vector<std::vector<uint64_t>> lastOfRun(runs);
    RunOnThreads(runs, [&](size_t run) {
        std::vector<uint64_t>& last = lastOfRun[run];
        last.reserve(cells);
        AdviseHugePages(last.data(), cells * sizeof(uint64_t));
        last.assign(cells, 0);
        const size_t end = features.size() * (run + 1) / runs;
        for (size_t i = features.size() * run / runs; i < end && !stop_.At(i); ++i) {
            const auto feature = static_cast<size_t>(features[i]);
            const uint32_t which = plan.Which(i);
            if (which == SymbolPlan::kNone || feature >= g.FeatureCount() ||
                !g.hasGeometry[feature]) {
                continue;
            }
            const uint32_t marker = markerOf[which];
            const size_t kind = shapes.Of(marker);
            const QImage& image = markers_[marker].image;
            const int away = std::max(image.width(), image.height());
            for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
                for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) {
                    const QPointF p = view_.ToPixel(g.X(k), g.Y(k));
                    if (!(p.x() > -away && p.y() > -away && p.x() < size.width() + away &&
                          p.y() < size.height() + away)) {
                        continue;
                    }
                    const QPoint pixel = PixelOf(p);
                    const size_t cell = static_cast<size_t>(pixel.y() + margin) * cellsWide +
                                        static_cast<size_t>(pixel.x() + margin);
                    last[cell * kinds + kind] = Packed(k, marker);
                }
            }
        }
    });
    std::vector<uint64_t>& last = lastOfRun.front();
    const size_t rowCells = cellsWide * kinds;
    RunOnThreads(runs, [&](size_t run) {
        for (size_t row = cellsHigh * run / runs; row < cellsHigh * (run + 1) / runs; ++row) {
            for (size_t c = row * rowCells; c < (row + 1) * rowCells; ++c) {
                for (size_t later = 1; later < runs; ++later) {
                    last[c] = std::max(last[c], lastOfRun[later][c]);
                }
            }
            // A marker of one shape hides the earlier ones of the shapes it covers.
            if (kinds > 1) {
                for (size_t c = row * rowCells; c < (row + 1) * rowCells; c += kinds) {
                    for (size_t a = 0; a < kinds; ++a) {
                        for (size_t b = 0; b < kinds && last[c + a] != 0; ++b) {
                            if (last[c + b] > last[c + a] && shapes.Covers(b, a)) {
                                last[c + a] = 0;
                            }
                        }
                    }
                }
            }
        }
    });
    lastOfRun.resize(1);
    // The markers kept per row of cells, and from them the bands' borders: each band draws
    // about as many markers as the next (any placing gives the same picture).
    std::vector<size_t> perRow(cellsHigh, 0);
    RunOnThreads(runs, [&](size_t run) {
        for (size_t row = cellsHigh * run / runs; row < cellsHigh * (run + 1) / runs; ++row) {
            const auto first = last.begin() + static_cast<ptrdiff_t>(row * rowCells);
            perRow[row] =
                static_cast<size_t>(std::count_if(first, first + static_cast<ptrdiff_t>(rowCells),
                                                  [](uint64_t v) { return v != 0; }));
        }
    });
    // Rows of cells above and below the picture go with its first and last rows.
    const auto rowOfCells = [&](size_t row) {
        return std::clamp(static_cast<int>(row) - margin, 0, size.height() - 1);
    };
    size_t total = 0;
    for (const size_t n : perRow) total += n;
    points.borders.assign(1, 0);
    size_t sum = 0;
    for (size_t row = 0; row < cellsHigh && static_cast<int>(points.borders.size()) < bands;
         ++row) {
        sum += perRow[row];
        if (sum * static_cast<size_t>(bands) >= total * points.borders.size() &&
            rowOfCells(row) + 1 > points.borders.back() && rowOfCells(row) + 1 < size.height()) {
            points.borders.push_back(rowOfCells(row) + 1);
        }
    }
    while (static_cast<int>(points.borders.size()) <= bands) {
        points.borders.push_back(size.height());
    }
    points.borders.back() = size.height();
    // The kept markers listed band after band, each band's in drawing order. A band takes the
    // rows of cells centred on its rows of the picture; the first band also those above the
    // picture, the last band that has rows those below it.
    const std::vector<int>& borders = points.borders;
    const auto rowsOf = [&](size_t b) -> std::pair<size_t, size_t> {
        if (borders[b] == borders[b + 1]) {
            return {0, 0};
        }
        const size_t from = borders[b] == 0 ? 0 : static_cast<size_t>(borders[b] + margin);
        const size_t to = borders[b + 1] == size.height()
                              ? cellsHigh
                              : static_cast<size_t>(borders[b + 1] + margin);
        return {from, to};
    };
    points.bandStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (size_t b = 0; b < static_cast<size_t>(bands); ++b) {
        const auto [from, to] = rowsOf(b);
        size_t n = 0;
        for (size_t row = from; row < to; ++row) n += perRow[row];
        points.bandStart[b + 1] = points.bandStart[b] + n;
    }
    points.stamps.resize(total);
    RunOnThreads(static_cast<size_t>(bands), [&](size_t b) {
        const auto [from, to] = rowsOf(b);
        size_t at = points.bandStart[b];
        for (size_t c = from * rowCells; c < to * rowCells; ++c) {
            if (last[c] != 0) {
                points.stamps[at++] = {VertexOf(last[c]), MarkerOf(last[c])};
            }
        }
        std::sort(points.stamps.begin() + static_cast<ptrdiff_t>(points.bandStart[b]),
                  points.stamps.begin() + static_cast<ptrdiff_t>(points.bandStart[b + 1]),
                  [](const PointPlan::Stamp& a, const PointPlan::Stamp& z) {
                      return a.vertex < z.vertex;
                  });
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
            if (points.stamps[it->at].vertex < points.stamps[first->at].vertex) {
                first = it;
            }
        }
        const PointPlan::Stamp stamp = points.stamps[first->at];
        if (++first->at == first->end) {
            lists.erase(first);
        }
        const Marker& marker = markers_[stamp.marker];
        const QPoint pixel = PixelOf(view_.ToPixel(g.X(stamp.vertex), g.Y(stamp.vertex)));
        const int top = pixel.y() - marker.hotSpot.y();
        if (top < bandBottom_ && top + marker.image.height() > bandTop_) {
            painter_.drawImage(pixel - marker.hotSpot, marker.image);
        }
    }
}

}  // namespace mapcontrol

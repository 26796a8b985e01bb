/*
 * Holds one shapefile read into shared LayerData and answers drawing, search and attribute
 * questions from it, giving empty, zero or -1 answers while nothing is open. OpenWithProgress
 * replaces the data and matches the symbol type to the shape type; Close drops the data together
 * with the remembered filter answer. Searches find features by geometry and, given an expression,
 * keep only those the attribute filter also passes. That filter's last answer is shared between
 * threads under two mutexes: filterMutex_ lets one filter run at a time, and expressionMutex_
 * guards the remembered fields. FeaturesIn marks hits in a bitmap that ListMarked turns into an
 * ascending list.
 */
#include "mapcontrol/map_layer.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "mapcontrol/feature_search.h"
#include "mapcontrol/file_readers.h"
#include "mapcontrol/huge_pages.h"
#include "mapcontrol/layer_data.h"
#include "mapcontrol/run_on_threads.h"
#include "mapcontrol/shape_types.h"
#include "mapcontrol/shapefile_fault.h"

namespace mapcontrol {

namespace {

// The features marked in `hits`, in order. A large list is written by several threads, each its
// share of the bitmap, into memory mapped in at once.
void ListMarked(const std::vector<uint64_t>& hits, std::vector<int>& out) {
    // A share is 16384 words, i.e. 1,048,576 features. For example, 100,000 words give 6 shares if
    // there are at least 6 cores, and anything under 16384 words gives a single share.
    constexpr size_t kWordsPerShare = size_t{1} << 14;
    const size_t shares = std::clamp<size_t>(hits.size() / kWordsPerShare, 1, UsableCores());
    // first[s + 1] first receives share s's count; the running sum below turns first[s] into the
    // slot where share s starts writing. For example, counts 3 and 5 give {0, 3, 8}.
    std::vector<size_t> first(shares + 1, 0);
    RunOnThreads(shares, [&](size_t share) {
        size_t n = 0;
        // Both passes cut the words with the same formula, so each thread fills exactly the slots
        // it counted.
        for (size_t w = hits.size() * share / shares; w < hits.size() * (share + 1) / shares; ++w)
            n += static_cast<size_t>(std::popcount(hits[w]));
        first[share + 1] = n;
    });
    for (size_t share = 0; share < shares; ++share) first[share + 1] += first[share];
    // The hints are given on the reserved buffer before resize first writes to it.
    out.reserve(first.back());
    AdviseHugePages(out.data(), first.back() * sizeof(int));
    PrepareForWriting(out.data(), first.back() * sizeof(int));
    out.resize(first.back());
    RunOnThreads(shares, [&](size_t share) {
        int* at = out.data() + first[share];
        for (size_t w = hits.size() * share / shares; w < hits.size() * (share + 1) / shares; ++w) {
            // bits &= bits - 1 clears the lowest set bit, and countr_zero gives its position. For
            // example, word 2 holding 0b1010 yields features 129 and 131.
            for (uint64_t bits = hits[w]; bits != 0; bits &= bits - 1)
                *at++ = static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
    });
}

// Returned by reference when the layer is not open, so callers always get an empty object that
// outlives the call.
const FeatureGeometry kNoGeometry;
const AttributeTable kNoTable;

// Any other shape type, points and multipoints included, gets a marker symbol.
int SymbolTypeFor(int shapeType) {
    switch (shapeType) {
        case kLineShape:
            return Symbol::Line;
        case kPolygonShape:
            return Symbol::Fill;
        default:
            return Symbol::Marker;
    }
}

// std::set_intersection needs both lists ascending, and its result keeps that order.
std::vector<int> Intersection(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

}  // namespace

MapLayer::MapLayer() : symbol_(std::make_shared<mapcontrol::Symbol>()) {}

MapLayer::~MapLayer() = default;

QString MapLayer::Name() const {
    return BaseNameAtFirstDot(File());
}

Rectangle MapLayer::Extent() const {
    return data_ ? data_->extent : Rectangle{};
}

bool MapLayer::OpenWithProgress(const ReadProgress& progress) {
    // Closing first means a failed open leaves the layer closed rather than still showing the old
    // file.
    Close();
    QString error;
    std::shared_ptr<LayerData> data;
    try {
        data = Readers().ReadShapefile(File(), error, progress);
    } catch (const std::exception& e) {  // out of memory on a huge file, above all
        // The exception becomes the layer's error text, so a failed read always ends as a false
        // return.
        error = ShapefileReadError(File(), QString::fromLocal8Bit(e.what()));
    }
    if (!data) {
        SetLastError(error);
        return false;
    }
    data_ = std::move(data);
    SetLastError({});
    const int type = SymbolTypeFor(data_->shapeType);
    if (symbol_->SymbolType() != type)
        symbol_->SetSymbolType(type);
    return true;
}

void MapLayer::Close() {
    data_.reset();
    // The remembered answer numbers the features of the data just dropped.
    const std::lock_guard<std::mutex> lock(expressionMutex_);
    hasLastExpression_ = false;
    lastMatches_.clear();
}

int MapLayer::ShapeType() const {
    return data_ ? data_->shapeType : 0;
}

Recordset MapLayer::MakeRecordset(std::vector<int> features) const {
    return Recordset(data_, std::move(features));
}

Recordset MapLayer::Records() const {
    // Indexes 0 to FeatureCount() - 1; an empty recordset when the layer is not open.
    std::vector<int> all(static_cast<size_t>(FeatureCount()));
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return MakeRecordset(std::move(all));
}

std::shared_ptr<Symbol> MapLayer::SymbolOf(int feature) const {
    if (!renderer_)
        return symbol_;
    return renderer_->SymbolFor(*this, feature);
}

std::vector<int> MapLayer::FilterByExpression(const QString& expression, bool& ok) const {
    ok = false;
    // Without data or with blank text, ok stays false and nothing is remembered.
    if (!data_ || expression.trimmed().isEmpty())
        return {};
    // Held for the whole call, so a second caller with the same expression waits, then finds the
    // answer already remembered.
    const std::lock_guard<std::mutex> running(filterMutex_);
    {
        const std::lock_guard<std::mutex> lock(expressionMutex_);
        // A filter that failed to parse is remembered too, and its false ok is returned again.
        if (hasLastExpression_ && lastExpression_ == expression) {
            ok = lastExpressionOk_;
            return lastMatches_;
        }
    }
    // Runs outside expressionMutex_, so readers of the remembered answer are not held up by the
    // filter itself.
    std::vector<int> matches = RunAttributeFilter(expression, ok);
    const std::lock_guard<std::mutex> lock(expressionMutex_);
    lastExpression_ = expression;
    lastMatches_ = matches;
    lastExpressionOk_ = ok;
    hasLastExpression_ = true;
    return matches;
}

std::vector<int> MapLayer::RunAttributeFilter(const QString& expression, bool& ok) const {
    return Readers().FilterRecords(File(), *data_, expression.toUtf8(), ok);
}

Recordset MapLayer::SearchExpression(const QString& expression) const {
    bool ok = false;
    return MakeRecordset(FilterByExpression(expression, ok));
}

Recordset MapLayer::SearchShape(const Point& point, int mode, const QString& expression) const {
    return SearchShape(Shape::FromPoint(point), mode, expression);
}

// The mode is accepted but not used.
Recordset MapLayer::SearchShape(const Shape& shape, int /*mode*/, const QString& expression) const {
    if (!data_ || shape.IsNull())
        return MakeRecordset({});
    // A point uses only its first vertex and asks which features hold it; any other shape asks
    // which features meet it, at distance 0.
    std::vector<int> found = shape.Kind() == ShapeKind::Point
                                 ? FeaturesAtPoint(*data_, shape.Part(0).front())
                                 : FeaturesNearShape(*data_, shape, 0);
    if (!expression.trimmed().isEmpty()) {
        bool ok = false;
        found = Intersection(found, FilterByExpression(expression, ok));
    }
    return MakeRecordset(std::move(found));
}

Recordset MapLayer::SearchByDistance(const Point& point, double distance,
                                     const QString& expression) const {
    return SearchByDistance(Shape::FromPoint(point), distance, expression);
}

Recordset MapLayer::SearchByDistance(const Shape& shape, double distance,
                                     const QString& expression) const {
    if (!data_ || shape.IsNull())
        return MakeRecordset({});
    std::vector<int> found = shape.Kind() == ShapeKind::Point
                                 ? FeaturesNearPoint(*data_, shape.Part(0).front(), distance)
                                 : FeaturesNearShape(*data_, shape, distance);
    if (!expression.trimmed().isEmpty()) {
        bool ok = false;
        found = Intersection(found, FilterByExpression(expression, ok));
    }
    return MakeRecordset(std::move(found));
}

const FeatureGeometry& MapLayer::Geometry() const {
    return data_ ? data_->geometry : kNoGeometry;
}

void MapLayer::FeaturesIn(const Rectangle& area, std::vector<int>& out) const {
    out.clear();
    if (!data_)
        return;
    const FeatureGeometry& g = data_->geometry;
    const size_t count = g.FeatureCount();
    const Rectangle a = area.Normalized();
    const Rectangle& e = data_->extent;
    // a is normalized first, so a rectangle given with swapped edges still tests correctly against
    // the extent.
    const bool whole =
        a.left <= e.left && e.right <= a.right && a.bottom <= e.bottom && e.top <= a.top;
    // Hits marked in a bitmap come out in feature order, with no sort per redraw; the whole layer
    // in view, as at full extent, is every feature with geometry, without the index.
    std::vector<uint64_t> hits((count + 63) / 64, 0);
    // One bit per feature: 130 features take 3 words. With the whole extent in view, the bit is
    // set exactly when the feature has geometry.
    if (whole) {
        for (size_t f = 0; f < count; ++f)
            hits[f / 64] |= uint64_t{g.hasGeometry[f] != 0} << (f % 64);
    } else {
        data_->MarkFeaturesIn(a, hits);
    }
    ListMarked(hits, out);
}

int MapLayer::FeatureCount() const {
    return data_ ? data_->FeatureCount() : 0;
}

Shape MapLayer::ShapeOf(int feature) const {
    return data_ ? data_->ShapeOf(feature) : Shape();
}

int MapLayer::FieldIndex(const QString& name) const {
    return data_ ? data_->table.FieldIndex(name) : -1;
}

QString MapLayer::ValueAsString(int feature, int field) const {
    return data_ ? data_->table.ValueAsString(feature, field) : QString();
}

const AttributeTable& MapLayer::Table() const {
    return data_ ? data_->table : kNoTable;
}

}  // namespace mapcontrol

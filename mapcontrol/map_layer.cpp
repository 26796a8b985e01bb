#include "mapcontrol/map_layer.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include <ogrsf_frmts.h>

#include "mapcontrol/attribute_filter.h"
#include "mapcontrol/feature_search.h"
#include "mapcontrol/gdal_error_scope.h"
#include "mapcontrol/layer_data.h"
#include "mapcontrol/shape_types.h"
#include "mapcontrol/shapefile_fault.h"
#include "mapcontrol/shapefile_reader.h"

namespace mapcontrol {

namespace {

const FeatureGeometry kNoGeometry;
const AttributeTable kNoTable;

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
    Close();
    QString error;
    std::shared_ptr<LayerData> data;
    try {
        data = ReadShapefile(File(), error, 0, progress);
    } catch (const std::exception& e) {  // out of memory on a huge file, above all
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
    if (!data_ || expression.trimmed().isEmpty())
        return {};
    const std::lock_guard<std::mutex> running(filterMutex_);
    {
        const std::lock_guard<std::mutex> lock(expressionMutex_);
        if (hasLastExpression_ && lastExpression_ == expression) {
            ok = lastExpressionOk_;
            return lastMatches_;
        }
    }
    std::vector<int> matches = RunAttributeFilter(expression, ok);
    const std::lock_guard<std::mutex> lock(expressionMutex_);
    lastExpression_ = expression;
    lastMatches_ = matches;
    lastExpressionOk_ = ok;
    hasLastExpression_ = true;
    return matches;
}

std::vector<int> MapLayer::RunAttributeFilter(const QString& expression, bool& ok) const {
    QString error;
    GDALDatasetUniquePtr dataset = OpenShapefile(File(), error);
    if (!dataset)
        return {};
    OGRLayer* layer = dataset->GetLayer(0);
    // The text goes to OGR's attribute filter engine, which only evaluates it against the
    // fields.
    const QByteArray filter = expression.toUtf8();
    CPLErrorReset();
    const GdalErrorScope quiet;
    std::optional<std::vector<int>> inMemory =
        FilterTableInMemory(*data_, *layer, filter.constData(), ok);
    if (inMemory) {
        return ok ? std::move(*inMemory) : std::vector<int>{};
    }
    const char* noGeometry[] = {"OGR_GEOMETRY", nullptr};
    layer->SetIgnoredFields(noGeometry);
    CPLErrorReset();
    const OGRErr result = layer->SetAttributeFilter(filter.constData());
    std::vector<int> features;
    if (result == OGRERR_NONE) {
        for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature;
             feature.reset(layer->GetNextFeature())) {
            const int index = data_->FeatureOfFid(feature->GetFID());
            if (index >= 0)
                features.push_back(index);
        }
        ok = CPLGetLastErrorType() != CE_Failure;
    }
    if (!ok)
        return {};
    std::sort(features.begin(), features.end());
    return features;
}

Recordset MapLayer::SearchExpression(const QString& expression) const {
    bool ok = false;
    return MakeRecordset(FilterByExpression(expression, ok));
}

Recordset MapLayer::SearchShape(const Point& point, int mode, const QString& expression) const {
    return SearchShape(Shape::FromPoint(point), mode, expression);
}

Recordset MapLayer::SearchShape(const Shape& shape, int /*mode*/, const QString& expression) const {
    if (!data_ || shape.IsNull())
        return MakeRecordset({});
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
    if (a.left <= e.left && e.right <= a.right && a.bottom <= e.bottom && e.top <= a.top) {
        // The whole layer in view, as at full extent: every feature, without the index.
        out.reserve(count);
        for (size_t f = 0; f < count; ++f) {
            if (g.hasGeometry[f])
                out.push_back(static_cast<int>(f));
        }
        return;
    }
    // Hits marked in a bitmap come out in feature order, with no sort per redraw.
    std::vector<uint64_t> hits((count + 63) / 64, 0);
    data_->MarkFeaturesIn(a, hits);
    for (size_t word = 0; word < hits.size(); ++word) {
        for (uint64_t bits = hits[word]; bits != 0; bits &= bits - 1) {
            out.push_back(
                static_cast<int>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
        }
    }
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

#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QString>

#include "mapcontrol/feature_geometry.h"
#include "mapcontrol/layer.h"
#include "mapcontrol/recordset.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/symbol.h"

namespace mapcontrol {

struct LayerData;
class AttributeTable;

// A shapefile layer, read through OGR once into memory (flat geometry arrays, per-feature
// bounds, a packed R-tree and the attribute table). DBF texts are decoded by the .cpg file, or
// as Windows-1252 without one.
class MapLayer final : public Layer {
  public:
    MapLayer();
    ~MapLayer() override;

    // File name cut at its first ".".
    QString Name() const override;
    int LayerType() const override { return VectorLayer; }
    Rectangle Extent() const override;
    bool Open() override { return OpenWithProgress({}); }
    bool OpenWithProgress(const ReadProgress& progress) override;
    bool IsOpen() const override { return data_ != nullptr; }
    // The features that meet the view, with the renderer's symbols and a label placer's labels.
    void Draw(QPainter& painter, const ViewTransform& view) const override;

    // 21 point, 22 line, 23 polygon, 25 multipoint; 0 before Open.
    int ShapeType() const;
    // All records, FID order.
    Recordset Records() const;

    std::shared_ptr<FeatureRenderer> Renderer() const { return renderer_; }
    void SetRenderer(std::shared_ptr<FeatureRenderer> renderer) { renderer_ = std::move(renderer); }
    // The layer's own symbol, used while it has no renderer (and for unclassed features where
    // a renderer says so). Its type follows the shape type.
    std::shared_ptr<mapcontrol::Symbol> Symbol() const { return symbol_; }
    // The symbol that draws a feature: the renderer's, or the layer's own without renderer.
    std::shared_ptr<mapcontrol::Symbol> SymbolOf(int feature) const;

    // Records that pass an OGR attribute filter (a WHERE clause without "WHERE"); empty for a
    // filter that does not parse or for an empty text.
    Recordset SearchExpression(const QString& expression) const;
    // Polygons holding the point (boundary included), or, for another shape, the features that
    // meet it; `mode` is accepted for the viewer's value 12 (point in polygon). A non-empty
    // expression further filters as in SearchExpression.
    Recordset SearchShape(const Point& point, int mode = 12, const QString& expression = {}) const;
    Recordset SearchShape(const Shape& shape, int mode = 12, const QString& expression = {}) const;
    // Features whose geometry comes within `distance` of the point or shape.
    Recordset SearchByDistance(const Point& point, double distance,
                               const QString& expression = {}) const;
    Recordset SearchByDistance(const Shape& shape, double distance,
                               const QString& expression = {}) const;

    // Drawing access. Geometry() is empty before Open.
    const FeatureGeometry& Geometry() const;
    // Features whose bounds meet the rectangle, ascending.
    void FeaturesIn(const Rectangle& area, std::vector<int>& out) const;
    int FeatureCount() const;
    Shape ShapeOf(int feature) const;

    // Attribute access for renderers and labels.
    int FieldIndex(const QString& name) const;  // -1 when unknown
    QString ValueAsString(int feature, int field) const;
    const AttributeTable& Table() const;
    std::shared_ptr<const LayerData> Data() const { return data_; }

  protected:
    void Close() override;

  private:
    std::vector<int> FilterByExpression(const QString& expression, bool& ok) const;
    std::vector<int> RunAttributeFilter(const QString& expression, bool& ok) const;
    Recordset MakeRecordset(std::vector<int> features) const;

    std::shared_ptr<const LayerData> data_;
    // The viewer repeats one query after every layer drawn: keep the last answer. One filter
    // runs at a time, so a search asked while the same one runs (started ahead on another
    // thread) waits for its answer instead of doing the work twice.
    mutable std::mutex filterMutex_;
    mutable std::mutex expressionMutex_;
    mutable QString lastExpression_;
    mutable std::vector<int> lastMatches_;
    mutable bool lastExpressionOk_ = false;
    mutable bool hasLastExpression_ = false;
    std::shared_ptr<FeatureRenderer> renderer_;
    std::shared_ptr<mapcontrol::Symbol> symbol_;
};

}  // namespace mapcontrol

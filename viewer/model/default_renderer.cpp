#include "viewer/model/default_renderer.h"

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/shape_types.h"

int DefaultSymbolType(int shapeType) {
    switch (shapeType) {
        case mapcontrol::kPolygonShape:
            return mapcontrol::Symbol::Fill;
        case mapcontrol::kLineShape:
            return mapcontrol::Symbol::Line;
        default:
            return mapcontrol::Symbol::Marker;
    }
}

namespace {

// Records between two questions whether to go on.
constexpr int kRecordsPerCheck = 65536;

}  // namespace

std::shared_ptr<mapcontrol::Strings> DefaultRendererValues(const mapcontrol::MapLayer& layer,
                                                           const std::function<bool()>& goOn) {
    const int field = layer.Table().FieldCount() - 1;
    if (field < 0) {
        return nullptr;
    }
    auto values = mapcontrol::CreateStrings();
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        if (goOn && feature % kRecordsPerCheck == 0 && !goOn()) {
            return nullptr;
        }
        values->Add(layer.ValueAsString(feature, field));
    }
    return values;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(mapcontrol::MapLayer& layer) {
    const auto values = DefaultRendererValues(layer);
    return values ? ApplyDefaultRenderer(layer, *values) : nullptr;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(
    mapcontrol::MapLayer& layer, const mapcontrol::Strings& values) {
    const mapcontrol::AttributeTable& table = layer.Table();
    const int field = table.FieldCount() - 1;
    if (field < 0) {
        return nullptr;
    }
    auto renderer = mapcontrol::CreateValueMapRenderer();
    layer.SetRenderer(renderer);
    renderer->SetField(table.Column(field).name);
    renderer->SetValueCount(values.Count());
    renderer->SetSymbolType(DefaultSymbolType(layer.ShapeType()));
    for (int i = 0; i < values.Count(); ++i) {
        renderer->SetValue(i, values.Item(i));
        auto symbol = renderer->Symbol(i);
        if (layer.ShapeType() == mapcontrol::kPointShape) {
            symbol->SetStyle(0);  // circle
        }
        symbol->SetColor(kDefaultThemeColor);
    }
    return renderer;
}

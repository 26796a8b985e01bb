/*
 * Builds a value-map renderer for a layer from the strings of its last attribute column and sets
 * it on the layer. The symbol kind follows the layer's shape type, and each symbol is coloured
 * kDefaultThemeColor.
 */
#include "viewer/simplefrm/default_renderer.h"

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/shape_types.h"

// Polygons get fill symbols and lines get line symbols; every other shape type, points included,
// falls to markers.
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

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(mapcontrol::MapLayer& layer) {
    const mapcontrol::AttributeTable& table = layer.Table();
    // The last column is the one themed. A table with no columns gives -1, so no renderer is made
    // or set.
    const int field = table.FieldCount() - 1;
    if (field < 0) {
        return nullptr;
    }
    auto renderer = mapcontrol::CreateValueMapRenderer();
    layer.SetRenderer(renderer);
    auto values = mapcontrol::CreateStrings();
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        values->Add(layer.ValueAsString(feature, field));
    }
    renderer->SetField(table.Column(field).name);
    renderer->SetValueCount(values->Count());
    renderer->SetSymbolType(DefaultSymbolType(layer.ShapeType()));
    for (int i = 0; i < values->Count(); ++i) {
        renderer->SetValue(i, values->Item(i));
        auto symbol = renderer->Symbol(i);
        if (layer.ShapeType() == mapcontrol::kPointShape) {
            // Only point layers get style 0; line and polygon symbols keep the style the renderer
            // gave them.
            symbol->SetStyle(0);  // circle
        }
        symbol->SetColor(kDefaultThemeColor);
    }
    return renderer;
}

/*
 * Builds a value-map renderer for a layer's see-through look. TransparencyFieldIndex picks the key
 * field from the layer's table. ApplyTransparentRenderer then adds each feature's text of that
 * field to a string list and sizes the renderer by what that list holds. It sets the symbol type
 * and the per-value styles by the layer's shape type, and finally installs the renderer on the
 * layer.
 */
#include "viewer/model/transparency.h"

#include "mapcontrol/factories.h"
#include "mapcontrol/fields.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/shape_types.h"

int TransparencyFieldIndex(const mapcontrol::TableDesc& table) {
    // Scans from the last field down, so field types 3, 5, 7, 3 give index 2, the first type other
    // than 3 or 5 met from the end.
    for (int i = table.FieldCount() - 1; i >= 0; --i) {
        const int type = table.FieldType(i);
        if (type != 3 && type != 5) {
            return i;
        }
    }
    // Every field has type 3 or 5, so the result falls back to field 0; only a table without
    // fields gives -1.
    return table.FieldCount() > 0 ? 0 : -1;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyTransparentRenderer(
    mapcontrol::MapLayer& layer) {
    const mapcontrol::TableDesc table(layer.Data());
    const int field = TransparencyFieldIndex(table);
    // With no field to key on, the function returns before touching the layer, so the layer keeps
    // its current renderer.
    if (field < 0) {
        return nullptr;
    }
    auto values = mapcontrol::CreateStrings();
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        values->Add(layer.ValueAsString(feature, field));
    }
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField(table.FieldName(field));
    renderer->SetValueCount(values->Count());
    const int shapeType = layer.ShapeType();
    if (shapeType == mapcontrol::kLineShape) {
        renderer->SetSymbolType(mapcontrol::Symbol::Line);
    } else if (shapeType == mapcontrol::kPointShape || shapeType == mapcontrol::kMultiPointShape) {
        renderer->SetSymbolType(mapcontrol::Symbol::Marker);
    }
    // Lines keep the renderer's default per-value symbols. Shape types other than line, point,
    // multipoint and polygon get neither a symbol type nor a style.
    for (int i = 0; i < values->Count(); ++i) {
        const auto symbol = renderer->Symbol(i);
        if (shapeType == mapcontrol::kPointShape || shapeType == mapcontrol::kMultiPointShape) {
            symbol->SetStyle(0);
            symbol->SetColor(mapcontrol::Bgr(255, 0, 0));
        } else if (shapeType == mapcontrol::kPolygonShape) {
            symbol->SetStyle(1);
        }
        renderer->SetValue(i, values->Item(i));
    }
    layer.SetRenderer(renderer);
    return renderer;
}

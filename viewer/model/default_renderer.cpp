/*
 * Chooses how a shapefile theme is first drawn. The shape type picks the symbol type, and the
 * table's last field is scanned into classes. One value-map renderer with a single blue symbol is
 * then built from those classes and installed on the layer. The two-step form lets the scan run
 * apart from the install, with goOn able to stop it.
 */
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

std::optional<mapcontrol::FieldClasses> DefaultRendererClasses(const mapcontrol::MapLayer& layer,
                                                               const std::function<bool()>& goOn) {
    // For a table without fields the index is -1.
    return mapcontrol::GatherFieldClasses(layer, layer.Table().FieldCount() - 1, goOn);
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(mapcontrol::MapLayer& layer) {
    auto classes = DefaultRendererClasses(layer);
    return classes ? ApplyDefaultRenderer(layer, std::move(*classes)) : nullptr;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(
    mapcontrol::MapLayer& layer, mapcontrol::FieldClasses classes) {
    // Circles for points (style 0), solid fills and lines, black outlines.
    const mapcontrol::Symbol look(DefaultSymbolType(layer.ShapeType()), kDefaultThemeColor);
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetClasses(std::move(classes), look);
    layer.SetRenderer(renderer);
    return renderer;
}

#pragma once

// The see-through look of the transparency switch: polygons as outlines only, points as pure
// red circles (which the legend shows as see-through swatches), lines as the control draws them.

#include <memory>

#include <QString>

namespace mapcontrol {
class MapLayer;
class TableDesc;
class ValueMapRenderer;
}  // namespace mapcontrol

inline const QString kNoShapefileThemeMessage =
    QStringLiteral("Não existe tema selecionado ou o arquivo não é shape");

// The field the see-through renderer is keyed on: the last field that is not numeric, or the
// first field when all are; -1 for a table without fields.
int TransparencyFieldIndex(const mapcontrol::TableDesc& table);

// Gives the layer one see-through class per distinct text of that field, in the order the
// records first show them. A table without fields leaves the layer as it was (null result).
std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyTransparentRenderer(mapcontrol::MapLayer& layer);

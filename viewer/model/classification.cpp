/*
 * Turns a layer's attribute table into the classification window's choices, and those choices into
 * a renderer on the layer. FieldListsOf gives the field names to pick from, and StatisticalBreaks
 * turns a field's statistics into break values. ApplyUniqueValues or ApplyStatisticalClasses then
 * builds the matching renderer, installs it with SetRenderer and hands it back for further
 * styling. Both renderers take their symbol type from DefaultSymbolType of the layer's shape type.
 * RampSwatch and LegendSafeColor only prepare colours for the window and the legend.
 */
#include "viewer/model/classification.h"

#include <QPainter>

#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/error.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "viewer/model/default_renderer.h"

namespace classification {

bool IsNumericFieldType(int fieldType) {
    return fieldType == 3 || fieldType == 5;
}

// Fields are walked in table order, so both lists keep that order and a numeric field's name
// appears in both; a table without fields gives two empty lists.
FieldLists FieldListsOf(const mapcontrol::TableDesc& table) {
    FieldLists lists;
    for (int i = 0; i < table.FieldCount(); ++i) {
        lists.all << table.FieldName(i);
        if (IsNumericFieldType(table.FieldType(i))) {
            lists.numeric << table.FieldName(i);
        }
    }
    return lists;
}

// Example: mean 10, sd 2, min 5, max 14, steps 150. v starts at 4, which lies below the minimum
// and is skipped; 6, 8, 10, 12 and 14 are kept, and every v from 16 on lies above the maximum. A
// steps value of 0 or less gives no breaks.
std::vector<double> StatisticalBreaks(const mapcontrol::Statistics& statistics, int steps) {
    std::vector<double> breaks;
    double v = statistics.Mean - 3 * statistics.StdDev;
    for (int i = 0; i < steps; ++i) {
        if (statistics.Min <= v && v <= statistics.Max) {
            breaks.push_back(v);
        }
        v += statistics.StdDev;
    }
    return breaks;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyUniqueValues(mapcontrol::MapLayer& layer,
                                                                const QString& field) {
    const int column = layer.FieldIndex(field);
    if (column < 0) {
        throw mapcontrol::MapControlError(QStringLiteral("Campo desconhecido: ") + field);
    }
    // One text is added per feature; the class count and order are then read back from the
    // collection's Count and Item.
    auto values = mapcontrol::CreateStrings();
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        values->Add(layer.ValueAsString(feature, column));
    }
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField(field);
    renderer->SetSymbolType(DefaultSymbolType(layer.ShapeType()));
    // The value count is set before any per-index call; the loop then addresses indices 0 to Count
    // - 1.
    renderer->SetValueCount(values->Count());
    const bool points = renderer->SymbolType() == mapcontrol::Symbol::Marker;
    for (int i = 0; i < values->Count(); ++i) {
        // Circles for points, solid fills for polygons; lines keep the control's style.
        if (points || renderer->SymbolType() == mapcontrol::Symbol::Fill) {
            renderer->Symbol(i)->SetStyle(0);
        }
        renderer->SetValue(i, values->Item(i));
    }
    layer.SetRenderer(renderer);
    return renderer;
}

std::shared_ptr<mapcontrol::ClassBreaksRenderer> ApplyStatisticalClasses(
    mapcontrol::MapLayer& layer, const QString& field, const std::vector<double>& breaks,
    const QColor& rampStart, const QColor& rampEnd) {
    auto renderer = mapcontrol::CreateClassBreaksRenderer();
    renderer->SetField(field);
    // With n breaks the renderer holds n + 1 classes, which is how ClassesOfLayer reads its
    // symbols back.
    renderer->SetBreakCount(static_cast<int>(breaks.size()));
    for (size_t i = 0; i < breaks.size(); ++i) {
        renderer->SetBreak(static_cast<int>(i), breaks[i]);
    }
    const int symbolType = DefaultSymbolType(layer.ShapeType());
    renderer->SetSymbolType(symbolType);
    // Point themes keep the marker colours the renderer starts with; only line and fill symbols
    // are ramped.
    if (symbolType != mapcontrol::Symbol::Marker) {
        renderer->RampColors(mapcontrol::FromQColor(rampStart), mapcontrol::FromQColor(rampEnd));
    }
    layer.SetRenderer(renderer);
    return renderer;
}

QImage RampSwatch(const QColor& color) {
    QImage image(kSwatchSide, kSwatchSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    // Width and height are one less than the side so that the outline's right and bottom edges
    // stay inside the image.
    painter.drawRect(0, 0, kSwatchSide - 1, kSwatchSide - 1);
    return image;
}

QColor LegendSafeColor(const QColor& chosen) {
    if (chosen.red() == 255 && chosen.green() == 0 && chosen.blue() == 0) {
        return QColor(255, 2, 2);
    }
    // Any other colour is rebuilt from red, green and blue alone, so its alpha comes back opaque.
    return QColor(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace classification

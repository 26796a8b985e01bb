#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QStringList>

#include "mapcontrol/symbol.h"

namespace mapcontrol {

class MapLayer;
class LabelPlacer;

// The symbols that draw a list of features: per feature an index into `symbols`, kNone for a
// feature left undrawn.
struct SymbolPlan {
    static constexpr uint16_t kNone = 0xFFFF;
    std::vector<std::shared_ptr<Symbol>> symbols;
    std::vector<uint16_t> which;
};

// How a shapefile layer's features are drawn: one strategy per renderer kind.
class FeatureRenderer {
  public:
    virtual ~FeatureRenderer() = default;
    // The symbol that draws the feature (a feature index of the layer), or null when the
    // renderer leaves it undrawn.
    virtual std::shared_ptr<Symbol> SymbolFor(const MapLayer& layer, int feature) const = 0;
    // The symbols of many features at once, as SymbolFor gives them one by one; false (and the
    // plan unusable) when they are more than a plan can number.
    virtual bool PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                             SymbolPlan& plan) const;
    // Attribute fields the renderer reads.
    virtual QStringList FieldsUsed() const = 0;
    // The renderer as a label placer, or null when it draws no labels.
    virtual const LabelPlacer* AsLabelPlacer() const { return nullptr; }
};

// The renderer that gives a theme its colours: a label placer's background renderer (null when
// it has none), any other renderer itself. The legend and the palette writer go through this.
std::shared_ptr<FeatureRenderer> EffectiveRenderer(const std::shared_ptr<FeatureRenderer>& r);

// Deterministic default colour of class i (0x00BBGGRR): distinct neighbouring hues, never
// pure red, which the legend shows as transparent.
quint32 DefaultClassColor(int i);

}  // namespace mapcontrol

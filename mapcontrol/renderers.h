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
// feature left undrawn. An index takes two bytes while the symbols are fewer than 65,535 (a
// plan of many points stays small) and four once they are more, so any number of symbols fits.
class SymbolPlan {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    std::vector<std::shared_ptr<Symbol>> symbols;

    // `features` entries, every one left undrawn; `symbols` emptied.
    void Reset(size_t features);
    size_t Size() const { return wide_.empty() ? narrow_.size() : wide_.size(); }
    uint32_t Which(size_t i) const {
        if (!wide_.empty()) {
            return wide_[i];
        }
        return narrow_[i] == kNarrowNone ? kNone : narrow_[i];
    }
    void SetWhich(size_t i, uint32_t symbol) {
        if (wide_.empty() && symbol != kNone && symbol >= kNarrowNone) {
            Widen();
        }
        if (!wide_.empty()) {
            wide_[i] = symbol;
        } else {
            narrow_[i] = symbol == kNone ? kNarrowNone : static_cast<uint16_t>(symbol);
        }
    }

  private:
    static constexpr uint16_t kNarrowNone = 0xFFFF;
    void Widen();

    std::vector<uint16_t> narrow_;
    std::vector<uint32_t> wide_;
};

// How a shapefile layer's features are drawn: one strategy per renderer kind.
class FeatureRenderer {
  public:
    virtual ~FeatureRenderer() = default;
    // The symbol that draws the feature (a feature index of the layer), or null when the
    // renderer leaves it undrawn.
    virtual std::shared_ptr<Symbol> SymbolFor(const MapLayer& layer, int feature) const = 0;
    // The symbols of many features at once, as SymbolFor gives them one by one, each symbol
    // listed once: time in proportion to the features, whatever the number of symbols.
    virtual void PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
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

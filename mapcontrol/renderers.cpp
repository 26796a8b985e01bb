/*
 * Helpers for renderers: a per-feature symbol plan, the renderer that really colours features, and
 * default class colours. A plan holds each distinct symbol once and, per feature, an index into
 * them, kept in narrow storage until Widen moves it to wide storage.
 */
#include "mapcontrol/renderers.h"

#include <cmath>
#include <unordered_map>

#include "mapcontrol/label_placer.h"

namespace mapcontrol {

void SymbolPlan::Reset(size_t features) {
    symbols.clear();
    wide_.clear();
    wide_.shrink_to_fit();
    narrow_.assign(features, kNarrowNone);
}

void SymbolPlan::Widen() {
    wide_.resize(narrow_.size());
    for (size_t i = 0; i < narrow_.size(); ++i) {
        // Empty narrow entries become kNone in the wide ones; the narrow storage is then freed.
        wide_[i] = narrow_[i] == kNarrowNone ? kNone : narrow_[i];
    }
    narrow_.clear();
    narrow_.shrink_to_fit();
}

void FeatureRenderer::PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                                  SymbolPlan& plan) const {
    plan.Reset(features.size());
    std::unordered_map<const Symbol*, uint32_t> index;
    const Symbol* last = nullptr;
    uint32_t lastIndex = SymbolPlan::kNone;
    for (size_t i = 0; i < features.size(); ++i) {
        std::shared_ptr<Symbol> symbol = SymbolFor(layer, features[i]);
        // A feature without a symbol keeps the empty entry set by Reset.
        if (!symbol) {
            continue;
        }
        // Neighbouring features mostly share a symbol: the table is asked only on a change.
        if (symbol.get() != last) {
            last = symbol.get();
            // Keyed by pointer: symbols A, A, B, A give symbols [A, B] and indices 0, 0, 1, 0; the
            // key stays valid because plan.symbols owns the symbol.
            const auto [at, added] =
                index.try_emplace(last, static_cast<uint32_t>(plan.symbols.size()));
            if (added) {
                plan.symbols.push_back(std::move(symbol));
            }
            lastIndex = at->second;
        }
        plan.SetWhich(i, lastIndex);
    }
}

std::shared_ptr<FeatureRenderer> EffectiveRenderer(const std::shared_ptr<FeatureRenderer>& r) {
    // A label placer draws through its background renderer; any other renderer, or null, is
    // returned as is.
    if (const auto* placer = r ? r->AsLabelPlacer() : nullptr) {
        return placer->BackgroundRenderer();
    }
    return r;
}

quint32 DefaultClassColor(int i) {
    // Golden-angle hue steps keep neighbouring classes apart; saturation and value below 1
    // keep every colour off pure red, the legend's transparent colour.
    constexpr double kGoldenAngle = 137.50776405;
    constexpr double kSaturation[] = {0.55, 0.75, 0.40};
    constexpr double kValue[] = {0.92, 0.78, 0.97};
    const int n = i < 0 ? 0 : i;
    const double hue = std::fmod(40.0 + n * kGoldenAngle, 360.0) / 360.0;
    // Saturation cycles every class, value every three: i 4 gives hue 230.03 degrees, saturation
    // 0.75, value 0.78.
    const QColor color =
        QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(kSaturation[n % 3]),
                         static_cast<float>(kValue[(n / 3) % 3]));
    quint32 bgr = FromQColor(color);
    // A colour equal to the transparent one is nudged off it.
    if (bgr == Bgr(255, 0, 0))
        bgr = Bgr(255, 2, 2);
    return bgr;
}

}  // namespace mapcontrol

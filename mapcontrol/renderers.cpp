#include "mapcontrol/renderers.h"

#include <algorithm>
#include <cmath>

#include "mapcontrol/label_placer.h"

namespace mapcontrol {

bool FeatureRenderer::PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                                  SymbolPlan& plan) const {
    plan.symbols.clear();
    plan.which.assign(features.size(), SymbolPlan::kNone);
    const Symbol* last = nullptr;
    uint16_t lastIndex = SymbolPlan::kNone;
    for (size_t i = 0; i < features.size(); ++i) {
        const std::shared_ptr<Symbol> symbol = SymbolFor(layer, features[i]);
        if (!symbol) {
            continue;
        }
        if (symbol.get() != last) {
            const auto known = std::find(plan.symbols.begin(), plan.symbols.end(), symbol);
            if (known == plan.symbols.end() && plan.symbols.size() + 1 >= SymbolPlan::kNone) {
                return false;
            }
            lastIndex = static_cast<uint16_t>(known - plan.symbols.begin());
            if (known == plan.symbols.end()) {
                plan.symbols.push_back(symbol);
            }
            last = symbol.get();
        }
        plan.which[i] = lastIndex;
    }
    return true;
}

std::shared_ptr<FeatureRenderer> EffectiveRenderer(const std::shared_ptr<FeatureRenderer>& r) {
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
    const QColor color =
        QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(kSaturation[n % 3]),
                         static_cast<float>(kValue[(n / 3) % 3]));
    quint32 bgr = FromQColor(color);
    if (bgr == Bgr(255, 0, 0))
        bgr = Bgr(255, 2, 2);
    return bgr;
}

}  // namespace mapcontrol

/*
 * Implements the break-value renderer. breaks_ always holds BreakCount values and symbols_ one
 * symbol more, a relation SetBreakCount restores on every call. SymbolFor finds the field on the
 * layer, reads the feature's number and maps it through ClassOf to a symbol. A missing field, a
 * NULL or a text value gives no symbol. RampColors and SetSymbolType change the existing symbols
 * in place.
 */
#include "mapcontrol/class_breaks_renderer.h"

#include <cmath>

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

namespace {

std::shared_ptr<Symbol> NewClassSymbol(int symbolType, int classIndex) {
    auto symbol = std::make_shared<Symbol>(symbolType, DefaultClassColor(classIndex));
    // Markers start at size 7; any other symbol type starts at 1.
    symbol->SetSize(symbolType == Symbol::Marker ? 7 : 1);
    return symbol;
}

// Shifts 0, 8 and 16 pick the low, middle and high byte of the packed colour.
int Channel(quint32 bgr, int shift) {
    return static_cast<int>((bgr >> shift) & 0xff);
}

}  // namespace

ClassBreaksRenderer::ClassBreaksRenderer() : symbolType_(Symbol::Fill) {
    symbols_.push_back(NewClassSymbol(symbolType_, 0));
}

void ClassBreaksRenderer::SetBreakCount(int count) {
    if (count < 0)
        count = 0;
    const auto n = static_cast<size_t>(count);
    // New breaks copy the last existing break, or start at 0 when there were none.
    breaks_.resize(n, breaks_.empty() ? 0.0 : breaks_.back());
    while (symbols_.size() < n + 1) {
        symbols_.push_back(NewClassSymbol(symbolType_, static_cast<int>(symbols_.size())));
    }
    // When shrinking, this drops the trailing symbols; when growing, the loop above has already
    // added default ones.
    symbols_.resize(n + 1);
}

void ClassBreaksRenderer::SetSymbolType(int type) {
    symbolType_ = type;
    for (const auto& symbol : symbols_) symbol->SetSymbolType(type);
}

double ClassBreaksRenderer::Break(int i) const {
    if (i < 0 || i >= BreakCount())
        return 0;
    return breaks_[static_cast<size_t>(i)];
}

void ClassBreaksRenderer::SetBreak(int i, double value) {
    if (i < 0 || i >= BreakCount())
        return;
    breaks_[static_cast<size_t>(i)] = value;
}

std::shared_ptr<Symbol> ClassBreaksRenderer::Symbol(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= symbols_.size())
        return nullptr;
    return symbols_[static_cast<size_t>(i)];
}

void ClassBreaksRenderer::RampColors(quint32 from, quint32 to) {
    const size_t n = symbols_.size();
    for (size_t k = 0; k < n; ++k) {
        // With 3 symbols, t is 0, 0.5 and 1; a channel going from 0 to 255 gets lround(127.5) =
        // 128 for the middle class.
        const double t = n == 1 ? 0.0 : static_cast<double>(k) / static_cast<double>(n - 1);
        auto mix = [&](int shift) {
            const int a = Channel(from, shift);
            const int b = Channel(to, shift);
            return static_cast<int>(std::lround(a + (b - a) * t));
        };
        symbols_[k]->SetColor(Bgr(mix(0), mix(8), mix(16)));
    }
}

int ClassBreaksRenderer::ClassOf(double value) const {
    for (size_t i = 0; i < breaks_.size(); ++i) {
        // The first break that is not below the value decides. With breaks 10 and 20, the value 10
        // is class 0, 15 is class 1 and 25 is class 2.
        if (value <= breaks_[i])
            return static_cast<int>(i);
    }
    return BreakCount();
}

std::shared_ptr<Symbol> ClassBreaksRenderer::SymbolFor(const MapLayer& layer, int feature) const {
    const int field = layer.FieldIndex(field_);
    if (field < 0)
        return nullptr;
    const std::optional<double> value = layer.Table().Number(feature, field);
    if (!value)
        return nullptr;
    // ClassOf returns at most BreakCount, and symbols_ has BreakCount + 1 entries, so the index is
    // in range.
    return symbols_[static_cast<size_t>(ClassOf(*value))];
}

QStringList ClassBreaksRenderer::FieldsUsed() const {
    return {field_};
}

}  // namespace mapcontrol

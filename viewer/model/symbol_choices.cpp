/*
 * Writes the symbol editors' choices into one class of a value-map renderer and turns the editors'
 * texts into style codes. Each write fetches the class symbol anew through ClassSymbol, which
 * throws when the class is missing, so a bad class number stops the update at its first step. A
 * style code reaches the symbol only as a single digit in range, taken from the chosen name or
 * else kept from an earlier run.
 */
#include "viewer/model/symbol_choices.h"

#include "mapcontrol/error.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/shape_types.h"
#include "mapcontrol/value_map_renderer.h"
#include "viewer/model/palette_file.h"

namespace symbols {
namespace {

QString WithoutTrailingBlanks(QString text) {
    // Only trailing spaces go; leading blanks stay and count in comparisons.
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

std::shared_ptr<mapcontrol::Symbol> ClassSymbol(const mapcontrol::ValueMapRenderer& renderer,
                                                int cls) {
    auto symbol = renderer.Symbol(cls);
    if (!symbol) {
        throw mapcontrol::MapControlError(
            QStringLiteral("Classe %1 inexistente no tema (%2 classes)")
                .arg(cls + 1)
                .arg(renderer.ValueCount()));
    }
    return symbol;
}

std::optional<int> CodeNumber(const QString& code, int last) {
    bool ok = false;
    const int n = code.toInt(&ok);
    // Only a one-character text qualifies: with last 4, "3" gives 3, while "5", "", "-1" and "03"
    // give nothing.
    if (ok && code.size() == 1 && n >= 0 && n <= last) {
        return n;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> LineStyleCode(const QString& text) {
    const QString name = WithoutTrailingBlanks(text);
    for (int i = 0; i < kLineStyleNames.size(); ++i) {
        // Both sides are trimmed, so a list text with or without the last name's trailing blank
        // still matches.
        if (WithoutTrailingBlanks(kLineStyleNames[i]) == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> MarkerStyleCode(const QString& text) {
    const int i = static_cast<int>(kMarkerNames.indexOf(text));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

int SizeOf(const QString& text) {
    return palette::LeadingInteger(text);
}

ThemeInQuestion FindThemeInQuestion(const std::vector<ThemeEntry>& entries, int selected) {
    ThemeInQuestion theme;
    int checked = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].checked) {
            ++theme.checkedCount;
            checked = static_cast<int>(i);
        }
    }
    // Checks [no, yes, no] with selected 2 give position 1; two checks or none fall back to
    // selected.
    theme.position = theme.checkedCount == 1 ? checked : selected;
    return theme;
}

std::optional<int> ClassOfLegendEntry(int entry) {
    return entry >= 1 ? std::optional<int>(entry - 1) : std::nullopt;
}

std::shared_ptr<mapcontrol::ValueMapRenderer> ClassesOf(const mapcontrol::MapLayer& layer) {
    return std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(
        mapcontrol::EffectiveRenderer(layer.Renderer()));
}

void ApplyPointLineChoices(mapcontrol::ValueMapRenderer& renderer, int shapeType, int cls,
                           const PointLineChoices& choices, QString& styleCode) {
    const quint32 color = mapcontrol::FromQColor(choices.color);
    ClassSymbol(renderer, cls)->SetColor(color);
    if (shapeType == mapcontrol::kLineShape) {
        // A text that names no style leaves styleCode as it was, so the earlier choice is applied
        // again.
        if (const auto code = LineStyleCode(choices.lineStyleText)) {
            styleCode = QString::number(*code);
        }
        // The symbol type is set on the whole renderer here, while the point branch sets it on the
        // class symbol; line width is never touched.
        renderer.SetSymbolType(mapcontrol::Symbol::Line);
        if (const auto style = CodeNumber(styleCode, 4)) {
            ClassSymbol(renderer, cls)->SetStyle(*style);
        }
    } else if (shapeType == mapcontrol::kPointShape || shapeType == mapcontrol::kMultiPointShape) {
        auto symbol = ClassSymbol(renderer, cls);
        symbol->SetSymbolType(mapcontrol::Symbol::Marker);
        if (const auto code = MarkerStyleCode(choices.markerText)) {
            styleCode = QString::number(*code);
        }
        if (const auto style = CodeNumber(styleCode, 3)) {
            symbol->SetStyle(*style);
        }
        // Size is written whatever the style outcome; other shape types, polygons among them, get
        // only the colour.
        symbol->SetSize(choices.size);
    }
    // The colour is written again after the type and style changes, with the symbol fetched anew.
    ClassSymbol(renderer, cls)->SetColor(color);
}

void ApplyFillChoices(mapcontrol::ValueMapRenderer& renderer, int cls, const FillChoices& choices) {
    const quint32 color = mapcontrol::FromQColor(choices.color);
    ClassSymbol(renderer, cls)->SetColor(color);
    renderer.SetSymbolType(mapcontrol::Symbol::Fill);
    auto symbol = ClassSymbol(renderer, cls);
    symbol->SetStyle(choices.style);
    symbol->SetColor(color);
    symbol->SetOutline(choices.outline);
    // The outline size goes in as the symbol's size; the style is not range-checked here.
    symbol->SetSize(choices.outlineSize);
}

}  // namespace symbols

/*
 * Builds the legend's entry list from the theme list and the map control's renderers.
 * ClassesOfLayer reads a layer's renderer into a plain RendererClasses: field, values or breaks,
 * colours and styles. SectionEntries turns one ThemeRow and those classes into an optional blank,
 * a heading and one class entry per text. BlankBefore and FirstCheckedPosition decide where the
 * blanks go. Class-breaks sections are labelled by ClassBreakTexts, value-map sections by the
 * renderer's values.
 */
#include "viewer/model/legend_entries.h"

#include <algorithm>
#include <stdexcept>

#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "viewer/model/theme_items.h"

namespace legend {
namespace {

// The text of the one class of a class-breaks renderer without breaks.
const QString kSingleClassText = QStringLiteral("Todos os valores");

template <typename Renderer>
void ReadSymbols(const Renderer& renderer, int classCount, RendererClasses& out) {
    for (int i = 0; i < classCount; ++i) {
        const auto symbol = renderer.Symbol(i);
        // A missing symbol gives colour 0 and style 0 instead of skipping the slot, so the vectors
        // keep one entry per class and line up with the class texts.
        out.colors.push_back(symbol ? symbol->Color() : 0);
        out.styles.push_back(symbol ? symbol->Style() : 0);
    }
}

}  // namespace

bool IsShapefileItem(const QString& path) {
    // The match is anywhere in the path, not only at its end; a mixed case such as ".Shp" does not
    // match.
    return path.contains(QLatin1String(".SHP")) || path.contains(QLatin1String(".shp"));
}

int FirstCheckedPosition(const std::vector<ThemeRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].checked) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString FixedNumber(double x) {
    return QString::number(x, 'f', 4).rightJustified(10, QLatin1Char(' '));
}

QString ValueMapHeading(const QString& displayText, const QString& field) {
    return QStringLiteral(" ***") + displayText.trimmed() + QStringLiteral("***") +
           QString(72, QLatin1Char(' ')) + QLatin1Char(',') + field;
}

QString ClassBreaksHeading(const QString& path) {
    return ThemeBaseName(path);
}

std::vector<QString> ClassBreakTexts(const std::vector<double>& breaks) {
    const size_t n = breaks.size();
    // No breaks means one class covering everything: one text instead of the "<" and ">" pair the
    // general path would give.
    if (n == 0) {
        return {kSingleClassText};
    }
    std::vector<QString> texts;
    texts.reserve(n + 1);
    // Example: breaks 1 and 2.5 give "<    1.0000", "    1.0000-    2.5000" and ">    2.5000",
    // three texts for two breaks.
    texts.push_back(QLatin1Char('<') + FixedNumber(breaks.front()));
    for (size_t k = 1; k < n; ++k) {
        texts.push_back(FixedNumber(breaks[k - 1]) + QLatin1Char('-') + FixedNumber(breaks[k]));
    }
    texts.push_back(QLatin1Char('>') + FixedNumber(breaks.back()));
    return texts;
}

bool BlankBefore(const ThemeRow& row, int position, int firstChecked) {
    // Example with firstChecked 2: a value-map theme at position 2 gets no blank and one at 3
    // does, while a class-breaks theme gets a blank at every position but 0, position 2 included.
    return row.statistical == 1 ? position != 0 : position != firstChecked;
}

std::vector<LegendEntry> SectionEntries(const ThemeRow& row, int position, int firstChecked,
                                        const RendererClasses& classes) {
    std::vector<LegendEntry> entries;
    if (!row.checked || !IsShapefileItem(row.path)) {
        return entries;
    }
    const bool classBreaks = row.statistical == 1;
    if (BlankBefore(row, position, firstChecked)) {
        entries.push_back({EntryKind::Blank, QStringLiteral("  "), {}});
    }
    std::vector<QString> texts;
    if (classBreaks) {
        entries.push_back({EntryKind::Heading, ClassBreaksHeading(row.path), {}});
        // When ClassesOfLayer found no renderer the colours are empty, and the section stays a
        // heading alone.
        if (!classes.colors.empty()) {
            texts = ClassBreakTexts(classes.breaks);
        }
    } else {
        entries.push_back(
            {EntryKind::Heading, ValueMapHeading(row.displayText, classes.field), {}});
        texts = classes.values;
    }
    for (size_t k = 0; k < texts.size(); ++k) {
        // Colours and styles past the end of their vectors fall back to 0, so every text still
        // becomes a class entry.
        const Swatch swatch{classes.shapeType, classBreaks,
                            k < classes.colors.size() ? classes.colors[k] : 0,
                            k < classes.styles.size() ? classes.styles[k] : 0};
        entries.push_back({EntryKind::Class, texts[k], swatch});
    }
    return entries;
}

RendererClasses ClassesOfLayer(const mapcontrol::MapLayer& layer, bool classBreaks,
                               int mostValues) {
    RendererClasses out;
    out.shapeType = layer.ShapeType();
    const auto renderer = mapcontrol::EffectiveRenderer(layer.Renderer());
    if (!renderer) {
        return out;  // nothing classifies the theme: a heading alone
    }
    if (classBreaks) {
        const auto breaks = std::dynamic_pointer_cast<mapcontrol::ClassBreaksRenderer>(renderer);
        if (!breaks) {
            throw std::runtime_error("theme has no class-breaks renderer");
        }
        out.field = breaks->Field();
        for (int i = 0; i < breaks->BreakCount(); ++i) {
            out.breaks.push_back(breaks->Break(i));
        }
        // n breaks give n + 1 classes, so one more symbol is read than there are breaks, matching
        // ClassBreakTexts.
        ReadSymbols(*breaks, breaks->BreakCount() + 1, out);
    } else {
        const auto values = std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(renderer);
        if (!values) {
            throw std::runtime_error("theme has no value-map renderer");
        }
        out.field = values->Field();
        // A negative mostValues counts as 0, so the count is never negative and nothing is read
        // then.
        const int count = std::min(values->ValueCount(), std::max(mostValues, 0));
        for (int i = 0; i < count; ++i) {
            out.values.push_back(values->Value(i));
        }
        ReadSymbols(*values, count, out);
    }
    return out;
}

QString ThemesWithoutLayerMessage(const QStringList& paths) {
    return QStringLiteral("A legenda não inclui estes temas, que não estão no mapa:\n") +
           paths.join(u'\n');
}

}  // namespace legend

/*
 * Reads and writes colour palette files kept beside a shapefile and turns them into a value-map
 * renderer for the layer. ApplyPalette collects the layer's value of the palette's field for each
 * feature. It then gives each value a renderer class and copies style, size and colour from the
 * palette line with the same text. LoadPaletteBeside reads the file and applies it, and returns
 * either a failure or a message listing unreadable and surplus lines. SavePaletteBeside writes the
 * renderer's classes back as lines.
 */
#include "viewer/model/palette_file.h"

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/strings.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace palette {
namespace {

bool IsStyleOf(const QString& style, int highest) {
    for (int s = 0; s <= highest; ++s) {
        // The style must be exactly one of the texts "0" to `highest`, so " 3" or "03" is refused
        // and the symbol keeps its style.
        if (style == QString::number(s)) {
            return true;
        }
    }
    return false;
}

int SymbolTypeOf(PaletteKind kind) {
    // Polygons use symbol type 2 and lines type 1. Points and rectangles use 0.
    switch (kind) {
        case PaletteKind::Polygon:
            return 2;
        case PaletteKind::Line:
            return 1;
        case PaletteKind::Point:
        case PaletteKind::Rectangle:
            break;
    }
    return 0;
}

void ApplyEntry(mapcontrol::Symbol& symbol, const PaletteEntry& entry, PaletteKind kind) {
    switch (kind) {
        case PaletteKind::Polygon:
            // Polygon styles 0 to 10, line styles 0 to 4 and point styles 0 to 3 are accepted.
            if (IsStyleOf(entry.style, 10)) {
                symbol.SetStyle(entry.style.toInt());
            }
            break;
        case PaletteKind::Line:
            if (IsStyleOf(entry.style, 4)) {
                symbol.SetStyle(entry.style.toInt());
            }
            break;
        case PaletteKind::Point:
            if (IsStyleOf(entry.style, 3)) {
                symbol.SetStyle(entry.style.toInt());
            }
            symbol.SetSize(entry.size);
            break;
        case PaletteKind::Rectangle:
            break;
    }
    // The colour is set for every kind, including rectangles, which take nothing else from the
    // line.
    symbol.SetColor(mapcontrol::Bgr(entry.red, entry.green, entry.blue));
}

// "4", "4 e 7", "4, 7 e 9"; a long list ends with how many more there are.
QString LineNumbers(const std::vector<int>& lines) {
    constexpr size_t kShown = 10;
    QStringList shown;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i) {
        shown << QString::number(lines[i]);
    }
    if (lines.size() > kShown) {
        // Twelve lines show the first ten joined by ", " followed by " e outras 2".
        return shown.join(QStringLiteral(", ")) +
               QStringLiteral(" e outras %1").arg(lines.size() - kShown);
    }
    // Callers pass this only lists of two or more lines, so takeLast always has an item.
    const QString last = shown.takeLast();
    return shown.isEmpty() ? last : shown.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

// The palette's name as the user finds it in the folder (the loaders look for ".COR").
QString ShownPalettePath(const QString& paletteWindowsPath) {
    const QString found = platform::ToWindowsPath(platform::ToNativePath(paletteWindowsPath));
    // An empty conversion falls back to the path as given.
    return found.isEmpty() ? paletteWindowsPath : found;
}

}  // namespace

QString PaletteProblemsMessage(const QString& paletteWindowsPath, const PaletteReading& reading) {
    // An empty result means there is nothing to report.
    if (!reading.HasProblems()) {
        return {};
    }
    QStringList text{QStringLiteral("Problemas na paleta de cores %1:").arg(paletteWindowsPath)};
    const std::vector<int>& unreadable = reading.unreadableLines;
    if (unreadable.size() == 1) {
        text << QStringLiteral(
                    "A linha %1 foi ignorada: a cor (três números de 0 a 255) ou o "
                    "tamanho não pôde ser lido. A classe dessa linha fica com a cor "
                    "padrão.")
                    .arg(unreadable.front());
    } else if (!unreadable.empty()) {
        text << QStringLiteral(
                    "As linhas %1 foram ignoradas: a cor (três números de 0 a 255) ou o "
                    "tamanho não pôde ser lido. As classes dessas linhas ficam com a "
                    "cor padrão.")
                    .arg(LineNumbers(unreadable));
    }
    const std::vector<int>& past = reading.linesPastCount;
    // An unreadable class count replaces the report of lines past the count, since every later
    // line was read anyway.
    if (!reading.countReadable) {
        text << QStringLiteral(
            "A linha 1 não traz o número de classes depois do nome do campo: "
            "todas as linhas seguintes foram lidas.");
    } else if (past.size() == 1) {
        text << QStringLiteral(
                    "A linha 1 declara %1 classes, mas a linha %2 também descreve uma "
                    "classe: ela foi lida.")
                    .arg(reading.declaredCount)
                    .arg(past.front());
    } else if (!past.empty()) {
        text << QStringLiteral(
                    "A linha 1 declara %1 classes, mas as linhas %2 também descrevem "
                    "classes: elas foram lidas.")
                    .arg(reading.declaredCount)
                    .arg(LineNumbers(past));
    }
    // The heading and each part are given their own line.
    return text.join(u'\n');
}

std::vector<PaletteClass> ClassesOf(const mapcontrol::ValueMapRenderer& renderer) {
    std::vector<PaletteClass> classes;
    classes.reserve(static_cast<size_t>(renderer.ValueCount()));
    for (int i = 0; i < renderer.ValueCount(); ++i) {
        PaletteClass c;
        c.value = renderer.Value(i);
        // A class with no symbol keeps the default colour, style and size of PaletteClass.
        if (const auto symbol = renderer.Symbol(i)) {
            c.color = symbol->Color();
            c.style = symbol->Style();
            c.size = symbol->Size();
        }
        classes.push_back(c);
    }
    return classes;
}

QString PaletteWritePath(const QString& shapefileWindowsPath) {
    // Everything from the first dot of the whole path is dropped, so "C:\maps\rios.shp" gives
    // "C:\maps\rios.cor". Reading looks for ".COR" instead.
    return platform::PathBeforeFirstDot(shapefileWindowsPath) + QStringLiteral(".cor");
}

QString PaletteReadPath(const QString& shapefileWindowsPath) {
    return platform::PathBeforeFirstDot(shapefileWindowsPath) + QStringLiteral(".COR");
}

QString ApplyPalette(mapcontrol::MapLayer& layer, const Palette& palette) {
    const int field = layer.FieldIndex(palette.field);
    // A missing field stops the palette before the layer's renderer is touched.
    if (field < 0) {
        return QStringLiteral("O campo \"%1\" da paleta de cores não existe na tabela do tema %2")
            .arg(palette.field, layer.Name());
    }
    const PaletteKind kind = PaletteKindOfShapeType(layer.ShapeType());

    mapcontrol::Strings values;
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        // One value is taken for each feature, in feature order.
        values.Add(layer.ValueAsString(feature, field));
    }

    // Palette values looked up by text; a later line of the same value replaces an earlier one.
    QHash<QString, const PaletteEntry*> byValue;
    for (const PaletteEntry& entry : palette.entries) {
        // The pointers point into `palette.entries`, which outlives this call.
        byValue.insert(entry.value, &entry);
    }

    const auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField(palette.field);
    renderer->SetSymbolType(SymbolTypeOf(kind));
    renderer->SetValueCount(values.Count());
    for (int i = 0; i < values.Count(); ++i) {
        const QString value = values.Item(i);
        renderer->SetValue(i, value);
        const auto found = byValue.constFind(value);
        if (found != byValue.constEnd()) {
            // A value with no palette line keeps the renderer's default symbol.
            ApplyEntry(*renderer->Symbol(i), **found, kind);
        }
    }
    layer.SetRenderer(renderer);
    return {};
}

QString LoadPaletteBeside(mapcontrol::MapLayer& layer, const QString& shapefileWindowsPath) {
    const QString path = PaletteReadPath(shapefileWindowsPath);
    // A shapefile without a palette beside it is not a problem, and nothing is reported.
    if (!platform::FileExists(path)) {
        return {};
    }
    try {
        const PaletteReading reading =
            ReadPalette(platform::ReadTextLines(path), PaletteKindOfShapeType(layer.ShapeType()));
        const QString failure = ApplyPalette(layer, reading.palette);
        // A missing field is reported in preference to the reading's problems.
        return failure.isEmpty() ? PaletteProblemsMessage(ShownPalettePath(path), reading)
                                 : failure;
    } catch (const std::exception& error) {
        // A failure while reading or applying is returned as text instead of being thrown on.
        return QString::fromUtf8(error.what());
    }
}

void SavePaletteBeside(const QString& shapefileWindowsPath,
                       const mapcontrol::ValueMapRenderer& renderer, PaletteKind kind) {
    platform::WriteTextLines(PaletteWritePath(shapefileWindowsPath),
                             FormatPalette(renderer.Field(), ClassesOf(renderer), kind));
}

}  // namespace palette

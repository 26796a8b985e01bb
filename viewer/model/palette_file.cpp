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
        if (style == QString::number(s)) {
            return true;
        }
    }
    return false;
}

int SymbolTypeOf(PaletteKind kind) {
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
    symbol.SetColor(mapcontrol::Bgr(entry.red, entry.green, entry.blue));
}

}  // namespace

std::vector<PaletteClass> ClassesOf(const mapcontrol::ValueMapRenderer& renderer) {
    std::vector<PaletteClass> classes;
    classes.reserve(static_cast<size_t>(renderer.ValueCount()));
    for (int i = 0; i < renderer.ValueCount(); ++i) {
        PaletteClass c;
        c.value = renderer.Value(i);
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
    return platform::PathBeforeFirstDot(shapefileWindowsPath) + QStringLiteral(".cor");
}

QString PaletteReadPath(const QString& shapefileWindowsPath) {
    return platform::PathBeforeFirstDot(shapefileWindowsPath) + QStringLiteral(".COR");
}

QString ApplyPalette(mapcontrol::MapLayer& layer, const Palette& palette) {
    const int field = layer.FieldIndex(palette.field);
    if (field < 0) {
        return QStringLiteral("O campo \"%1\" da paleta de cores não existe na tabela do tema %2")
            .arg(palette.field, layer.Name());
    }
    const PaletteKind kind = PaletteKindOfShapeType(layer.ShapeType());

    mapcontrol::Strings values;
    for (int feature = 0; feature < layer.FeatureCount(); ++feature) {
        values.Add(layer.ValueAsString(feature, field));
    }

    // Palette values looked up by text; a later line of the same value replaces an earlier one.
    QHash<QString, const PaletteEntry*> byValue;
    for (const PaletteEntry& entry : palette.entries) {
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
            ApplyEntry(*renderer->Symbol(i), **found, kind);
        }
    }
    layer.SetRenderer(renderer);
    return {};
}

QString LoadPaletteBeside(mapcontrol::MapLayer& layer, const QString& shapefileWindowsPath) {
    const QString path = PaletteReadPath(shapefileWindowsPath);
    if (!platform::FileExists(path)) {
        return {};
    }
    try {
        const QStringList lines = platform::ReadTextLines(path);
        return ApplyPalette(layer, ParsePalette(lines, PaletteKindOfShapeType(layer.ShapeType())));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

void SavePaletteBeside(const QString& shapefileWindowsPath,
                       const mapcontrol::ValueMapRenderer& renderer, PaletteKind kind) {
    platform::WriteTextLines(PaletteWritePath(shapefileWindowsPath),
                             FormatPalette(renderer.Field(), ClassesOf(renderer), kind));
}

}  // namespace palette

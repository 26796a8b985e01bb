// Palette files (.cor) of every kind of theme.
#include "fuzz_input.h"
#include "viewer/model/palette_format.h"

// The same lines are read once as each of the four palette kinds.
FUZZ_LINES(lines) {
    using palette::PaletteKind;
    for (PaletteKind kind :
         {PaletteKind::Point, PaletteKind::Line, PaletteKind::Polygon, PaletteKind::Rectangle}) {
        const palette::Palette parsed = palette::ParsePalette(lines, kind);
        // For a non-empty input, each kind must give strictly fewer entries than there are lines.
        FUZZ_CHECK(parsed.entries.size() < static_cast<std::size_t>(lines.size()) ||
                   lines.isEmpty());
        // Whatever numbers the text holds, every colour channel of every entry must lie within
        // 0..255.
        for (const palette::PaletteEntry& entry : parsed.entries) {
            FUZZ_CHECK(entry.red >= 0 && entry.red <= 255);
            FUZZ_CHECK(entry.green >= 0 && entry.green <= 255);
            FUZZ_CHECK(entry.blue >= 0 && entry.blue <= 255);
        }
    }
}

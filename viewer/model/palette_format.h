#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The text of a palette file (.cor), read and written without files or layers (see
// palette_file.h for the format).
namespace palette {

enum class PaletteKind { Point, Line, Polygon, Rectangle };

// Shape types of the map control: 21 point, 22 line, 23 polygon, 24 rectangle, 25 multipoint
// (drawn with markers, so kept like points). Anything else is treated as a rectangle theme.
PaletteKind PaletteKindOfShapeType(int shapeType);

// A class line as read. The style stays text: only the exact texts of the kind's styles change
// a symbol, so an empty or odd style leaves the symbol's own.
struct PaletteEntry {
    QString value;
    int red = 0;
    int green = 0;
    int blue = 0;
    QString style;
    int size = 0;
};

struct Palette {
    QString field;
    std::vector<PaletteEntry> entries;
};

// The number at the start of a field after any blanks, from its leading digits only; 0 for an
// empty or non-numeric field (" 12x" gives 12, "-3" gives 0). Saturates instead of overflowing.
int LeadingInteger(const QString& text);

// Reads the lines of a palette file. The class count of line 1 is bounded by the lines really
// present and the colours are clamped to 0..255.
Palette ParsePalette(const QStringList& lines, PaletteKind kind);

// A palette as the loaders read it, with the lines that do not look as the program writes them,
// by their number in the file (line 1 holds the field and the class count).
struct PaletteReading {
    Palette palette;  // the field and the classes of the lines that could be read
    int declaredCount = 0;
    bool countReadable = true;  // line 1 ends in a whole number
    // Class lines whose colour is not three whole numbers from 0 to 255 (or a point's size not a
    // whole number): left out, so their classes keep the default colour instead of a made-up one.
    std::vector<int> unreadableLines;
    // Readable class lines after the declared count (a palette edited by hand): read as well.
    std::vector<int> linesPastCount;

    bool HasProblems() const {
        return !countReadable || !unreadableLines.empty() || !linesPastCount.empty();
    }
};

// Reads every class line of a palette: the declared ones as ParsePalette does, then those past
// the count; blank lines past the count are passed over. A palette the program wrote reads as
// ParsePalette reads it, with no problems.
PaletteReading ReadPalette(const QStringList& lines, PaletteKind kind);

// A class as the renderer holds it, for writing.
struct PaletteClass {
    QString value;
    quint32 color = 0;  // 0x00BBGGRR
    int style = 0;
    int size = 0;
};

// The lines of a palette file for the classes of a theme of that kind.
QStringList FormatPalette(const QString& field, const std::vector<PaletteClass>& classes,
                          PaletteKind kind);

// True when some value holds a ",", which the format cannot carry back.
bool AnyValueHasComma(const std::vector<PaletteClass>& classes);

}  // namespace palette

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Themes of the theme list as values. A theme is its file's full path, the display text shown
// before it (if any) and its check mark. The list widget and project files show an entry as one
// "item" text: the path alone, or the display text, a comma and the path; the display text never
// holds a comma, the path may.

// Most themes the list holds.
constexpr int kMaxThemes = 2001;
// Display texts typed by the user are padded with blanks to this width.
constexpr int kLabelWidth = 40;

inline const QString kDuplicateThemeMessage = QStringLiteral(
    "Existe tema com este nome, confira a operação ou mude o nome do tema que vai "
    "ser aberto");
inline const QString kUnknownThemeKindMessage = QStringLiteral(
    "Tipo de arquivo não reconhecido. Os temas devem ter a extensão shp, SHP, tif, TIF, bmp, "
    "BMP, jpg, JPG, sid ou SID");
inline const QString kTooManyThemesMessage = QStringLiteral(
    "A lista já tem 2001 temas, o máximo possível. Apague um tema antes de adicionar outro");

// One theme-list entry with its check mark (the layer's visibility).
struct ThemeEntry {
    QString path;
    bool checked = true;
    // Shown before the path; none when the list shows the path alone.
    std::optional<QString> displayText = std::nullopt;

    bool operator==(const ThemeEntry&) const = default;
};

enum class ThemeKind { Unknown, Image, Shapefile };

// A newly added theme: checked, its display text the file name with extension and 26 blanks.
ThemeEntry NewThemeEntry(const QString& fullPath);

// The item text of an entry, as the list widget and project files show it.
QString ThemeItemText(const ThemeEntry& entry);
// The entry an item text stands for: the path after the first comma (the whole text when it holds
// none), the display text before it.
ThemeEntry ThemeEntryOfItem(const QString& item, bool checked = true);

// The extension of the file name: the text after its last "."; empty when it has none. Folder
// names never count, so "C:\v1.2\geo" has no extension.
QString ThemeFileExtension(const QString& path);
// True for the image extensions tif, TIF, bmp, BMP, SID and sid (case as written).
bool IsRasterFileName(const QString& path);
// Shapefile for shp/SHP; image for the raster extensions and jpg/JPG; anything else Unknown.
ThemeKind ThemeKindOf(const QString& path);

// The file name without folder, cut before its first ".".
QString ThemeBaseName(const QString& path);
// The key under which the map names a theme's layer: a shapefile's base name, an image's file
// name with extension.
QString LayerKeyOf(const QString& path);
// True when one of `paths` has the same base name as `path` (letter case counts).
bool IsDuplicateTheme(const QStringList& paths, const QString& path);

// The display text a user's `answer` gives a theme: commas removed (they would split the item
// text), padded to kLabelWidth. None when nothing is left: the theme then keeps its text.
std::optional<QString> LabelDisplayText(const QString& answer);

// The VCL filter of the theme dialog ("Text|*.a;*.b|...") in Qt's syntax ("Text (*.a *.b);;...").
// Each pattern is also offered in upper case, since names on disk are matched with letter case
// here and without it on Windows.
QString QtFileFilter(const QString& vclFilter);

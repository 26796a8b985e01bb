#pragma once

#include <QString>
#include <QStringList>

// Texts of the theme list. An entry is either a theme file's full path alone, or a display text,
// a comma and the full path; the display text never holds a comma, the path may.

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
    QString item;
    bool checked = true;

    bool operator==(const ThemeEntry&) const = default;
};

enum class ThemeKind { Unknown, Image, Shapefile };

// Entry of a newly added theme: file name with extension, 26 blanks, "," and the full path.
QString ThemeItem(const QString& fullPath);
// The text after the first comma, or the whole text when it holds none.
QString ThemePathOfItem(const QString& item);
// The text before the first comma (empty when there is none).
QString ThemeDisplayTextOfItem(const QString& item);

// The extension of the file name: the text after its last "."; empty when it has none. Folder
// names never count, so "C:\v1.2\geo" has no extension.
QString ThemeFileExtension(const QString& path);
// True for the image extensions tif, TIF, bmp, BMP, SID and sid (case as written).
bool IsRasterFileName(const QString& path);
// Shapefile for shp/SHP; image for the raster extensions and jpg/JPG; anything else Unknown.
ThemeKind ThemeKindOf(const QString& path);

// The file name without folder, cut before its first ".".
QString ThemeBaseName(const QString& path);
// The key under which the map names the theme's layer: a shapefile's base name, an image's file
// name with extension.
QString LayerKeyOfItem(const QString& item);
// True when an entry's path has the same base name as `path` (letter case counts).
bool IsDuplicateTheme(const QStringList& items, const QString& path);

// The entry with `answer` as its display text: commas removed (they would split the entry),
// padded to kLabelWidth. An answer that is empty then leaves the entry as it was.
QString LabelledThemeItem(const QString& item, const QString& answer);

// The VCL filter of the theme dialog ("Text|*.a;*.b|...") in Qt's syntax ("Text (*.a *.b);;...").
// Each pattern is also offered in upper case, since names on disk are matched with letter case
// here and without it on Windows.
QString QtFileFilter(const QString& vclFilter);

/*
 * Converts between theme entries and item texts and classifies theme files by the extension of
 * their file name. Base names serve as the key that ties a theme to its map layer and that finds
 * duplicates.
 */
#include "viewer/model/theme_items.h"

#include <algorithm>

#include "platform/paths.h"

namespace {

QString FileNamePart(const QString& path) {
    return platform::FileNameOf(path);
}

}  // namespace

ThemeEntry NewThemeEntry(const QString& fullPath) {
    // "C:\geo\rios.shp" gets the display text "rios.shp" followed by 26 blanks.
    return {fullPath, true, FileNamePart(fullPath) + QString(26, QLatin1Char(' '))};
}

QString ThemeItemText(const ThemeEntry& entry) {
    // A display text that is present but empty still writes the comma, and reads back as an empty
    // display text.
    return entry.displayText ? *entry.displayText + QLatin1Char(',') + entry.path : entry.path;
}

ThemeEntry ThemeEntryOfItem(const QString& item, bool checked) {
    const int comma = item.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return {item, checked, std::nullopt};
    }
    // Splitting at the first comma keeps a path that holds commas whole, since display texts hold
    // none.
    return {item.mid(comma + 1), checked, item.left(comma)};
}

QString ThemeFileExtension(const QString& path) {
    const QString name = FileNamePart(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.b.shp" gives "shp", and "rios." gives "".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool IsRasterFileName(const QString& path) {
    static const QStringList kRaster = {"tif", "TIF", "bmp", "BMP", "SID", "sid"};
    return kRaster.contains(ThemeFileExtension(path));
}

ThemeKind ThemeKindOf(const QString& path) {
    const QString extension = ThemeFileExtension(path);
    // Shapefile extensions are tested first; the case must be all lower or all upper, so "Shp" is
    // Unknown.
    if (extension == QLatin1String("shp") || extension == QLatin1String("SHP")) {
        return ThemeKind::Shapefile;
    }
    if (IsRasterFileName(path) || extension == QLatin1String("jpg") ||
        extension == QLatin1String("JPG")) {
        return ThemeKind::Image;
    }
    return ThemeKind::Unknown;
}

QString ThemeBaseName(const QString& path) {
    return FileNamePart(platform::PathBeforeFirstDot(path));
}

QString LayerKeyOf(const QString& path) {
    // "C:\geo\rios.shp" gives "rios", and "C:\img\foto.tif" gives "foto.tif".
    return ThemeKindOf(path) == ThemeKind::Shapefile ? ThemeBaseName(path) : FileNamePart(path);
}

bool IsDuplicateTheme(const QStringList& paths, const QString& path) {
    const QString base = ThemeBaseName(path);
    // Folder and kind are ignored, so "rios.shp" and "rios.tif" count as duplicates.
    return std::any_of(paths.begin(), paths.end(),
                       [&base](const QString& other) { return ThemeBaseName(other) == base; });
}

std::optional<QString> LabelDisplayText(const QString& answer) {
    QString label = answer;
    label.remove(QLatin1Char(','));
    if (label.isEmpty()) {
        return std::nullopt;
    }
    // leftJustified only pads: an answer longer than kLabelWidth keeps its full length, and an
    // answer of blanks alone is not empty and becomes 40 blanks.
    return label.leftJustified(kLabelWidth, QLatin1Char(' '));
}

QString QtFileFilter(const QString& vclFilter) {
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read as description and pattern pairs; an unpaired last part is dropped.
    // "Shape|*.shp" gives "Shape (*.shp *.SHP)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << pattern;
            if (pattern.toUpper() != pattern) {
                patterns << pattern.toUpper();
            }
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

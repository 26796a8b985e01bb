#include "viewer/model/theme_items.h"

#include <algorithm>

#include "platform/paths.h"

namespace {

QString FileNamePart(const QString& path) {
    return platform::FileNameOf(path);
}

}  // namespace

QString ThemeItem(const QString& fullPath) {
    return FileNamePart(fullPath) + QString(26, QLatin1Char(' ')) + QLatin1Char(',') + fullPath;
}

QString ThemePathOfItem(const QString& item) {
    const int comma = item.indexOf(QLatin1Char(','));
    return comma < 0 ? item : item.mid(comma + 1);
}

QString ThemeDisplayTextOfItem(const QString& item) {
    const int comma = item.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : item.left(comma);
}

QString ThemeFileExtension(const QString& path) {
    const QString name = FileNamePart(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool IsRasterFileName(const QString& path) {
    static const QStringList kRaster = {"tif", "TIF", "bmp", "BMP", "SID", "sid"};
    return kRaster.contains(ThemeFileExtension(path));
}

ThemeKind ThemeKindOf(const QString& path) {
    const QString extension = ThemeFileExtension(path);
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

QString LayerKeyOfItem(const QString& item) {
    const QString path = ThemePathOfItem(item);
    return ThemeKindOf(path) == ThemeKind::Shapefile ? ThemeBaseName(path) : FileNamePart(path);
}

bool IsDuplicateTheme(const QStringList& items, const QString& path) {
    const QString base = ThemeBaseName(path);
    for (const QString& item : items) {
        if (ThemeBaseName(ThemePathOfItem(item)) == base) {
            return true;
        }
    }
    return false;
}

QString LabelledThemeItem(const QString& item, const QString& answer) {
    QString label = answer;
    label.remove(QLatin1Char(','));
    if (label.isEmpty()) {
        return item;
    }
    return label.leftJustified(kLabelWidth, QLatin1Char(' ')) + QLatin1Char(',') +
           ThemePathOfItem(item);
}

QString QtFileFilter(const QString& vclFilter) {
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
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

#include "viewer/model/theme_load_report.h"

#include <QStringList>

#include "viewer/model/theme_items.h"

namespace {

// A refusal is its heading (the refusal's own text, its first line) and its detail (why, on one
// line), which names the theme's file.
QString Heading(const ThemeRefusal& refusal) {
    return refusal.message.section(QLatin1Char('\n'), 0, 0);
}

QString Detail(const ThemeRefusal& refusal) {
    const QString why = refusal.message.section(QLatin1Char('\n'), 1);
    if (why.contains(refusal.path)) {
        return QString(why).replace(QLatin1Char('\n'), QStringLiteral(" - "));
    }
    return why.isEmpty() ? refusal.path : refusal.path + QStringLiteral(": ") + why;
}

}  // namespace

QString ThemeLoadMessage(const ThemeLoadReport& report) {
    if (report.leftOut == 0 && report.refused.size() == 1) {
        return report.refused.front().message;
    }
    QStringList lines;
    if (report.leftOut > 0) {
        const QString rest =
            report.leftOut == 1
                ? QStringLiteral("o último não foi carregado.")
                : QStringLiteral("os %1 últimos não foram carregados.").arg(report.leftOut);
        lines << QStringLiteral("O projeto tem %1 temas, mais que os %2 que a lista comporta: %3")
                     .arg(report.projectThemes)
                     .arg(kMaxThemes)
                     .arg(rest);
    }
    const int refused = static_cast<int>(report.refused.size());
    if (refused > 0) {
        lines << (refused == 1
                      ? QStringLiteral("1 tema não pôde ser adicionado:")
                      : QStringLiteral("%1 temas não puderam ser adicionados:").arg(refused));
        // Themes refused alike (every missing shapefile) share their heading, so each takes a
        // line of its own and the box stays short.
        QString heading;
        for (int i = 0; i < refused && i < kRefusalsNamed; ++i) {
            const ThemeRefusal& refusal = report.refused[static_cast<size_t>(i)];
            if (i == 0 || Heading(refusal) != heading) {
                heading = Heading(refusal);
                lines << heading + QLatin1Char(':');
            }
            lines << Detail(refusal);
        }
        if (refused > kRefusalsNamed) {
            lines << QStringLiteral("e mais %1").arg(refused - kRefusalsNamed);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

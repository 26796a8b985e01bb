#include "viewer/model/theme_load_report.h"

#include <QStringList>

#include "viewer/model/theme_items.h"

namespace {

// A refusal on one line, naming the theme's file when its reason does not.
QString RefusalLine(const ThemeRefusal& refusal) {
    QString line = refusal.message;
    line.replace(QLatin1Char('\n'), QStringLiteral(" - "));
    if (!line.contains(refusal.path)) {
        line = refusal.path + QStringLiteral(": ") + line;
    }
    return line;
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
        for (int i = 0; i < refused && i < kRefusalsNamed; ++i) {
            lines << RefusalLine(report.refused[static_cast<size_t>(i)]);
        }
        if (refused > kRefusalsNamed) {
            lines << QStringLiteral("e mais %1").arg(refused - kRefusalsNamed);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

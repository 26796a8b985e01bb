#include "viewer/model/project_file.h"

#include "platform/text_file.h"
#include "viewer/model/theme_items.h"

namespace {

QString DriveRoot(QChar drive) {
    return QString(drive) + QStringLiteral(":\\");
}

QChar FirstChar(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

}  // namespace

QString ProjectLineOf(const ThemeEntry& entry) {
    QString line = entry.checked ? QString() : QStringLiteral("*");
    const int comma = entry.item.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        line += entry.item.left(comma + 1) + entry.item.mid(comma + 1).mid(3);
    } else {
        line += entry.item.mid(3);
    }
    return line;
}

ThemeEntry ThemeEntryOfProjectLine(QString line, QChar drive) {
    ThemeEntry entry;
    if (line.startsWith(QLatin1Char('*'))) {
        entry.checked = false;
        line.remove(0, 1);
    }
    const int comma = line.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        entry.item = line.left(comma + 1) + DriveRoot(drive) + line.mid(comma + 1);
    } else {
        entry.item = DriveRoot(drive) + line;
    }
    return entry;
}

QStringList ProjectLines(const std::vector<ThemeEntry>& entries) {
    QStringList lines;
    for (const ThemeEntry& entry : entries) {
        lines << ProjectLineOf(entry);
    }
    return lines;
}

std::vector<ThemeEntry> ThemeEntriesOfProject(const QStringList& lines, QChar drive) {
    std::vector<ThemeEntry> entries;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            entries.push_back(ThemeEntryOfProjectLine(line, drive));
        }
    }
    return entries;
}

bool ProjectDriveMatches(const QString& projectFile, const std::vector<ThemeEntry>& entries) {
    if (entries.empty() || projectFile.isEmpty()) {
        return false;
    }
    return FirstChar(projectFile) == FirstChar(ThemePathOfItem(entries.front().item));
}

QStringList ThemesOnOtherDrives(const std::vector<ThemeEntry>& entries) {
    QStringList paths;
    if (entries.empty()) {
        return paths;
    }
    const QChar drive = FirstChar(ThemePathOfItem(entries.front().item)).toUpper();
    for (const ThemeEntry& entry : entries) {
        const QString path = ThemePathOfItem(entry.item);
        if (FirstChar(path).toUpper() != drive) {
            paths << path;
        }
    }
    return paths;
}

QString OtherDrivesWarning(const QStringList& paths, QChar projectDrive) {
    return QStringLiteral(
               "Atenção: os temas abaixo não estão no drive %1: do projeto. O projeto "
               "guarda os caminhos sem o drive e, ao ser aberto, procura esses temas "
               "no drive do projeto:\n")
               .arg(projectDrive) +
           paths.join(QLatin1Char('\n'));
}

QString ProjectDriveMessage(QChar themesDrive, const QString& driveFolder) {
    if (driveFolder.isEmpty()) {
        return kProjectDriveMessage;
    }
    return kProjectDriveMessage + QStringLiteral("\n\nO drive %1: dos temas é a pasta %2")
                                      .arg(themesDrive)
                                      .arg(driveFolder);
}

void WriteProjectFile(const QString& windowsPath, const std::vector<ThemeEntry>& entries) {
    platform::WriteTextLines(windowsPath, ProjectLines(entries));
}

std::vector<ThemeEntry> ReadProjectFile(const QString& windowsPath, QChar drive) {
    return ThemeEntriesOfProject(platform::ReadTextLines(windowsPath), drive);
}

std::optional<StartupProject> StartupProjectOf(const std::optional<QStringList>& configLines,
                                               const QStringList& arguments) {
    if (configLines) {
        const QStringList& lines = *configLines;
        if (lines.size() < 3 || lines[0].isEmpty() || lines[1] != QLatin1String("S") ||
            lines[2].isEmpty()) {
            return std::nullopt;
        }
        const QChar drive = lines[0].front();
        return StartupProject{DriveRoot(drive) + lines[2], drive, true};
    }
    if (arguments.isEmpty() || !arguments.front().startsWith(QLatin1Char('*'))) {
        return std::nullopt;
    }
    const QString path = arguments.front().mid(1);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return StartupProject{path, path.front(), false};
}

bool KeepWithinThemeLimit(std::vector<ThemeEntry>& entries) {
    if (entries.size() <= static_cast<size_t>(kMaxThemes)) {
        return false;
    }
    entries.resize(static_cast<size_t>(kMaxThemes));
    return true;
}

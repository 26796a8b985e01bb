/*
 * Turns a theme list into project-file lines and back, and decides where a project may be saved
 * and what loads at start-up. On writing, each line drops the first three characters of a theme's
 * path, its drive root. On reading, ThemeEntryOfProjectLine puts the chosen drive's root back, so
 * the same lines serve any drive letter. The drive checks compare the first characters of paths,
 * which is why the save proposal falls back to the first theme's folder.
 */
#include "viewer/model/project_file.h"

#include "platform/paths.h"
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
    // A leading "*" marks an unchecked theme. mid(3) takes the path as starting with a drive root,
    // so "C:\dados\geo.shp" is stored as "dados\geo.shp".
    const QString hidden = entry.checked ? QString() : QStringLiteral("*");
    // The path is kept without its drive ("C:\").
    return hidden + ThemeItemText({entry.path.mid(3), entry.checked, entry.displayText});
}

// The "*" is removed before ThemeEntryOfItem parses the rest, and its absence gives the checked
// state. With drive 'E', a stored "dados\geo.shp" becomes "E:\dados\geo.shp".
ThemeEntry ThemeEntryOfProjectLine(QString line, QChar drive) {
    const bool hidden = line.startsWith(QLatin1Char('*'));
    if (hidden) {
        line.remove(0, 1);
    }
    ThemeEntry entry = ThemeEntryOfItem(line, !hidden);
    entry.path = DriveRoot(drive) + entry.path;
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
    // Only the first characters are compared, as they stand: "c:\p.jjj" against a first theme on
    // "C:\" does not match.
    if (entries.empty() || projectFile.isEmpty()) {
        return false;
    }
    return FirstChar(projectFile) == FirstChar(entries.front().path);
}

QStringList ThemesOnOtherDrives(const std::vector<ThemeEntry>& entries) {
    QStringList paths;
    if (entries.empty()) {
        return paths;
    }
    // Here letter case is ignored, so "c:\a" and "C:\b" count as the same drive.
    const QChar drive = FirstChar(entries.front().path).toUpper();
    for (const ThemeEntry& entry : entries) {
        if (FirstChar(entry.path).toUpper() != drive) {
            paths << entry.path;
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

QString ProjectSaveProposal(const QString& lastProject, const std::vector<ThemeEntry>& entries) {
    // With no themes the last project is proposed unchanged. A last project without a folder, or
    // on another drive, gives way to the first theme's folder followed by "*.jjj".
    if (entries.empty() ||
        (!platform::FolderOf(lastProject).isEmpty() && ProjectDriveMatches(lastProject, entries))) {
        return lastProject;
    }
    return platform::FolderOf(entries.front().path) + QStringLiteral("*.jjj");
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
    // The argument's text after "*" is taken as a full path, and its first character as the data
    // drive; a bare "*" loads nothing.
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
    // resize keeps the first kMaxThemes entries, which are the top of the list.
    entries.resize(static_cast<size_t>(kMaxThemes));
    return true;
}

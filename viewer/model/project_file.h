#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "viewer/model/theme_items.h"

// Project files (.jjj) keep the theme list: one line per theme, top first; "*" for a hidden
// theme, then the display text and "," when the entry has one, then the path without its drive
// ("C:\"), so a project moves to another drive letter together with its themes. Files are
// Windows-1252 with CR LF.

// In the dialogs' own form; QtFileFilter gives Qt's.
inline const QString kProjectFilter = QStringLiteral("Projeto Quintara|*.jjj");
inline const QString kEmptyProjectMessage = QStringLiteral(
    "Nenhum arquivo shp ou de imagem foi encontrado para gravar  projeto. Inicialmente abra "
    "arquivos para compor e gravar o projeto.");
inline const QString kProjectDriveMessage = QStringLiteral(
    "Não é possível gravar projeto em drive diferente da localização dos arquivos partes do "
    "projeto. Não é necessário que seja no mesmo diretorio mas, é regra que seja o mesmo drive");
inline const QString kUnreadableProjectMessage = QStringLiteral(
    "Nao é possível ler arquivo de projeto,verifique o caminho dos arquivos. Os arquiovos de "
    "temas devem estar no mesmo drive que o projeto");

QString ProjectLineOf(const ThemeEntry& entry);
// `drive` is put in front of the stored path ("E" gives "E:\...").
ThemeEntry ThemeEntryOfProjectLine(QString line, QChar drive);
QStringList ProjectLines(const std::vector<ThemeEntry>& entries);
// Empty lines carry no theme and are skipped.
std::vector<ThemeEntry> ThemeEntriesOfProject(const QStringList& lines, QChar drive);

// A project is written on the drive of its first theme only (letter case counts).
bool ProjectDriveMatches(const QString& projectFile, const std::vector<ThemeEntry>& entries);
// Paths of the themes whose drive letter differs from the first theme's: the project cannot
// keep their drive, they will be looked for on the project's drive.
QStringList ThemesOnOtherDrives(const std::vector<ThemeEntry>& entries);
QString OtherDrivesWarning(const QStringList& paths, QChar projectDrive);
// The refusal of a project on another drive, naming the folder that stands for the themes'
// drive, so the user knows where to save (empty folder: the drive has none).
QString ProjectDriveMessage(QChar themesDrive, const QString& driveFolder);

// What "Gravar projeto" proposes: the last project written while it lies on the drive of the
// first theme; otherwise "*.jjj" in the first theme's folder, where the drive rule accepts the
// save (a dialog left in the folder of the last file chosen may be on any drive).
QString ProjectSaveProposal(const QString& lastProject, const std::vector<ThemeEntry>& entries);

// File access through the platform's text files: errors raise platform::TextFileError; writing
// replaces the file only once it is complete.
void WriteProjectFile(const QString& windowsPath, const std::vector<ThemeEntry>& entries);
std::vector<ThemeEntry> ReadProjectFile(const QString& windowsPath, QChar drive);

// A project holds at most as many themes as the list: the entries past kMaxThemes are dropped.
// True when some were.
bool KeepWithinThemeLimit(std::vector<ThemeEntry>& entries);

// The project to load at start-up. "config.dat" (its lines, when it exists) decides: line 1 the
// data drive, line 2 "S" to load, line 3 the project below the drive's root. Only when it does not
// exist, a first argument "*path" names the project.
struct StartupProject {
    QString projectPath;
    QChar dataDrive;
    bool fromConfigFile = false;  // such a project also resets the scale bar

    bool operator==(const StartupProject&) const = default;
};
std::optional<StartupProject> StartupProjectOf(const std::optional<QStringList>& configLines,
                                               const QStringList& arguments);

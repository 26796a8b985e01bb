// Project files: "Gravar projeto" writes the theme list, "Abrir projeto" reads one back and
// loads its layers, and start-up loads the project named by "config.dat" or by a "*path"
// argument.

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/model/project_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"

namespace {

// "ruzerorav\config.dat" on the boot drive; "" when the registry gives no drive letter.
QString ConfigDatPath() {
    const QString folder = platform::ConfigFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("\\config.dat");
}

// The command line may name the project by its file on disk ("*/home/ana/p.jjj"); inside the
// program it takes the Windows form of its drive, whose letter the theme paths then take.
QString WindowsFormOfArgument(const QString& path) {
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        return path;
    }
    return platform::ToWindowsPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

void TForm1::Gravaprojeto1Click() {
    const std::vector<ThemeEntry> entries = Themes().Entries();
    if (entries.empty()) {
        platform::Messages().ShowMessage(kEmptyProjectMessage);
        return;
    }
    const auto chosen = platform::Dialogs().SaveFileName(
        SaveDialog4.Title, QtFileFilter(kProjectFilter),
        ProjectSaveProposal(SaveDialog4.FileName, entries), QStringLiteral("jjj"));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    SaveDialog4.FileName = *chosen;
    if (!ProjectDriveMatches(*chosen, entries)) {
        const QChar drive = entries.front().path.front();
        platform::Messages().ShowMessage(ProjectDriveMessage(
            drive, platform::ToNativePath(QString(drive) + QStringLiteral(":\\"))));
        return;
    }
    const QStringList elsewhere = ThemesOnOtherDrives(entries);
    if (!elsewhere.isEmpty()) {
        platform::Messages().ShowMessage(OtherDrivesWarning(elsewhere, chosen->front()));
    }
    WriteProjectFile(*chosen, entries);
}

void TForm1::Projeto1Click() {
    const mapcontrol::OneDrawing oneDrawing;
    const auto chosen = platform::Dialogs().OpenFileName(
        OpenDialog2.Title, QtFileFilter(kProjectFilter), QStringLiteral("C:\\"));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString project = *chosen;
    Navigation.DataDrive = project.front();

    // Everything is checked before the list is touched, so a project that cannot be read leaves
    // the list and the maps as they were.
    std::vector<ThemeEntry> entries;
    if (platform::FileExists(project)) {
        entries = ReadProjectFile(project, Navigation.DataDrive);
    }
    if (entries.empty() || !platform::FileExists(entries.front().path)) {
        platform::Messages().ShowMessage(kUnreadableProjectMessage);
        return;
    }

    const platform::CursorGuard busy;
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    Navigation.MapLoaded = 1;
    // Switched on, never off: opening a project while the coordinates show keeps them shown.
    if (Modes.CoordinateDisplayOn != 1) {
        SpeedButton11Click();
    }
    // The project's themes are new themes: no classification of the old list carries over.
    const ThemeLoadReport report = LoadProjectThemes(entries);
    Edit5->hide();  // a tip of the old themes would name what is no longer on the map
    ShowFullExtentOnBothMaps();
    Map1->Refresh();
    Map2->Refresh();
    Modes.ScaleBarVisible = 0;
    SpeedButton24Click();
    BuildLegend();
    // Said once the map shows what could be loaded.
    TellThemeLoad(report);
}

void TForm1::LoadStartupProject() {
    LoadStartupProject(QCoreApplication::arguments().mid(1));
}

void TForm1::LoadStartupProject(const QStringList& arguments) {
    const QString configPath = ConfigDatPath();
    std::optional<QStringList> config;
    if (!configPath.isEmpty() && platform::FileExists(configPath)) {
        config = platform::ReadTextLines(configPath);
    }
    std::optional<StartupProject> startup = StartupProjectOf(config, arguments);
    if (!startup) {
        return;
    }
    if (startup->fromConfigFile) {
        Navigation.DataDrive = startup->dataDrive;
        if (!platform::FileExists(startup->projectPath)) {
            return;
        }
    } else {
        startup->projectPath = WindowsFormOfArgument(startup->projectPath);
        if (startup->projectPath.isEmpty()) {
            return;
        }
        Navigation.DataDrive = startup->projectPath.front();
    }

    const std::vector<ThemeEntry> entries =
        ReadProjectFile(startup->projectPath, Navigation.DataDrive);
    Navigation.MapLoaded = 1;
    ShowCoordinateDisplay();
    Map1->SetMousePointer(mapcontrol::Map::ArrowPointer);
    const ThemeLoadReport report = LoadProjectThemes(entries);
    // The extent recorded at start-up is that of the empty map: show the project's themes whole.
    ShowFullExtentOnBothMaps();
    Modes.ScaleBarVisible = 0;
    if (startup->fromConfigFile) {
        SpeedButton24Click();
    }
    Map1->Refresh();
    // Start-up runs before the window shows: the message waits until it has been drawn.
    if (!report.Empty()) {
        afterFirstPaint_->Run([this, report] { TellThemeLoad(report); });
    }
}

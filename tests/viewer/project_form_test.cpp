// Project files through the main window: writing, opening on another drive, the checks before
// the list is touched, and the start-up project of "config.dat" or a "*path" argument.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

#include "mapcontrol/map.h"
#include "mapcontrol/view_transform.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/model/project_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

using support::CopySample;
using support::FixturesFolder;
using support::SamplesFolder;

namespace {

// Blank padding after a file name that makes the label of a theme added through the window.
const QString kBlanks26 = QString(26, QLatin1Char(' '));

// Creates the missing parent folders first. A failed open ends only this helper through
// ASSERT_TRUE, and the calling test goes on.
void WriteBytes(const QString& nativePath, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(nativePath).absolutePath());
    QFile file(nativePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array for a missing file, so a file that should exist shows up as a byte mismatch
// rather than a crash.
QByteArray ReadBytes(const QString& nativePath) {
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// SetUp skips every test when the sample data is absent. It maps drives D and E to folders in the
// test home and copies the three samples to both "C:\amostra" and "D:\a".
class ProjectFormTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!QFile::exists(SamplesFolder() + "/nc.shp")) {
            GTEST_SKIP() << "sample data missing";
        }
        platform::SetSetting("Drives/D", DriveD());
        platform::SetSetting("Drives/E", DriveE());
        for (const char* base : {"nc", "naturalearth_cities", "olinda1"}) {
            CopySample(base, home_.DriveC() + "/amostra", base);
            CopySample(base, DriveD() + "/a", base);
        }
    }

    QString DriveD() const { return home_.Path() + "/drive_d"; }
    QString DriveE() const { return home_.Path() + "/drive_e"; }

    // Builds the window on first use, so a test can write config.dat before the window reads it.
    // Messages raised while the window is built are cleared, so later checks see only those of the
    // test's own actions.
    TForm1& Form() {
        if (!form_) {
            form_ = std::make_unique<TForm1>(windows_.ForMainWindow());
            dialogs_.messages.clear();
        }
        return *form_;
    }

    // The queued name is what the scripted open dialog answers when the add-theme button asks for
    // a file.
    void Add(const QString& windowsPath) {
        dialogs_.openFileNames.push_back(windowsPath);
        Form().SpeedButton3Click();
    }

    // The queued name answers the save dialog of the project-save menu command.
    void Save(const QString& windowsPath) {
        dialogs_.saveFileNames.push_back(windowsPath);
        Form().Gravaprojeto1Click();
    }

    // The queued name answers the open dialog of the project-open menu command.
    void Open(const QString& windowsPath) {
        dialogs_.openFileNames.push_back(windowsPath);
        Form().Projeto1Click();
    }

    std::vector<ThemeEntry> Entries() { return Form().Themes().Entries(); }

    // The list, the main map and the overview must hold the same number of themes. Each position
    // must hold one layer object shared by both maps, named by the key of the item's path, and
    // visible exactly when the item is checked.
    void ExpectListMatchesMaps() {
        TForm1& f = Form();
        const int n = f.CheckListBox1->count();
        ASSERT_EQ(f.Map1->Layers().Count(), n);
        ASSERT_EQ(f.Map2->Layers().Count(), n);
        for (int i = 0; i < n; ++i) {
            const auto layer = f.Map1->Layers().Item(i);
            EXPECT_EQ(layer, f.Map2->Layers().Item(i));
            EXPECT_EQ(layer->Name(),
                      LayerKeyOf(ThemeEntryOfItem(f.CheckListBox1->item(i)->text()).path));
            EXPECT_EQ(layer->Visible(), f.CheckListBox1->item(i)->checkState() == Qt::Checked);
        }
    }

    // Members are built in this order and destroyed in reverse, so the window in form_ goes first.
    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    std::unique_ptr<TForm1> form_;
};

// nc was added first but sits at index 1, so each new theme goes to the top of the list. The saved
// file lists the themes in list order with CRLF endings and without drives, and hidden nc carries
// its star. Opened from E after the files are moved, every path is on E and the map starts at its
// full extent.
TEST_F(ProjectFormTest, HiddenThemeWrittenWithoutDriveAndReadBackOnTheProjectsDrive) {
    Add("D:\\a\\nc.shp");
    Add("D:\\a\\naturalearth_cities.shp");
    Form().CheckListBox1->item(1)->setCheckState(Qt::Unchecked);  // nc
    QDir().mkpath(DriveD() + "/proj");
    Save("D:\\proj\\p.jjj");
    EXPECT_TRUE(dialogs_.messages.empty());
    const QByteArray expected = "naturalearth_cities.shp" + kBlanks26.toLatin1() +
                                ",a\\naturalearth_cities.shp\r\n*nc.shp" + kBlanks26.toLatin1() +
                                ",a\\nc.shp\r\n";
    EXPECT_EQ(ReadBytes(DriveD() + "/proj/p.jjj"), expected);

    // The project and its themes move together to drive E.
    CopySample("nc", DriveE() + "/a", "nc");
    CopySample("naturalearth_cities", DriveE() + "/a", "naturalearth_cities");
    WriteBytes(DriveE() + "/proj/p.jjj", expected);
    Form().NewMap1Click();
    Open("E:\\proj\\p.jjj");
    EXPECT_TRUE(dialogs_.messages.empty());
    const std::vector<ThemeEntry> back = {
        ThemeEntryOfItem("naturalearth_cities.shp" + kBlanks26 + ",E:\\a\\naturalearth_cities.shp",
                         true),
        ThemeEntryOfItem("nc.shp" + kBlanks26 + ",E:\\a\\nc.shp", false)};
    EXPECT_EQ(Entries(), back);
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().Navigation.DataDrive, QChar('E'));
    EXPECT_EQ(Form().Navigation.MapLoaded, 1);
    EXPECT_EQ(Form().Modes.CoordinateDisplayOn, 1);
    EXPECT_DOUBLE_EQ(Form().Navigation.CurrentExtent.left, Form().Map1->FullExtent().left);
    EXPECT_TRUE(Form().Map1->Layers().Item(0)->File().startsWith(DriveE()));
}

// Opening the same project twice still leaves the coordinate display on, with value 1, and one
// theme in the list. The second open replaces the list instead of adding to it.
TEST_F(ProjectFormTest, OpeningTwiceSwitchesTheCoordinateDisplayOnBothTimes) {
    WriteBytes(home_.DriveC() + "/p.jjj", "amostra\\nc.shp\r\n");
    Open("C:\\p.jjj");
    Open("C:\\p.jjj");
    EXPECT_EQ(Form().Modes.CoordinateDisplayOn, 1);
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().CheckListBox1->count(), 1);
}

// Both names are refused: "d:" for its case and "C:" for its drive. Neither file is written, and
// each refusal names drive D and the folder it stands for.
TEST_F(ProjectFormTest, DriveRuleComparesTheFirstThemeOnlyAndCaseCounts) {
    Add("D:\\a\\nc.shp");
    QDir().mkpath(DriveD() + "/proj");
    Save("d:\\proj\\p.jjj");
    Save("C:\\p.jjj");
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    for (const QString& message : dialogs_.messages) {
        // The refusal says which folder holds the themes' drive, where the project can go.
        EXPECT_TRUE(message.startsWith(kProjectDriveMessage));
        EXPECT_TRUE(message.contains("drive D: dos temas")) << message.toStdString();
        EXPECT_TRUE(message.contains(DriveD())) << message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(DriveD() + "/proj/p.jjj"));
    EXPECT_FALSE(QFile::exists(home_.DriveC() + "/p.jjj"));
    // The save dialog proposes "*.jjj" in the folder of the first theme, where the save is
    // accepted, and does so again after a refused name.
    ASSERT_GE(dialogs_.initialPaths.size(), 2u);
    const std::vector<QString> proposed(dialogs_.initialPaths.end() - 2,
                                        dialogs_.initialPaths.end());
    EXPECT_EQ(proposed, (std::vector<QString>{"D:\\a\\*.jjj", "D:\\a\\*.jjj"}));
}

// nc, added last, is the first theme, so a project on D is accepted. Only olinda1 on C is named in
// the warning, and its line keeps its path without the drive.
TEST_F(ProjectFormTest, ThemeOnAnotherDriveIsWrittenWithAWarning) {
    Add("C:\\amostra\\olinda1.shp");
    Add("D:\\a\\nc.shp");
    Save("D:\\q.jjj");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].contains("C:\\amostra\\olinda1.shp"));
    EXPECT_FALSE(dialogs_.messages[0].contains("D:\\a\\nc.shp"));
    EXPECT_EQ(ReadBytes(DriveD() + "/q.jjj"),
              "nc.shp" + kBlanks26.toLatin1() + ",a\\nc.shp\r\nolinda1.shp" + kBlanks26.toLatin1() +
                  ",amostra\\olinda1.shp\r\n");
}

// No dialog is shown at all for an empty list: only the message.
TEST_F(ProjectFormTest, EmptyListIsNotWritten) {
    Save("C:\\p.jjj");
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kEmptyProjectMessage});
    EXPECT_TRUE(dialogs_.requests.empty());
}

// A project whose first theme is missing and a project file that does not exist both give
// kUnreadableProjectMessage. The single nc theme and both maps stay as they were.
TEST_F(ProjectFormTest, MissingFirstThemeOrProjectLeavesListAndMapsAsTheyWere) {
    Add("C:\\amostra\\nc.shp");
    WriteBytes(home_.DriveC() + "/ruim.jjj", "amostra\\falta.shp\r\namostra\\olinda1.shp\r\n");
    Open("C:\\ruim.jjj");
    Open("C:\\nenhum.jjj");
    EXPECT_EQ(dialogs_.messages, std::vector<QString>(2, kUnreadableProjectMessage));
    EXPECT_EQ(Entries(), (std::vector<ThemeEntry>{NewThemeEntry("C:\\amostra\\nc.shp")}));
    ExpectListMatchesMaps();
}

// The star is removed before the first theme's file is looked for, and the second line, which ends
// in a bare line feed, is still read.
TEST_F(ProjectFormTest, HiddenFirstThemeIsFoundWithoutItsStar) {
    WriteBytes(home_.DriveC() + "/p.jjj", "*amostra\\nc.shp\r\namostra\\olinda1.shp\n");
    Open("C:\\p.jjj");
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(Entries(), (std::vector<ThemeEntry>{{"C:\\amostra\\nc.shp", false},
                                                  {"C:\\amostra\\olinda1.shp", true}}));
    ExpectListMatchesMaps();
}

// relevo.tif is the second line of the fixture and is hidden. Saving the opened project must
// reproduce the fixture byte for byte.
TEST_F(ProjectFormTest, WindowsProjectWithAccentedFoldersOpensAndWritesBackIdentically) {
    const QString fixture = FixturesFolder() + "/projects/acentos.jjj";
    CopySample("nc", DriveE() + QString::fromUtf8("/dados/Geologia São José"), "geologia");
    CopySample("naturalearth_cities", DriveE() + QString::fromUtf8("/dados/Área"), "pontos");
    QDir().mkpath(DriveE() + QString::fromUtf8("/dados/Ação"));
    ASSERT_TRUE(QFile::copy(SamplesFolder() + "/geomatrix.tif",
                            DriveE() + QString::fromUtf8("/dados/Ação/relevo.tif")));
    WriteBytes(DriveE() + "/proj/acentos.jjj", ReadBytes(fixture));
    Open("E:\\proj\\acentos.jjj");
    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    ASSERT_EQ(Form().CheckListBox1->count(), 3);
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().Map1->Layers().Item(1)->Name(), "relevo.tif");
    EXPECT_FALSE(Form().Map1->Layers().Item(1)->Visible());

    Save("E:\\proj\\copia.jjj");
    EXPECT_EQ(ReadBytes(DriveE() + "/proj/copia.jjj"), ReadBytes(fixture));
}

// ---- Start-up project ---------------------------------------------------------------------

class StartupProjectFormTest : public ProjectFormTest {
  protected:
    // config.dat lives in "ruzerorav" on drive C and must be written before the first Form() call,
    // since building the window reads it.
    void WriteConfig(const QByteArray& bytes) {
        WriteBytes(home_.DriveC() + "/ruzerorav/config.dat", bytes);
    }
    // Two themes on D: nc shown and olinda1 hidden.
    void WriteSampleProject() {
        WriteBytes(DriveD() + "/proj/p.jjj", "a\\nc.shp\r\n*a\\olinda1.shp\r\n");
    }
};

// No LoadStartupProject call: building the window in Entries() loads the project named by the
// config.
TEST_F(StartupProjectFormTest, ConfigWithSLoadsTheProjectOnItsDrive) {
    WriteSampleProject();
    WriteConfig("D\r\nS\r\nproj\\p.jjj\r\n");
    EXPECT_EQ(Entries(),
              (std::vector<ThemeEntry>{{"D:\\a\\nc.shp", true}, {"D:\\a\\olinda1.shp", false}}));
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().Navigation.MapLoaded, 1);
    EXPECT_EQ(Form().Modes.CoordinateDisplayOn, 1);
    EXPECT_EQ(Form().Navigation.DataDrive, QChar('D'));
    // The themes are shown whole, not at the empty map's extent.
    EXPECT_LT(Form().Map1->Extent().left, -80);
}

// The overview shows the whole map, as large as its box allows, whichever way the themes came:
// the start-up project, "Abrir projeto" or "Adiciona tema".
TEST_F(StartupProjectFormTest, OverviewShowsTheWholeMapAfterEveryLoader) {
    // The expected extent is the main map's full extent fitted to the overview's size.
    // NewMap1Click empties the map between loaders, so each loader starts from nothing.
    CopySample("naturalearth_lowres", DriveD() + "/a", "mundo");
    WriteBytes(DriveD() + "/proj/w.jjj", "a\\mundo.shp\r\n");
    const auto expectWholeMap = [this](const char* loader) {
        SCOPED_TRACE(loader);
        const mapcontrol::Map& overview = *Form().Map2;
        const mapcontrol::Rectangle expected =
            mapcontrol::FitToAspect(Form().Map1->FullExtent(), overview.size());
        const mapcontrol::Rectangle shown = overview.Extent();
        EXPECT_NEAR(shown.left, expected.left, 1e-9);
        EXPECT_NEAR(shown.right, expected.right, 1e-9);
        EXPECT_NEAR(shown.top, expected.top, 1e-9);
        EXPECT_NEAR(shown.bottom, expected.bottom, 1e-9);
    };
    Form().LoadStartupProject({"*D:\\proj\\w.jjj"});
    expectWholeMap("start-up project");
    Form().NewMap1Click();
    Open("D:\\proj\\w.jjj");
    expectWholeMap("Abrir projeto");
    Form().NewMap1Click();
    Add("D:\\a\\mundo.shp");
    expectWholeMap("Adiciona tema");
}

// An "N" config wins over a starred argument: nothing is loaded and no map counts as loaded.
TEST_F(StartupProjectFormTest, ConfigWithNLoadsNothingEvenWithAnArgument) {
    WriteSampleProject();
    WriteConfig("D\r\nN\r\nproj\\p.jjj\r\n");
    Form().LoadStartupProject({"*D:\\proj\\p.jjj"});
    EXPECT_EQ(Form().CheckListBox1->count(), 0);
    EXPECT_EQ(Form().Navigation.MapLoaded, 0);
    ExpectListMatchesMaps();
}

// With no config.dat, the starred argument is opened, and its drive D becomes the data drive.
TEST_F(StartupProjectFormTest, WithoutConfigTheStarArgumentNamesTheProject) {
    WriteSampleProject();
    Form().LoadStartupProject({"*D:\\proj\\p.jjj"});
    EXPECT_EQ(Entries(),
              (std::vector<ThemeEntry>{{"D:\\a\\nc.shp", true}, {"D:\\a\\olinda1.shp", false}}));
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().Navigation.DataDrive, QChar('D'));
}

// The argument names the host folder behind drive D rather than "D:", and the data drive is still
// found as D.
TEST_F(StartupProjectFormTest, StarArgumentMayBeTheFileOnDisk) {
    WriteSampleProject();
    Form().LoadStartupProject({"*" + DriveD() + "/proj/p.jjj"});
    EXPECT_EQ(Form().CheckListBox1->count(), 2);
    ExpectListMatchesMaps();
    EXPECT_EQ(Form().Navigation.DataDrive, QChar('D'));
}

// Without a star, an argument is not a project name.
TEST_F(StartupProjectFormTest, ArgumentWithoutStarLoadsNothing) {
    WriteSampleProject();
    Form().LoadStartupProject({"D:\\proj\\p.jjj"});
    EXPECT_EQ(Form().CheckListBox1->count(), 0);
}

// A missing project named by an argument throws, while one named by config.dat is skipped without
// a throw. In both cases the list stays empty.
TEST_F(StartupProjectFormTest, MissingArgumentProjectIsAFileErrorMissingConfigProjectIsNothing) {
    EXPECT_THROW(Form().LoadStartupProject({"*C:\\nada.jjj"}), platform::TextFileError);
    EXPECT_EQ(Form().CheckListBox1->count(), 0);
    WriteConfig("C\r\nS\r\nnada.jjj\r\n");
    Form().LoadStartupProject({});
    EXPECT_EQ(Form().CheckListBox1->count(), 0);
    EXPECT_EQ(Form().Navigation.MapLoaded, 0);
}

}  // namespace

namespace {

// A project longer than the theme list: the first 2001 themes open, and one message says that
// the rest was not loaded, both from "Abrir projeto" and at start-up (there once the window has
// been drawn).
TEST_F(ProjectFormTest, ProjectLongerThanTheThemeListOpensItsFirstThemesWithTheLimitMessage) {
    // One point theme, listed 5000 times. With a 2001-theme list the message says 2999 were left
    // out, which is 5000 minus 2001.
    ASSERT_TRUE(support::WriteShapefile(home_.DriveC() + "/amostra/ponto.shp", wkbPoint,
                                        {{"NOME", OFTString, 10}},
                                        {{support::PointWkt(1, 2), {"a"}}}));
    WriteBytes(home_.DriveC() + "/p.jjj", QByteArray("amostra\\ponto.shp\r\n").repeated(5000));
    const QString limit =
        "O projeto tem 5000 temas, mais que os 2001 que a lista comporta: os 2999 últimos não "
        "foram carregados.";
    // form_ is reset so each pass starts from a new window. At start-up the message waits until
    // the window is shown, so it is awaited for up to a minute after show().
    for (const bool atStartUp : {false, true}) {
        SCOPED_TRACE(atStartUp ? "start-up" : "Abrir projeto");
        form_.reset();
        if (atStartUp) {
            Form().LoadStartupProject({"*C:\\p.jjj"});
            EXPECT_TRUE(dialogs_.messages.empty()) << "before the window was drawn";
            Form().show();
            ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs_.messages.empty(); }, 60000));
        } else {
            Open("C:\\p.jjj");
        }
        EXPECT_EQ(dialogs_.messages, std::vector<QString>{limit});
        EXPECT_EQ(Form().CheckListBox1->count(), kMaxThemes);
        ExpectListMatchesMaps();
    }
}

}  // namespace

// Start-up of the main window: the state FormCreate leaves, the working files it removes, the
// memory check, and the configuration read from the registry and conf.dat.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "mapcontrol/symbol.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

using StartupState = ViewerFixture;

// One row of the flag table: the name shown on failure, the value read from the form, and the
// value it must hold.
struct FlagRow {
    const char* name;
    Flag value;
    Flag expected;
};

// Every listed flag must be 0 after start-up except ConnectionControlsHidden, which must be 1. A
// flag is only covered here if it has a row.
TEST_F(StartupState, EveryFlagIsClearedButConnectionControlsHidden) {
    const TForm1& form = MakeForm();
    const FlagRow rows[] = {
        {"MapLoaded", form.Navigation.MapLoaded, 0},
        {"CoordinateDisplayOn", form.Modes.CoordinateDisplayOn, 0},
        {"ExtentChanged", form.Navigation.ExtentChanged, 0},
        {"ProjectedCoordinates", form.Navigation.ProjectedCoordinates, 0},
        {"MoveThemeMode", form.Modes.MoveThemeMode, 0},
        {"FeatureTipArmed", form.Modes.FeatureTipArmed, 0},
        {"DistanceMeasuring", form.Modes.DistanceMeasuring, 0},
        {"LabelEditArmed", form.Modes.LabelEditArmed, 0},
        {"ScaleBarVisible", form.Modes.ScaleBarVisible, 0},
        {"ScaleBarDragging", form.Modes.ScaleBarDragging, 0},
        {"TransparencyOn", form.Classification.TransparencyOn, 0},
        {"WmsMode", form.RemoteSource.WmsMode, 0},
        {"PictureMode", form.RemoteSource.PictureMode, 0},
        {"MemoryBlendMode", form.RemoteSource.MemoryBlendMode, 0},
        {"CollectorTimerOn", form.RemoteSource.CollectorTimerOn, 0},
        {"CollectorTrackingOn", form.RemoteSource.CollectorTrackingOn, 0},
        {"IndexMapShown", form.RemoteSource.IndexMapShown, 0},
        {"IndexLookupMode", form.RemoteSource.IndexLookupMode, 0},
        {"ResearchPointsMode", form.RemoteSource.ResearchPointsMode, 0},
        {"WmsRefreshPending", form.RemoteSource.WmsRefreshPending, 0},
        {"ResearchActive", form.RemoteSource.ResearchActive, 0},
        {"AreaAvailable", form.Identify.AreaAvailable, 0},
        {"QuerySelectionActive", form.Navigation.QuerySelectionActive, 0},
        {"ConnectionControlsHidden", form.RemoteSource.ConnectionControlsHidden, 1},
    };
    for (const FlagRow& row : rows) {
        EXPECT_EQ(row.value, row.expected) << row.name;
    }
    // A normal start raises no dialog.
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(StartupState, ColoursSymbolThemeTableAndExtent) {
    TForm1& form = MakeForm();
    EXPECT_EQ(form.Classification.RampStartColor, QColor(255, 255, 128));
    EXPECT_EQ(form.Classification.RampEndColor, QColor(255, 128, 0));

    ASSERT_TRUE(form.Navigation.ExtentBoxSymbol);
    EXPECT_EQ(form.Navigation.ExtentBoxSymbol->SymbolType(), mapcontrol::Symbol::Fill);
    EXPECT_EQ(form.Navigation.ExtentBoxSymbol->Style(), 7);
    // 65535 is 0x00FFFF. ToQColor turns it into 255,255,0, so the low byte is red and the next one
    // green.
    EXPECT_EQ(form.Navigation.ExtentBoxSymbol->Color(), 65535u);
    EXPECT_EQ(mapcontrol::ToQColor(form.Navigation.ExtentBoxSymbol->Color()), QColor(255, 255, 0));
    EXPECT_EQ(form.Navigation.ExtentBoxSymbol->Size(), 1);

    EXPECT_TRUE(form.Themes().Empty());

    const mapcontrol::Rectangle full = form.Map1->FullExtent();
    // The current extent starts equal to the map's full extent, compared side by side.
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.left, full.left);
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.right, full.right);
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.top, full.top);
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.bottom, full.bottom);
    // With the fixture's default settings the data drive is C.
    EXPECT_EQ(form.Navigation.DataDrive, QChar('C'));
    EXPECT_EQ(form.Classification.LegendBitmapLast, 0);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.CheckListBox1->count(), 0);
    EXPECT_FALSE(form.Edit2->isVisibleTo(&form));
    EXPECT_FALSE(form.Edit3->isVisibleTo(&form));
}

// Only the listed working pictures in the program folder and the TEMPORAY.DB at the drive's root
// are removed. fox1.bmp and the TEMPORAY.DB under dados survive, so removal goes by exact name and
// exact place.
TEST_F(StartupState, WorkingPicturesAndScratchDatabaseAreDeletedOthersKept) {
    for (const QString& name : kWorkingPictures) {
        CreateProgramFolderFile(name);
    }
    const QString kept = CreateProgramFolderFile("fox1.bmp");
    const QString scratch = home_.CreateFile("TEMPORAY.DB", "db");
    const QString scratchElsewhere = home_.CreateFile("dados/TEMPORAY.DB", "db");

    MakeForm();

    for (const QString& name : kWorkingPictures) {
        EXPECT_FALSE(QFileInfo::exists(ProgramFolderFile(name))) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(scratchElsewhere));
}

// Start-up must not end the program or raise a message when none of the files it removes exists.
TEST_F(StartupState, WorksWhenNoWorkingFileExists) {
    TForm1& form = MakeForm();
    EXPECT_FALSE(form.TerminateRequested);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// ---- Memory check ----------------------------------------------------------------------------

const QString kMemoryMessage = QString::fromUtf8(
    "O computador utilizado não possui memória instalada o suficiente para a utilização deste "
    "programa. A memória mínima é de 96 K. Execução interrompida");

// bytes is what the stubbed physical-memory query returns; refused tells whether start-up must
// stop.
struct MemoryRow {
    const char* name;
    quint64 bytes;
    bool refused;
};

// The limit is 96 * 1048576 = 100663296 bytes and is inclusive: that exact amount starts, and one
// byte less is refused.
TEST_F(StartupState, MemoryCheckAtTheThreshold) {
    const MemoryRow rows[] = {
        {"exactly 96 MB", 96ull * 1048576, false},
        {"one byte less", 96ull * 1048576 - 1, true},
        {"95 MB", 95ull * 1048576, true},
        {"4 GB", 4096ull * 1048576, false},
    };
    for (const MemoryRow& row : rows) {
        SCOPED_TRACE(row.name);
        // dialogs_ lives on the fixture and would otherwise still hold the messages from earlier
        // rows.
        dialogs_.messages.clear();
        const quint64 bytes = row.bytes;
        // The lambda keeps its own copy of the byte count, because the function is called later,
        // inside MakeForm.
        platform::SetPhysicalMemoryFunction([bytes] { return bytes; });
        TForm1& form = MakeForm();
        EXPECT_EQ(form.TerminateRequested, row.refused);
        if (row.refused) {
            ASSERT_EQ(dialogs_.messages.size(), 1u);
            EXPECT_EQ(dialogs_.messages[0], kMemoryMessage);
            // The refused start prepares nothing more.
            EXPECT_FALSE(form.Navigation.ExtentBoxSymbol);
            // An invalid ramp colour shows that the colour setup never ran after the refusal.
            EXPECT_FALSE(form.Classification.RampStartColor.isValid());
        } else {
            EXPECT_TRUE(dialogs_.messages.empty());
            EXPECT_TRUE(form.Navigation.ExtentBoxSymbol);
        }
    }
}

// With 1 MB the start is refused, yet the working picture is still removed and conf.dat is still
// read, so the memory check does not stop those steps.
TEST_F(StartupState, RefusedStartStillRemovesWorkingPicturesAndReadsConfiguration) {
    platform::SetPhysicalMemoryFunction([] { return 1048576ull; });
    CreateProgramFolderFile("temp.jpg");
    home_.CreateFile("ruzerorav/conf.dat", "host.example\r\n");
    TForm1& form = MakeForm();
    EXPECT_TRUE(form.TerminateRequested);
    EXPECT_FALSE(QFileInfo::exists(ProgramFolderFile("temp.jpg")));
    EXPECT_EQ(form.Identify.VarentaHost, "host.example");
}

// ---- Boot drive and conf.dat -------------------------------------------------------------------

struct ConfRow {
    const char* name;
    std::optional<QString> bootDir;     // Registry/BOOTDIR; nullopt: no key
    std::optional<QByteArray> confOnC;  // C:\ruzerorav\conf.dat; nullopt: no file
    std::optional<QByteArray> confOnD;  // D:\ruzerorav\conf.dat
    QString expectedHost;
    bool expectedEnabled;
};

// The host is the first line of conf.dat, without its CR or LF. CheckBox1 is enabled whenever a
// conf.dat was found, even an empty one. A BOOTDIR value beginning with D reads D's file, and an
// empty value finds no file at all. The last row reads byte E3 as ã.
TEST_F(StartupState, BootDriveAndConfDat) {
    const ConfRow rows[] = {
        {"no key, three lines on C", std::nullopt, QByteArray("srv.c:8080\r\nsecond\r\nthird\r\n"),
         QByteArray("srv.d\r\n"), "srv.c:8080", true},
        {"no key, no conf.dat", std::nullopt, std::nullopt, QByteArray("srv.d\r\n"), "", false},
        {"no key, empty conf.dat", std::nullopt, QByteArray(), std::nullopt, "", true},
        {"no key, LF lines", std::nullopt, QByteArray("first\nsecond\n"), std::nullopt, "first",
         true},
        {"value on D", QString("D:\\WINDOWS"), QByteArray("srv.c\r\n"), QByteArray("srv.d\r\n"),
         "srv.d", true},
        {"value D, nothing on D", QString("D"), QByteArray("srv.c\r\n"), std::nullopt, "", false},
        {"empty value", QString(""), QByteArray("srv.c\r\n"), QByteArray("srv.d\r\n"), "", false},
        {"Windows-1252 host", std::nullopt, QByteArray("S\xe3o Paulo\r\n"), std::nullopt,
         QString::fromUtf8("São Paulo"), true},
    };
    const QString driveD = home_.Path() + "/drive_d";
    for (const ConfRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Both drives' folders are cleared first, so one row's conf.dat cannot reach the next row.
        QDir(home_.DriveC() + "/ruzerorav").removeRecursively();
        QDir(driveD).removeRecursively();
        QDir().mkpath(driveD);
        // Drive D maps to a folder under the test home, so D: paths resolve there.
        platform::SetSetting("Drives/D", driveD);
        if (row.bootDir) {
            platform::SetSetting("Registry/BOOTDIR", *row.bootDir);
        } else {
            platform::RemoveSetting("Registry/BOOTDIR");
        }
        if (row.confOnC) {
            home_.CreateFile("ruzerorav/conf.dat", *row.confOnC);
        }
        if (row.confOnD) {
            QDir().mkpath(driveD + "/ruzerorav");
            QFile file(driveD + "/ruzerorav/conf.dat");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*row.confOnD);
        }

        TForm1& form = MakeForm();
        EXPECT_EQ(form.Identify.VarentaHost, row.expectedHost);
        EXPECT_EQ(form.CheckBox1->isEnabled(), row.expectedEnabled);
        EXPECT_EQ(form.CheckBox1->text(), "VARENTA");
    }
}

TEST_F(StartupState, ConfDatFoundWhateverTheCaseOfItsName) {
    // The folder and file names are written in upper case. Finding them on a case-sensitive file
    // system shows that the lookup ignores case.
    home_.CreateFile("RUZERORAV/CONF.DAT", "upper.case.host\r\n");
    TForm1& form = MakeForm();
    EXPECT_EQ(form.Identify.VarentaHost, "upper.case.host");
    EXPECT_TRUE(form.CheckBox1->isEnabled());
}

TEST_F(StartupState, AnUnreadableConfDatIsReportedAndStartUpGoesOn) {
    // A conf.dat that opens but cannot be read (reading this kernel file fails at once).
    QDir().mkpath(home_.DriveC() + "/ruzerorav");
    ASSERT_TRUE(QFile::link("/proc/self/mem", home_.DriveC() + "/ruzerorav/conf.dat"));
    TForm1& form = MakeForm();
    // Exactly one message reports the read failure. Only its presence is fixed here, not its
    // wording.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_FALSE(dialogs_.messages[0].isEmpty());
    EXPECT_TRUE(form.Identify.VarentaHost.isEmpty());
    EXPECT_FALSE(form.CheckBox1->isEnabled());
    // The steps after the configuration still ran.
    EXPECT_TRUE(form.Navigation.ExtentBoxSymbol);
    EXPECT_EQ(form.RemoteSource.ConnectionControlsHidden, 1);
    EXPECT_EQ(form.Classification.RampEndColor, QColor(255, 128, 0));
    EXPECT_FALSE(form.TerminateRequested);
}

}  // namespace
}  // namespace viewer_tests

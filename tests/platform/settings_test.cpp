/*
 * Checks the settings store and the folders derived from it. Values stored by SetSetting are read
 * back by Setting and land in quintara.ini in the test home. The boot drive letter comes from the
 * Registry/BOOTDIR key of that file. The program folder is created on demand under drive C.
 */
#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/settings.h"
#include "support/qt_printers.h"
#include "support/test_home.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Given a second argument, Setting returns it when the key is absent. The ini is then read back
// raw to check that the group and key are stored as plain text.
TEST(Settings, LiveInTheIniFileOfTheHome) {
    support::TestHome home;
    EXPECT_EQ(platform::QuintaraHome(), home.Path());
    platform::SetSetting("Hosts/MapServerHost", "maps.example.org");
    EXPECT_EQ(platform::Setting("Hosts/MapServerHost").toString(), "maps.example.org");
    EXPECT_EQ(platform::Setting("Hosts/Missing", "fallback").toString(), "fallback");
    const QByteArray ini = home.ReadFile(home.Path() + "/quintara.ini");
    EXPECT_TRUE(ini.contains("[Hosts]")) << ini.constData();
    EXPECT_TRUE(ini.contains("MapServerHost=maps.example.org")) << ini.constData();
}

struct BootCase {
    const char* name;
    // Written verbatim as the whole quintara.ini before the boot letter is asked for.
    const char* ini;  // nullptr: no Registry/BOOTDIR key
    QString letter;
};

TEST(Settings, BootDriveFollowsTheRegistryValue) {
    const BootCase cases[] = {
        {"missing key gives C", nullptr, "C"},
        {"empty value gives no letter", "[Registry]\nBOOTDIR=\n", ""},
        {"first character of the value", "[Registry]\nBOOTDIR=D:\\\n", "D"},
        {"single letter", "[Registry]\nBOOTDIR=E\n", "E"},
    };
    for (const BootCase& c : cases) {
        // A fresh home for each row, so no earlier row's ini is read.
        support::TestHome home;
        if (c.ini) {
            QFile file(home.Path() + "/quintara.ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.ini);
        }
        EXPECT_EQ(platform::BootDriveLetter(), c.letter) << c.name;
        EXPECT_EQ(platform::ConfigFolder(), c.letter.isEmpty() ? "" : c.letter + ":\\ruzerorav")
            << c.name;
    }
}

// The first assertion makes sure the folder is missing, so ProgramFolder must create it.
// ProgramFile joins a name onto the folder in Windows form.
TEST(ProgramFolder, IsCreatedUnderDriveC) {
    support::TestHome home;
    ASSERT_FALSE(QFileInfo::exists(home.DriveC() + "/Quintara"));
    EXPECT_EQ(platform::ProgramFolder(), "C:\\Quintara");
    EXPECT_TRUE(QFileInfo(home.DriveC() + "/Quintara").isDir());
    EXPECT_EQ(platform::ProgramFile("temp.jpg"), "C:\\Quintara\\temp.jpg");
}

}  // namespace

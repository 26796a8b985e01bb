/*
 * Tests how theme entries become project-file lines and back, which drive a project may go on, and
 * which project is loaded at start-up. A line keeps an entry's label and its path without the
 * drive. A hidden entry gets a leading "*", and reading a line puts the drive given to the reader
 * in front of the path. The line tables and the start-up table are parameterised suites whose
 * cases print by name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/paths.h"
#include "platform/text_file.h"
#include "support/test_data.h"
#include "viewer/model/project_file.h"
#include "viewer/model/theme_items.h"

namespace {

// Blank padding put after a file name to make a theme's label, as in "x.shp" followed by 26
// blanks, then the comma and the path.
const QString kBlanks26 = QString(26, QLatin1Char(' '));

// Records a failed open without ending the test. The failed read then gives an empty array, which
// makes the byte comparison fail as well.
QByteArray ReadBytes(const QString& nativePath) {
    QFile file(nativePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nativePath.toStdString();
    return file.readAll();
}

QString FixturePath(const QString& name) {
    return support::FixturesFolder() + "/projects/" + name;
}

// Traced: the unchecked item "x.shp<26 blanks>,D:\a\x.shp" is written as "*x.shp<26
// blanks>,a\x.shp", with "D:" and its backslash dropped. Read with drive E, it comes back as
// "E:\a\x.shp" with the same label and still unchecked.
TEST(ProjectLineTest, HiddenThemeMovesFromDriveDToE) {
    const ThemeEntry hidden = ThemeEntryOfItem("x.shp" + kBlanks26 + ",D:\\a\\x.shp", false);
    const QString line = ProjectLineOf(hidden);
    EXPECT_EQ(line, "*x.shp" + kBlanks26 + ",a\\x.shp");
    const ThemeEntry back = ThemeEntryOfProjectLine(line, QLatin1Char('E'));
    EXPECT_EQ(back.path, "E:\\a\\x.shp");
    EXPECT_EQ(back.displayText, "x.shp" + kBlanks26);
    EXPECT_FALSE(back.checked);
}

// One table row: the entry, the line it must be written as, and the entry that line must give when
// read on drive E.
struct LineCase {
    const char* name;
    ThemeEntry entry;
    QString line;
    ThemeEntry readOnE;
};

// Test names in the output instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectLineTableTest : public testing::TestWithParam<LineCase> {};

// Every row reads back on E, whatever drive the entry had, so each path in readOnE differs from
// the entry's path only in its drive letter.
TEST_P(ProjectLineTableTest, WriteAndReadBack) {
    EXPECT_EQ(ProjectLineOf(GetParam().entry), GetParam().line);
    EXPECT_EQ(ThemeEntryOfProjectLine(GetParam().line, QLatin1Char('E')), GetParam().readOnE);
}

// The rows cover a path with no label, a hidden path with no label, a label padded to 40 blanks
// that must keep its trailing blanks, a comma inside the folder name "a,b" that must survive the
// round trip, and a theme from D that reads back on E.
INSTANTIATE_TEST_SUITE_P(
    Entries, ProjectLineTableTest,
    testing::Values(
        LineCase{"ShownPlainPath",
                 {"C:\\dados\\geo.shp", true},
                 "dados\\geo.shp",
                 {"E:\\dados\\geo.shp", true}},
        LineCase{"HiddenPlainPath", {"C:\\geo.tif", false}, "*geo.tif", {"E:\\geo.tif", false}},
        LineCase{"LabelKeepsTrailingBlanks",
                 ThemeEntryOfItem(QString("Geologia").leftJustified(40) + ",C:\\m\\g.shp", true),
                 QString("Geologia").leftJustified(40) + ",m\\g.shp",
                 ThemeEntryOfItem(QString("Geologia").leftJustified(40) + ",E:\\m\\g.shp", true)},
        LineCase{"CommaInsidePath",
                 ThemeEntryOfItem("x.shp" + QString(26, ' ') + ",C:\\a,b\\x.shp", false),
                 "*x.shp" + QString(26, ' ') + ",a,b\\x.shp",
                 ThemeEntryOfItem("x.shp" + QString(26, ' ') + ",E:\\a,b\\x.shp", false)},
        LineCase{"OtherDriveReadOnProjectDrive",
                 {"D:\\z\\y.shp", true},
                 "z\\y.shp",
                 {"E:\\z\\y.shp", true}}),
    [](const auto& info) { return info.param.name; });

// Only the first theme's drive is compared, and the letter's case counts. "d:" is refused although
// the first theme is on "D:", "C:" is refused although the second theme is on C, and an empty list
// matches no project.
TEST(ProjectDriveTest, OnlyTheFirstThemeDecidesAndCaseCounts) {
    const std::vector<ThemeEntry> entries = {NewThemeEntry("D:\\a\\x.shp"),
                                             NewThemeEntry("C:\\b\\y.shp")};
    EXPECT_TRUE(ProjectDriveMatches("D:\\proj\\p.jjj", entries));
    EXPECT_FALSE(ProjectDriveMatches("d:\\proj\\p.jjj", entries));
    EXPECT_FALSE(ProjectDriveMatches("C:\\proj\\p.jjj", entries));
    EXPECT_FALSE(ProjectDriveMatches("D:\\proj\\p.jjj", {}));
}

// Against the first theme's drive D, the themes on C and on E are named, in list order. The theme
// on lower-case "d:" is not named, and a list holding only the first theme names nothing.
TEST(ProjectDriveTest, EveryThemeOffTheFirstThemesDriveIsNamed) {
    const std::vector<ThemeEntry> entries = {NewThemeEntry("D:\\a\\x.shp"),
                                             {"C:\\b\\y.shp", false, "y.shp" + kBlanks26},
                                             {"d:\\c\\z.tif", true},
                                             {"E:\\w.tif", true}};
    EXPECT_EQ(ThemesOnOtherDrives(entries), (QStringList{"C:\\b\\y.shp", "E:\\w.tif"}));
    const QString warning = OtherDrivesWarning(ThemesOnOtherDrives(entries), QLatin1Char('D'));
    EXPECT_TRUE(warning.contains("C:\\b\\y.shp"));
    EXPECT_TRUE(warning.contains("E:\\w.tif"));
    EXPECT_TRUE(ThemesOnOtherDrives({NewThemeEntry("D:\\a\\x.shp")}).isEmpty());
}

// Read on E, the three lines give three entries, and the third has no label. Writing them again
// must give the fixture's bytes exactly, so accented folder names and line endings both survive a
// read and a write.
TEST(ProjectFileTest, WindowsFixtureWithAccentedFoldersReadsAndWritesBackIdentically) {
    const QString fixture = FixturePath("acentos.jjj");
    const std::vector<ThemeEntry> entries =
        ReadProjectFile(platform::ToWindowsPath(fixture), QLatin1Char('E'));
    const std::vector<ThemeEntry> expected = {
        {QString::fromUtf8("E:\\dados\\Geologia São José\\geologia.shp"), true,
         "geologia.shp" + kBlanks26},
        {QString::fromUtf8("E:\\dados\\Ação\\relevo.tif"), false,
         QString("Relevo e hidrografia").leftJustified(40)},
        {QString::fromUtf8("E:\\dados\\Área\\pontos.shp"), true}};
    EXPECT_EQ(entries, expected);

    QTemporaryDir dir;
    const QString written = dir.path() + "/copia.jjj";
    WriteProjectFile(platform::ToWindowsPath(written), entries);
    EXPECT_EQ(ReadBytes(written), ReadBytes(fixture));
}

// Lines ending in a bare line feed are read too. The trailing empty line adds no entry.
TEST(ProjectFileTest, LineFeedOnlyProjectReads) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/lf.jjj";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*a\\x.shp\nb\\y.tif\n\n");
    file.close();
    const std::vector<ThemeEntry> expected = {{"C:\\a\\x.shp", false}, {"C:\\b\\y.tif", true}};
    EXPECT_EQ(ReadProjectFile(platform::ToWindowsPath(path), QLatin1Char('C')), expected);
}

// A missing project file throws platform::TextFileError instead of giving an empty list.
TEST(ProjectFileTest, MissingProjectRaisesTheFileError) {
    QTemporaryDir dir;
    EXPECT_THROW(ReadProjectFile(platform::ToWindowsPath(dir.path() + "/nada.jjj"), 'C'),
                 platform::TextFileError);
}

// config is the lines of config.dat, or std::nullopt when there is none. expected is std::nullopt
// when nothing must be loaded.
struct StartupCase {
    const char* name;
    std::optional<QStringList> config;
    QStringList arguments;
    std::optional<StartupProject> expected;
};

// Test names in the output instead of raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupProjectTest : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupProjectTest, ConfigFileFirstThenCommandLine) {
    EXPECT_EQ(StartupProjectOf(GetParam().config, GetParam().arguments), GetParam().expected);
}

// Traced: the config lines "Dados", "S", "proj\a.jjj" give "D:\proj\a.jjj" on drive D, with the
// flag true. Only an upper-case "S" on the second line loads, and such a config wins over any
// argument. Without a config, only "*" followed by a path counts, as in "*C:\amostra\amostra.jjj",
// which gives drive C and the flag false. A bare "*" and an argument without a star load nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupProjectTest,
    testing::Values(
        StartupCase{"ConfigS",
                    QStringList{"Dados", "S", "proj\\a.jjj"},
                    {},
                    StartupProject{"D:\\proj\\a.jjj", QLatin1Char('D'), true}},
        StartupCase{"ConfigSWinsOverArgument",
                    QStringList{"E", "S", "p.jjj"},
                    {"*C:\\x\\b.jjj"},
                    StartupProject{"E:\\p.jjj", QLatin1Char('E'), true}},
        StartupCase{"ConfigNLoadsNothingAndIgnoresArgument",
                    QStringList{"D", "N", "p.jjj"},
                    {"*C:\\x\\b.jjj"},
                    std::nullopt},
        StartupCase{
            "ConfigLowerCaseSLoadsNothing", QStringList{"D", "s", "p.jjj"}, {}, std::nullopt},
        StartupCase{"ConfigWithoutThirdLine", QStringList{"D", "S"}, {}, std::nullopt},
        StartupCase{"NoConfigStarArgument",
                    std::nullopt,
                    {"*C:\\amostra\\amostra.jjj"},
                    StartupProject{"C:\\amostra\\amostra.jjj", QLatin1Char('C'), false}},
        StartupCase{
            "NoConfigOtherArgument", std::nullopt, {"C:\\amostra\\amostra.jjj"}, std::nullopt},
        StartupCase{"NoConfigOnlyStar", std::nullopt, {"*"}, std::nullopt},
        StartupCase{"NoConfigNoArgument", std::nullopt, {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace

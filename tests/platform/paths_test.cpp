/*
 * Checks how Windows-style paths map to folders on disk and back. Drive letters resolve through a
 * drive table held in settings: C and Z have built-in folders, and other letters are set under
 * Drives/<letter>. Each part of a path is matched without regard to case unless a name spelled
 * exactly as given exists. The name helpers cut paths as plain strings. The existence, delete and
 * read checks accept only regular files. Each test builds its own support::TestHome before
 * touching paths or settings.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "support/qt_printers.h"
#include "support/test_home.h"

namespace {

using platform::ToNativePath;
using platform::ToWindowsPath;

// The drive folder holds dados/geo.cor in lower case, and both mixed-case spellings resolve to
// that one file. Forward slashes are accepted as separators as well as backslashes.
TEST(Paths, WindowsPathFindsAFileWhoseCaseDiffers) {
    support::TestHome home;
    const QString onDisk = home.CreateFile("dados/geo.cor", "x");
    EXPECT_EQ(ToNativePath("C:\\dados\\GEO.COR"), onDisk);
    EXPECT_EQ(ToNativePath("c:\\DADOS\\Geo.Cor"), onDisk);
    EXPECT_TRUE(platform::FileExists("C:\\dados\\GEO.COR"));
    EXPECT_TRUE(platform::FileExists("C:/Dados/geo.cor"));
    EXPECT_FALSE(platform::FileExists("C:\\dados\\geo.shp"));
    EXPECT_FALSE(platform::FileExists("C:\\dados"));  // a folder is not a file
    EXPECT_TRUE(platform::FolderExists("C:\\DADOS"));
}

// With both mapa.cor and MAPA.COR on disk, a case-blind match alone would be ambiguous. A part
// spelled exactly as on disk is taken first, so each spelling returns its own file.
TEST(Paths, ExactNameWinsOverAnotherCase) {
    support::TestHome home;
    const QString lower = home.CreateFile("dados/mapa.cor", "lower");
    const QString upper = home.CreateFile("dados/MAPA.COR", "upper");
    EXPECT_EQ(ToNativePath("C:\\dados\\mapa.cor"), lower);
    EXPECT_EQ(ToNativePath("C:\\dados\\MAPA.COR"), upper);
}

// Only dados exists, as Dados. The found part takes its spelling from the disk, while novo and
// Arquivo.TXT, which are not found, are appended as written. A path to a file that does not exist
// yet therefore still resolves.
TEST(Paths, MissingPartsKeepTheirNamesUnderTheResolvedFolder) {
    support::TestHome home;
    QDir().mkpath(home.DriveC() + "/Dados");
    EXPECT_EQ(ToNativePath("C:\\dados\\novo\\Arquivo.TXT"),
              home.DriveC() + "/Dados/novo/Arquivo.TXT");
}

// Single-dot parts are dropped and a double dot removes the part before it, but never climbs above
// the drive folder, so C:\..\..\etc\passwd stays inside drive C. A path that starts with a
// backslash and has no letter lands on drive C.
TEST(Paths, DotsAndDoubleDotsAreResolvedWithoutLeavingTheDrive) {
    support::TestHome home;
    EXPECT_EQ(ToNativePath("C:\\a\\.\\b\\..\\c.txt"), home.DriveC() + "/a/c.txt");
    EXPECT_EQ(ToNativePath("C:\\..\\..\\etc\\passwd"), home.DriveC() + "/etc/passwd");
    EXPECT_EQ(ToNativePath("\\temp.jpg"), home.DriveC() + "/temp.jpg");
}

// Letters are matched without regard to case, so 'd' finds Drives/D. C maps to the home's drive
// folder and Z to the root. A letter with neither a setting nor a default maps to an empty folder;
// paths on it then resolve to an empty string and never exist.
TEST(Paths, DriveTableMapsLetters) {
    support::TestHome home;
    QTemporaryDir other;
    platform::SetSetting("Drives/D", other.path());
    EXPECT_EQ(platform::DriveFolder('d'), other.path());
    EXPECT_EQ(ToNativePath("D:\\x\\y.jjj"), other.path() + "/x/y.jjj");
    EXPECT_EQ(platform::DriveFolder('C'), home.DriveC());
    EXPECT_EQ(platform::DriveFolder('Z'), "/");
    EXPECT_EQ(platform::DriveFolder('Q'), "");
    EXPECT_EQ(ToNativePath("Q:\\x.txt"), "");
    EXPECT_FALSE(platform::FileExists("Q:\\x.txt"));
}

// The reverse mapping picks the drive whose folder is the longest prefix of the native path. A
// file outside drive C falls to Z, the root, so its whole path becomes the Windows one with
// backslashes. Once E is set to C's dados folder, E beats C for the same file.
TEST(Paths, NativeResultBecomesTheWindowsFormOfTheLongestDrive) {
    support::TestHome home;
    QTemporaryDir elsewhere;
    const QString insideC = home.CreateFile("dados/mapa.shp");
    EXPECT_EQ(ToWindowsPath(insideC), "C:\\dados\\mapa.shp");
    EXPECT_EQ(ToWindowsPath(home.DriveC()), "C:\\");
    QString outside = elsewhere.path() + "/mapa.shp";
    QString expected = "Z:" + outside;
    expected.replace('/', '\\');
    EXPECT_EQ(ToWindowsPath(outside), expected);
    // A configured drive inside drive C wins over C, being the longer folder.
    platform::SetSetting("Drives/E", home.DriveC() + "/dados");
    EXPECT_EQ(ToWindowsPath(insideC), "E:\\mapa.shp");
    // The round trip finds the same file.
    EXPECT_EQ(ToNativePath(ToWindowsPath(insideC)), insideC);
}

// drive_c2 starts with the same characters as the drive C folder, but that folder counts as a
// prefix only up to a separator, so this sibling maps through Z.
TEST(Paths, AFolderWhoseNameStartsLikeADriveFolderIsNotInside) {
    support::TestHome home;
    const QString sibling = home.Path() + "/drive_c2/x.txt";
    EXPECT_TRUE(ToWindowsPath(sibling).startsWith("Z:\\")) << ToWindowsPath(sibling).toStdString();
}

// One row of the name table: an input path and what each of the three cutters must return for it.
struct NameCase {
    const char* path;
    const char* beforeDot;
    const char* fileName;
    const char* folder;
};

// Only the last part of the path is cut at a dot, so dots in folder names (dados.2014, .local) are
// kept, and mapa.v2.shp is cut at its first dot. A path ending in a separator has an empty file
// name, and a bare name has an empty folder. The folder keeps its trailing separator.
TEST(Paths, NamesAreCutAtTheFirstDotOfTheFileName) {
    const NameCase cases[] = {
        {"C:\\dados\\mapa.shp", "C:\\dados\\mapa", "mapa.shp", "C:\\dados\\"},
        {"C:\\dados.2014\\mapa.tif", "C:\\dados.2014\\mapa", "mapa.tif", "C:\\dados.2014\\"},
        {"C:\\dados\\mapa.v2.shp", "C:\\dados\\mapa", "mapa.v2.shp", "C:\\dados\\"},
        {"C:\\dados.x\\semponto", "C:\\dados.x\\semponto", "semponto", "C:\\dados.x\\"},
        {"/home/u/.local/share/x.shp", "/home/u/.local/share/x", "x.shp", "/home/u/.local/share/"},
        {"mapa.shp", "mapa", "mapa.shp", ""},
        {"C:\\dados\\", "C:\\dados\\", "", "C:\\dados\\"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(platform::PathBeforeFirstDot(c.path), c.beforeDot) << c.path;
        EXPECT_EQ(platform::FileNameOf(c.path), c.fileName) << c.path;
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
    }
    // The same cut as PathBeforeFirstDot, but the dot itself is kept.
    EXPECT_EQ(platform::PathThroughFirstDot("C:\\dados.2014\\mapa.tif"), "C:\\dados.2014\\mapa.");
}

// The file is deleted through a path in another case. A second delete finds nothing and returns
// false, and a folder is left in place and also returns false.
TEST(Paths, DeleteFileIfExistsRemovesOnlyFiles) {
    support::TestHome home;
    const QString file = home.CreateFile("Quintara/TEMP.JPG", "x");
    EXPECT_TRUE(platform::DeleteFileIfExists("C:\\Quintara\\temp.jpg"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(platform::DeleteFileIfExists("C:\\Quintara\\temp.jpg"));
    EXPECT_FALSE(platform::DeleteFileIfExists("C:\\Quintara"));
    EXPECT_TRUE(QFileInfo(home.DriveC() + "/Quintara").isDir());
}

// Only regular files (and links to them) count as files to read: a pipe would block a reader
// and a device never end.
TEST(Paths, OnlyRegularFilesExist) {
    // The folder gets a regular file, a FIFO, links to the file, to the FIFO and to /dev/zero, and
    // a folder named like a data file. Only the regular file and the link to it must count,
    // whatever the case of the name.
    support::TestHome home;
    const QString folder = home.DriveC() + "/d";
    home.CreateFile("d/geo.cor", "x");
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/fila.cor").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(folder + "/geo.cor", folder + "/elo.cor"));
    ASSERT_TRUE(QFile::link(folder + "/fila.cor", folder + "/elo_fila.cor"));
    ASSERT_TRUE(QFile::link("/dev/zero", folder + "/zero.cor"));
    ASSERT_TRUE(QDir(folder).mkdir("pasta.cor"));
    const std::pair<const char*, bool> cases[] = {
        {"geo.cor", true},       {"GEO.COR", true},   {"elo.cor", true},    {"fila.cor", false},
        {"elo_fila.cor", false}, {"zero.cor", false}, {"pasta.cor", false}, {"falta.cor", false},
    };
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(platform::FileExists(QString("C:\\d\\") + name), exists) << name;
    }
    // The readers refuse them at once too.
    for (const char* name : {"fila.cor", "elo_fila.cor", "zero.cor"}) {
        EXPECT_THROW(platform::ReadTextLines(QString("C:\\d\\") + name), platform::TextFileError)
            << name;
    }
    // The link to a regular file is read through to its target's contents.
    EXPECT_EQ(platform::ReadTextLines("C:\\d\\elo.cor"), QStringList{"x"});
}

// A drive letter without a folder is named in the refusal, for reading and for writing, and no
// file of that name appears in the current folder.
TEST(Paths, UnmappedDriveIsRefusedByName) {
    // The current folder is switched to an empty temporary one so the last check can see whether a
    // refused write left a file there. The previous folder is restored at the end.
    support::TestHome home;
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    // The reported letter is upper-cased. A mapped drive and a path without a letter both give
    // nullopt.
    EXPECT_EQ(platform::UnmappedDrive("q:\\x\\o.txt"), QChar('Q'));
    EXPECT_EQ(platform::UnmappedDrive("C:\\x\\o.txt"), std::nullopt);
    EXPECT_EQ(platform::UnmappedDrive("x\\o.txt"), std::nullopt);
    try {
        platform::WriteTextLines("Q:\\x\\o.txt", {"a"});
        ADD_FAILURE() << "written";
    } catch (const platform::TextFileError& error) {
        EXPECT_TRUE(error.Message().contains("unidade Q:")) << error.what();
    }
    try {
        platform::ReadTextLines("Q:\\x\\o.txt");
        ADD_FAILURE() << "read";
    } catch (const platform::TextFileError& error) {
        EXPECT_TRUE(error.Message().contains("unidade Q:")) << error.what();
    }
    // An empty folder shows the refused write created nothing relative to the current folder.
    EXPECT_TRUE(QDir(current.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    QDir::setCurrent(previous);
}

}  // namespace

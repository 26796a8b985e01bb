/*
 * These tests run ConvertGridFiles end to end in a fresh temporary folder. Each test writes a
 * semicolon table, converts it with three columns and a fixed five-line description, then reads
 * back the cell file and the .conf written beside it. After success and after each failure, the
 * folder listing shows which files exist, and so whether earlier files were kept or stray files
 * were left. Run turns a GridConversionError into its message, so a test checks for failure by a
 * non-empty string.
 */
#include "grid_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "file_helpers.h"
#include "grid_conversion.h"

namespace {

using converter::ConvertGridFiles;
using converter::GridConversionError;
using namespace converter_test;

// kDescriptionBytes must stay equal to kDescription with a CR LF after each of the five texts,
// because the tests compare the written .conf against it.
const QStringList kDescription = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-9.5"),
                                  QStringLiteral("-40.25"), QStringLiteral("0.001")};
const QByteArray kDescriptionBytes = "2\r\n3\r\n-9.5\r\n-40.25\r\n0.001\r\n";

class GridFiles : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path(); }

    // Runs the conversion and gives the error text, or "" when it succeeded.
    QString Run(const QString& table, const QString& cells) {
        try {
            // The 3 is the column count. Table rows fill a row of cells left to right and then
            // move to the next row.
            ConvertGridFiles(table, cells, 3, kDescription);
        } catch (const GridConversionError& error) {
            return QString::fromStdString(error.what());
        }
        return {};
    }

    // Each fixture gets its own empty folder, which is removed afterwards. This is why EntriesOf
    // can list exactly the files a test expects.
    QTemporaryDir dir_;
};

TEST_F(GridFiles, WritesTheCellFileAndTheDescriptionBesideIt) {
    // The header line is skipped. The value after the semicolon has its decimal comma turned into
    // a point. With three columns, the fourth row " 4;13,0" lands at row 1, column 0 as
    // "1,0,13.0", keeping the typed digits rather than reformatting them.
    WriteBytes(Path("pontos.txt"), "FID;GRID_CODE\r\n 1;10,5\r\n 2;11\r\n 3;12,25\r\n 4;13,0\r\n");
    EXPECT_EQ(Run(Path("pontos.txt"), Path("mapa.txt")), "");
    EXPECT_EQ(ReadBytes(Path("mapa.txt")), "0,0,10.5\r\n0,1,11\r\n0,2,12.25\r\n1,0,13.0\r\n");
    EXPECT_EQ(ReadBytes(Path("mapa.conf")), kDescriptionBytes);
    // Only the input and the two outputs remain, so no working file is left behind.
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"mapa.conf", "mapa.txt", "pontos.txt"}));
}

TEST_F(GridFiles, HeaderOnlyTableGivesAnEmptyCellFileAndACompleteDescription) {
    WriteBytes(Path("pontos.txt"), "FID;GRID_CODE\r\n");
    EXPECT_EQ(Run(Path("pontos.txt"), Path("mapa.txt")), "");
    EXPECT_EQ(ReadBytes(Path("mapa.txt")), "");
    EXPECT_EQ(ReadBytes(Path("mapa.conf")), kDescriptionBytes);
}

// The old cell file is longer than the new output. The expected bytes prove it is replaced whole,
// not overwritten in place with a leftover tail.
TEST_F(GridFiles, ReplacesEarlierOutputs) {
    // A header of any content with bare LF line ends is read too.
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n");
    WriteBytes(Path("mapa.txt"), "old cells, much longer than the new ones\r\n");
    WriteBytes(Path("mapa.conf"), "old\r\n");
    EXPECT_EQ(Run(Path("pontos.txt"), Path("mapa.txt")), "");
    EXPECT_EQ(ReadBytes(Path("mapa.txt")), "0,0,1.5\r\n");
    EXPECT_EQ(ReadBytes(Path("mapa.conf")), kDescriptionBytes);
}

// The message must start with "File not found" and name the missing table.
TEST_F(GridFiles, MissingTableIsFileNotFoundAndWritesNothing) {
    const QString message = Run(Path("nada.txt"), Path("mapa.txt"));
    EXPECT_TRUE(message.startsWith("File not found")) << message.toStdString();
    EXPECT_TRUE(message.contains("nada.txt")) << message.toStdString();
    EXPECT_TRUE(EntriesOf(Folder()).isEmpty());
}

// The folder of the output does not exist. The message starts with "Path not found", and nothing
// is written anywhere.
TEST_F(GridFiles, MissingOutputFolderIsPathNotFound) {
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n");
    const QString message = Run(Path("pontos.txt"), Path("falta/mapa.txt"));
    EXPECT_TRUE(message.startsWith("Path not found")) << message.toStdString();
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"pontos.txt"}));
}

// A folder occupies the description's name, so the .conf cannot be written. The test then requires
// that the existing cell file keeps its old bytes and that no new entry appears.
TEST_F(GridFiles, DescriptionThatCannotBeWrittenLeavesBothEarlierFilesUntouched) {
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n 2;2,5\n");
    WriteBytes(Path("mapa.txt"), "old cells\r\n");
    ASSERT_TRUE(QDir(Folder()).mkdir("mapa.conf"));  // a folder where the description should go
    const QString message = Run(Path("pontos.txt"), Path("mapa.txt"));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains("mapa.conf")) << message.toStdString();
    EXPECT_EQ(ReadBytes(Path("mapa.txt")), "old cells\r\n");
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"mapa.conf", "mapa.txt", "pontos.txt"}));
}

// A table path that is a folder fails before any output is created.
TEST_F(GridFiles, TableThatIsAFolderIsRefusedAndWritesNothing) {
    ASSERT_TRUE(QDir(Folder()).mkdir("pontos.txt"));
    EXPECT_FALSE(Run(Path("pontos.txt"), Path("mapa.txt")).isEmpty());
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"pontos.txt"}));
}

// Here the cell path is already its own description path, "mapa.conf". This is refused, and no
// file is written.
TEST_F(GridFiles, CellFileNamedLikeItsDescriptionIsRefused) {
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n");
    EXPECT_FALSE(Run(Path("pontos.txt"), Path("mapa.conf")).isEmpty());
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"pontos.txt"}));
}

// The output name has no dot, so the description name is the whole name plus ".conf".
TEST_F(GridFiles, OutputNameWithoutDotGetsConfAppended) {
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n");
    EXPECT_EQ(Run(Path("pontos.txt"), Path("mapa")), "");
    EXPECT_EQ(ReadBytes(Path("mapa")), "0,0,1.5\r\n");
    EXPECT_EQ(ReadBytes(Path("mapa.conf")), kDescriptionBytes);
}

// The dot in "a.b" must not be taken as the start of the extension. The description lands inside
// that folder as "mapa.conf".
TEST_F(GridFiles, DotInTheFolderNameDoesNotCutTheDescriptionName) {
    ASSERT_TRUE(QDir(Folder()).mkdir("a.b"));
    WriteBytes(Path("pontos.txt"), "h\n 1;1,5\n");
    EXPECT_EQ(Run(Path("pontos.txt"), Path("a.b/mapa.txt")), "");
    EXPECT_EQ(ReadBytes(Path("a.b/mapa.conf")), kDescriptionBytes);
    EXPECT_EQ(EntriesOf(Folder()), QStringList({"a.b", "pontos.txt"}));
}

}  // namespace

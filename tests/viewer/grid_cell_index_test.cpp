// The cell file's index answers as a read of the file from the first line to the last does, and
// is built again when the file changes between two presses.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "platform/text_file.h"
#include "support/qt_printers.h"
#include "support/test_home.h"
#include "viewer/attribfrm/cell_file_scan.h"
#include "viewer/attribfrm/grid_cell_index.h"
#include "viewer/attribfrm/raster_identify.h"

namespace {

using viewer::GridCell;
using viewer::GridShape;

// The rule as written: every line read as text, split at its first two commas, row and column
// read by platform::ParseNumber and compared as numbers; the last match wins.
std::optional<QString> ReadThrough(const QString& cellFile, const GridCell& cell) {
    std::optional<QString> value;
    for (const QString& line : platform::ReadTextLines(cellFile)) {
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0) {
            continue;
        }
        if (platform::ParseNumber(line.left(first)) == static_cast<double>(cell.row) &&
            platform::ParseNumber(line.mid(first + 1, second - first - 1)) ==
                static_cast<double>(cell.column)) {
            value = line.mid(second + 1);
        }
    }
    return value;
}

const char* const kIndexTexts[] = {"12",
                                   " 12",
                                   "12 ",
                                   "012",
                                   "12.0",
                                   "1e1",
                                   "-7",
                                   "-0",
                                   "+5",
                                   "",
                                   "-",
                                   "abc",
                                   "2.000.000",
                                   "12.5",
                                   "1e400",
                                   "99999999999",
                                   "9007199254740992",
                                   "-9007199254740993",
                                   "99999999999999999",
                                   "3,",
                                   "7\xe9",
                                   "1 2"};

TEST(CellIndexText, AgreesWithTheSystemsParserOnWholeNumbers) {
    for (const char* text : kIndexTexts) {
        const std::string bytes(text);
        const double number = platform::ParseNumber(platform::FromWindows1252(text));
        std::optional<long long> expected;
        if (std::isfinite(number) && number == std::trunc(number) &&
            std::abs(number) <= 9007199254740992.0) {
            expected = static_cast<long long>(number);
        }
        EXPECT_EQ(viewer::CellIndexText(bytes.data(), bytes.data() + bytes.size()), expected)
            << '"' << text << '"';
    }
}

class GridCellIndexTest : public testing::Test {
  protected:
    QString Write(const QByteArray& bytes) {
        home_.CreateFile("dados/mapa.txt", bytes);
        return kCellFile;
    }
    QString Native() const { return home_.DriveC() + "/dados/mapa.txt"; }

    // Every cell of the box, and some outside it, as the rule gives them.
    void ExpectSameAnswersAsReadingThrough(const QString& file, GridShape shape, int threads) {
        viewer::GridCellIndex index(file, shape, threads);
        for (long long row = -1; row <= 5; ++row) {
            for (long long column = -1; column <= 5; ++column) {
                const GridCell cell{row, column};
                EXPECT_EQ(index.ValueOf(cell), ReadThrough(file, cell))
                    << "row " << row << " column " << column << " shape " << shape.rows << "x"
                    << shape.columns << " threads " << threads;
            }
        }
    }

    const QString kCellFile = QStringLiteral("C:\\dados\\mapa.txt");
    support::TestHome home_;
};

TEST_F(GridCellIndexTest, AnswersAsReadingTheFileThroughWhateverTheAnnouncedShape) {
    // Line breaks of every kind, repeated cells, commas and accents in values, rows written in
    // other ways, lines without two commas, a last line without a break.
    const QString file = Write(
        "0,0,first\r\n0,1,12,5\n0,2,x\r1,0,a\r\n\r\n1,1,\r\n0,0,second\r\n"
        " 2,2,blank before\r\n2,3 ,blank after\r\n3.0,3,point zero\r\nabc,4,letters\r\n"
        "1e0,4,exponent\r\n-1,0,negative\r\n4,-1,negative column\r\n4,4,caf\xe9\r\n"
        "garbage\r\n5,5\r\n5,5,last wins\r\n2.5,1,half\r\n99,99,far\r\n3,3,end");
    // Read in parts on several threads too: with 3 to 64 parts of this small file, part borders
    // fall inside lines, between a CR and its LF, and a repeated cell lies in two parts.
    for (const GridShape shape : {GridShape{}, GridShape{6, 6}, GridShape{3, 2}, GridShape{1, 100},
                                  GridShape{-4, 6}, GridShape{1000000, 1000000}}) {
        for (const int threads : {1, 2, 3, 7, 64}) {
            ExpectSameAnswersAsReadingThrough(file, shape, threads);
        }
    }
    viewer::GridCellIndex index(file, {6, 6});
    EXPECT_EQ(index.ValueOf({99, 99}), QString("far"));
    EXPECT_EQ(index.ValueOf({4, 4}), QString("caf\u00e9"));
}

// A file read in two parts, split at any byte, gives the same lines in the same order as one
// read: each line once, by the part its first byte lies in.
TEST_F(GridCellIndexTest, PartsSplitAnywhereTakeEachLineOnce) {
    using Taken = std::vector<std::tuple<long long, long long, int64_t>>;
    const QByteArray bytes = "0,0,a\r\n1,2,3,4\n\n2,3,x,y\r\r\n3,3\r\n,4,5,6\n4,4,\r\n5,5,end";
    const QString file = Write(bytes);
    const auto scan = [&](int64_t begin, int64_t end, Taken& taken) {
        viewer::ScanCellFileRange(file, begin, end,
                                  [&](long long row, long long column, int64_t at) {
                                      taken.emplace_back(row, column, at);
                                      return true;
                                  });
    };
    Taken whole;
    scan(0, INT64_MAX, whole);
    ASSERT_EQ(whole.size(), 6u);  // an empty row reads as 0
    for (int64_t split = 0; split <= bytes.size() + 1; ++split) {
        Taken parts;
        scan(0, split, parts);
        scan(split, INT64_MAX, parts);
        EXPECT_EQ(parts, whole) << "split at byte " << split;
    }
}

TEST_F(GridCellIndexTest, LinesAcrossTheReadersChunksAndAFileLargerThanOneChunk) {
    // About 200 KiB: lines fall across the 64 KiB chunks the file is read in, CR LF included.
    QByteArray bytes;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            bytes += QByteArray::number(row) + ',' + QByteArray::number(column) + ',' +
                     QByteArray::number(row * 100 + column) + ".25\r\n";
        }
    }
    bytes += "50,50,again";
    const QString file = Write(bytes);
    for (const auto& [shape, threads] :
         {std::pair{GridShape{}, 1}, {GridShape{100, 100}, 1}, {GridShape{100, 100}, 5}}) {
        viewer::GridCellIndex index(file, shape, threads);
        for (int row = 0; row < 100; row += 7) {
            for (int column = 0; column < 100; column += 3) {
                ASSERT_EQ(index.ValueOf({row, column}),
                          QString::number(row * 100 + column) + ".25");
            }
        }
        EXPECT_EQ(index.ValueOf({50, 50}), QString("again"));
        EXPECT_EQ(index.ValueOf({99, 99}), QString("9999.25"));
        EXPECT_FALSE(index.ValueOf({100, 0}));
    }
}

TEST_F(GridCellIndexTest, TooManyCellsOutsideTheShapeAreReadThroughOnEveryPress) {
    // More cells outside the announced shape than the index keeps aside.
    QByteArray bytes;
    bytes.reserve(16 << 20);
    for (int i = 0; i < (1 << 20) + 10; ++i) {
        bytes += QByteArray::number(i) + ",7," + QByteArray::number(i % 10) + '\n';
    }
    bytes += "3,7,changed\n";
    const QString file = Write(bytes);
    for (const int threads : {1, 4}) {
        viewer::GridCellIndex index(file, {1, 1}, threads);
        EXPECT_EQ(index.ValueOf({3, 7}), QString("changed"));
        EXPECT_EQ(index.ValueOf({1048580, 7}), QString("0"));
        EXPECT_FALSE(index.ValueOf({3, 8}));
    }
}

TEST_F(GridCellIndexTest, MissingFileRaisesTheFileError) {
    EXPECT_THROW(viewer::GridCellIndex("C:\\dados\\nada.txt", {}), platform::TextFileError);
    viewer::GridCellFiles files;
    EXPECT_THROW(files.FindCellValue("C:\\dados\\nada.txt", {0, 0}, {}), platform::TextFileError);
}

TEST_F(GridCellIndexTest, FileChangedBetweenTwoPressesIsReadAgain) {
    viewer::GridCellFiles files;
    const QString file = Write("0,0,old\r\n0,1,one\r\n");
    const std::filesystem::path path(QFile::encodeName(Native()).toStdString());
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 2}), QString("old"));

    // Another size.
    Write("0,0,newer\r\n0,1,one\r\n");
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 2}), QString("newer"));

    // The same size, written later.
    Write("0,0,later\r\n0,1,one\r\n");
    std::filesystem::last_write_time(path, written + std::chrono::seconds(60));
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 2}), QString("later"));

    // Another file put in its place, of the same size and time.
    const auto time = std::filesystem::last_write_time(path);
    const QString other = home_.CreateFile("dados/outro.txt", "0,0,other\r\n0,1,one\r\n");
    std::filesystem::last_write_time(QFile::encodeName(other).toStdString(), time);
    ASSERT_TRUE(QFile::remove(Native()));
    ASSERT_TRUE(QFile::rename(other, Native()));
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 2}), QString("other"));

    // Gone: the file error, as on the first press.
    ASSERT_TRUE(QFile::remove(Native()));
    EXPECT_THROW(files.FindCellValue(file, {0, 0}, {1, 2}), platform::TextFileError);
}

TEST_F(GridCellIndexTest, UnchangedFileIsNotReadAgain) {
    viewer::GridCellFiles files;
    const QString file = Write("0,0,kept\r\n");
    const std::filesystem::path path(QFile::encodeName(Native()).toStdString());
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 1}), QString("kept"));
    // Rewritten behind the index's back with the same size and time: the answer still comes
    // from the value's old place, which shows that the file was not read again.
    Write("0,9,KEPT\r\n");
    std::filesystem::last_write_time(path, written);
    EXPECT_EQ(files.FindCellValue(file, {0, 0}, {1, 1}), QString("KEPT"));
}

}  // namespace

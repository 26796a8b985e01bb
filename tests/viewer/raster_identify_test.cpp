// The raster cell identify's reading of the converter's grid files: names, description, the
// cell under a point and the lookup in the cell file, with a round trip through the converter.

#include <gtest/gtest.h>

#include <QFile>
#include <limits>
#include <sstream>
#include <vector>

#include "converter/grid_conversion.h"
#include "converter/grid_description.h"
#include "platform/text_file.h"
#include "support/qt_printers.h"
#include "support/test_home.h"
#include "viewer/attribfrm/grid_cell_index.h"
#include "viewer/attribfrm/raster_identify.h"

namespace {

using viewer::CellAt;
using viewer::GridCell;
using viewer::GridDescription;

TEST(RasterGridFiles, NamedAfterTheImagesFileNameAsTheConverterNamesThem) {
    const auto names = viewer::GridFileNamesOf("C:\\dados\\mapa.tif");
    EXPECT_EQ(names.cellFile, "C:\\dados\\mapa.txt");
    EXPECT_EQ(names.descriptionFile, "C:\\dados\\mapa.conf");
    EXPECT_EQ(viewer::GridFileNamesOf("C:\\dados\\mapa.tiff").cellFile, "C:\\dados\\mapa.txt");
    // A dot in a folder name does not count.
    const auto dotted = viewer::GridFileNamesOf("C:\\dados.2010\\mapa.tif");
    EXPECT_EQ(dotted.cellFile, "C:\\dados.2010\\mapa.txt");
    EXPECT_EQ(dotted.descriptionFile, "C:\\dados.2010\\mapa.conf");
    // The converter finds the description beside the same cell file.
    EXPECT_EQ(converter::DescriptionFilePath(names.cellFile), names.descriptionFile);
}

TEST(RasterGridDescription, ReadsRowsCornerAndCellSize) {
    const auto grid = viewer::ParseGridDescription({"10", "20", "-12.5", "-40.25", "0.5"});
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows, 10);
    EXPECT_DOUBLE_EQ(grid->lowerLeftY, -12.5);
    EXPECT_DOUBLE_EQ(grid->lowerLeftX, -40.25);
    EXPECT_DOUBLE_EQ(grid->cellSize, 0.5);
}

TEST(RasterGridDescription, ShortOrZeroCellSizeTellsNoCell) {
    EXPECT_FALSE(viewer::ParseGridDescription({}));
    EXPECT_FALSE(viewer::ParseGridDescription({"10", "10", "0", "0"}));
    EXPECT_FALSE(viewer::ParseGridDescription({"10", "10", "0", "0", "0"}));
    EXPECT_FALSE(viewer::ParseGridDescription({"10", "10", "0", "0", "abc"}));
}

// Found by fuzzing: a row count no integer holds (here 2.1e72) tells no cell either, rather than
// an undefined conversion.
TEST(RasterGridDescription, RowCountBeyondAnyGridTellsNoCell) {
    for (const QString& rows : QStringList{"1e300", "-1e300", "1e400", QString(120, u'1')}) {
        EXPECT_FALSE(viewer::ParseGridDescription({rows, "10", "0", "0", "1"}))
            << rows.toStdString();
    }
    EXPECT_TRUE(viewer::ParseGridDescription({"9007199254740992", "10", "0", "0", "1"}));
}

// A corner or cell size that is not finite tells no cell either.
TEST(RasterGridDescription, NumbersOutOfRangeTellNoCell) {
    for (const QStringList& lines : std::vector<QStringList>{
             {"10", "10", "1e400", "0", "1"},
             {"10", "10", "0", "-1e400", "1"},
             {"10", "10", "0", "0", "1e400"},
         }) {
        EXPECT_FALSE(viewer::ParseGridDescription(lines)) << lines.join(' ').toStdString();
    }
    // The column count only helps the lookup: one out of range is taken as unknown.
    const auto grid = viewer::ParseGridDescription({"10", "1e300", "0", "0", "1"});
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->columns, 0);
}

struct FarCase {
    const char* name;
    GridDescription grid;
    double x;
    double y;
};

class RasterCellFarAway : public testing::TestWithParam<FarCase> {};

TEST_P(RasterCellFarAway, NamesNoCell) {
    const FarCase& c = GetParam();
    EXPECT_FALSE(CellAt(c.grid, {c.x, c.y}));
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterCellFarAway,
    testing::Values(FarCase{"HugeX", {10, 10, 0, 0, 1}, 1e300, 5},
                    FarCase{"HugeNegativeY", {10, 10, 0, 0, 1}, 5, -1e300},
                    FarCase{"InfiniteX", {10, 10, 0, 0, 1}, kInfinity, 5},
                    FarCase{"NotANumber", {10, 10, 0, 0, 1}, kNan, 5},
                    // A picture georeferenced far away, or a tiny cell size, does the same.
                    FarCase{"TinyCellSize", {10, 10, 0, 0, 1e-300}, 5, 5},
                    FarCase{"CornerFarAway", {10, 10, -1e300, 0, 1}, 5, 5},
                    FarCase{"ManyRowsBelow", {9007199254740992, 10, 0, 0, 1}, 5, -1e17}),
    [](const testing::TestParamInfo<FarCase>& info) { return std::string(info.param.name); });

TEST(RasterCellUnderPoint, LargestGridStillCountsItsRows) {
    const GridDescription grid{9007199254740992, 10, 0, 0, 1};
    EXPECT_EQ(CellAt(grid, {0.5, 0.5}), (GridCell{9007199254740991, 0}));
    EXPECT_EQ(CellAt(grid, {0.5, 1e9 - 0.5}), (GridCell{9007199254740992 - 1000000000, 0}));
}

struct CellCase {
    const char* name;
    double x;
    double y;
    GridCell cell;
};

class RasterCellUnderPoint : public testing::TestWithParam<CellCase> {};

TEST_P(RasterCellUnderPoint, FollowsTheGrid) {
    const GridDescription grid{10, 10, 0.0, 0.0, 1.0};
    const CellCase& c = GetParam();
    EXPECT_EQ(CellAt(grid, {c.x, c.y}), c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterCellUnderPoint,
    testing::Values(CellCase{"BottomRowWestColumn", 0.3, 0.3, {9, 0}},
                    CellCase{"TopRowEastColumn", 9.7, 9.7, {0, 9}},
                    CellCase{"Middle", 4.2, 5.8, {4, 4}},
                    // On a grid line a half is rounded to the even neighbour.
                    CellCase{"WestEdgeOfColumnThreeGoesToTwo", 3.0, 0.3, {9, 2}},
                    CellCase{"WestEdgeOfColumnFourStays", 4.0, 0.3, {9, 4}},
                    CellCase{"SouthEdgeOfRowSix", 0.3, 3.0, {6, 0}},
                    CellCase{"OutsideTheGrid", -3.0, 12.0, {-2, -4}}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(RasterCellUnderPoint, UsesCornerAndCellSize) {
    const GridDescription grid{4, 4, -13.0, -41.0, 0.25};
    EXPECT_EQ(CellAt(grid, {-40.6, -12.1}), (GridCell{0, 1}));
    EXPECT_EQ(CellAt(grid, {-40.9, -12.9}), (GridCell{3, 0}));
}

class RasterCellFile : public testing::Test {
  protected:
    QString Write(const QByteArray& bytes) {
        home_.CreateFile("dados/mapa.txt", bytes);
        return QStringLiteral("C:\\dados\\mapa.txt");
    }
    support::TestHome home_;
};

TEST_F(RasterCellFile, ValueTextKeepsItsCommasAndTheLastMatchWins) {
    const QString file =
        Write("0,0,1\r\n3,4,12,5\r\n3,40,7\r\n33,4,8\r\n2,2,first\r\n2,2,second\r\n");
    EXPECT_EQ(viewer::FindCellValue(file, {3, 4}), QString("12,5"));
    EXPECT_EQ(viewer::FindCellValue(file, {2, 2}), QString("second"));
    EXPECT_EQ(viewer::FindCellValue(file, {0, 0}), QString("1"));
    EXPECT_FALSE(viewer::FindCellValue(file, {4, 3}));
    EXPECT_FALSE(viewer::FindCellValue(file, {-1, 0}));
}

TEST_F(RasterCellFile, LinesWithoutTwoCommasAreSkipped) {
    const QString file = Write("garbage\n1,1\n1,1,ok\n");
    EXPECT_EQ(viewer::FindCellValue(file, {1, 1}), QString("ok"));
}

TEST_F(RasterCellFile, MissingFileRaisesTheFileError) {
    EXPECT_THROW(viewer::FindCellValue("C:\\dados\\nada.txt", {0, 0}), platform::TextFileError);
}

TEST(RasterIdentifyLines, RowColumnAndValue) {
    EXPECT_EQ(viewer::CellPositionLines({12, 3}), QStringList({"Linha=12", "Coluna=3"}));
    EXPECT_EQ(viewer::CellValueLine("12,5"), "Atributo= 12,5");
}

// A 3 x 4 grid converted from a point table by the converter, then asked for each cell's value
// at a point inside it.
TEST_F(RasterCellFile, ConverterOutputRoundTripsToTheClickedCell) {
    constexpr int kRows = 3;
    constexpr int kColumns = 4;
    std::string table = "FID;GRID_CODE\r\n";
    for (int i = 0; i < kRows * kColumns; ++i) {
        table += " " + std::to_string(i) + ";" + std::to_string(100 + i) + ",5\r\n";
    }
    std::istringstream in(table);
    std::ostringstream out;
    ASSERT_EQ(converter::ConvertGridTable(in, out, kColumns), 12u);
    const QString cellFile = Write(QByteArray::fromStdString(out.str()));

    const QString conf = converter::DescriptionFilePath(cellFile);
    home_.CreateFile("dados/mapa.conf",
                     converter::GridDescriptionText({"3", "4", "-13.0", "-41.0", "0.5"}));
    const auto grid = viewer::ParseGridDescription(platform::ReadTextLines(conf));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->columns, kColumns);
    viewer::GridCellFiles files;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The centre of the cell: rows count down from the top edge.
            const double x = -41.0 + (column + 0.5) * 0.5;
            const double y = -13.0 + (kRows - row - 0.5) * 0.5;
            const auto cell = CellAt(*grid, {x, y});
            ASSERT_EQ(cell, (GridCell{row, column}));
            const QString expected = QString::number(100 + row * kColumns + column) + ".5";
            EXPECT_EQ(viewer::FindCellValue(cellFile, *cell), expected);
            // The index kept between presses answers the same.
            EXPECT_EQ(files.FindCellValue(cellFile, *cell, {grid->rows, grid->columns}), expected);
        }
    }
}

}  // namespace

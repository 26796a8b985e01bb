/*
 * Tests ConvertGridTable on in-memory streams: how each data line splits into identifier and
 * value, how cells are numbered row by row from the column count, how every kind of line end is
 * read, and that the block size used for reading never changes the output. Convert wraps the call
 * from string to string. Column counts below one and a write that fails must raise their errors;
 * FullDisk is a stream buffer that stops taking bytes after a set count.
 */
#include "grid_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using converter::ConvertGridTable;

std::string Convert(const std::string& table, std::int64_t columns,
                    std::size_t blockSize = converter::kDefaultBlockSize) {
    std::istringstream in(table);
    std::ostringstream out;
    ConvertGridTable(in, out, columns, blockSize);
    return out.str();
}

struct SplitCase {
    const char* name;
    std::string dataLine;
    std::string value;
};

class DataLineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DataLineSplitting, GivesTheValueText) {
    const SplitCase& c = GetParam();
    // A single data line always becomes cell 0,0, so only the value text differs between cases.
    EXPECT_EQ(Convert("FID;GRID_CODE\r\n" + c.dataLine + "\r\n", 1000), "0,0," + c.value + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataLineSplitting,
    ::testing::Values(SplitCase{"LeadingCharacterIdentifierAndDecimalComma", " 15;237,5", "237.5"},
                      SplitCase{"WithoutSemicolonTheFirstCharacterStays", "237,5", "237.5"},
                      SplitCase{"LaterCommasStayInTheFraction", "x1;2,3,4", "2.3,4"},
                      SplitCase{"WholeNumberWithoutCommaIsUnchanged", "237", "237"},
                      SplitCase{"WholeNumberAfterIdentifierIsUnchanged", " 15;237", "237"},
                      SplitCase{"OnlyTheFirstSemicolonEndsTheIdentifier", " 1;2;3,4", "2;3.4"},
                      SplitCase{"SemicolonAsLeadingCharacterIsDropped", ";237,5", "237.5"},
                      SplitCase{"NegativeValue", " 7;-12,75", "-12.75"},
                      SplitCase{"FractionKeptCharacterForCharacter", " 7;12,500 ", "12.500 "},
                      SplitCase{"EmptyFraction", " 7;12,", "12."},
                      SplitCase{"EmptyLineGivesAnEmptyValue", "", ""},
                      SplitCase{"Windows1252BytesPassThrough", " 7;\xe3\xe7,\xe9",
                                "\xe3\xe7.\xe9"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(GridConversion, NumbersCellsRowByRowAfterTheColumnCount) {
    const std::string table = "h\n 1;1,0\n 2;2,0\n 3;3,0\n 4;4,0\n 5;5,0\n 6;6,0\n 7;7,0\n";
    // Seven cells in 3 columns: the seventh starts row 2 at column 0.
    EXPECT_EQ(Convert(table, 3),
              "0,0,1.0\r\n0,1,2.0\r\n0,2,3.0\r\n"
              "1,0,4.0\r\n1,1,5.0\r\n1,2,6.0\r\n"
              "2,0,7.0\r\n");
}

TEST(GridConversion, OneColumnPutsEveryCellInARowOfItsOwn) {
    EXPECT_EQ(Convert("h\n 1;1,0\n 2;2,0\n 3;3,0\n", 1), "0,0,1.0\r\n1,0,2.0\r\n2,0,3.0\r\n");
}

TEST(GridConversion, ReturnsTheNumberOfCells) {
    std::istringstream in("h\r\n 1;1,0\r\n 2;2,0\r\n");
    std::ostringstream out;
    // The count is 2 even when the last row falls short of the five columns.
    EXPECT_EQ(ConvertGridTable(in, out, 5), 2u);
}

TEST(GridConversion, HeaderOnlyTablesGiveNoCells) {
    for (const std::string table :
         {"", "FID;GRID_CODE", "FID;GRID_CODE\r\n", "FID;GRID_CODE\n", "FID;GRID_CODE\r"}) {
        EXPECT_EQ(Convert(table, 3), "") << table;
    }
}

TEST(GridConversion, EveryKindOfLineEndGivesTheSameCells) {
    const std::string expected = "0,0,1.5\r\n0,1,2.5\r\n1,0,3.5\r\n";
    const std::vector<std::string> tables = {
        "h\r\n 1;1,5\r\n 2;2,5\r\n 3;3,5\r\n",  // CR LF
        "h\n 1;1,5\n 2;2,5\n 3;3,5\n",          // LF
        "h\r 1;1,5\r 2;2,5\r 3;3,5\r",          // CR
        "h\r\n 1;1,5\n 2;2,5\r 3;3,5\r\n",      // mixed
        "h\r\n 1;1,5\r\n 2;2,5\r\n 3;3,5",      // last line without a line end
    };
    for (const std::string& table : tables) {
        EXPECT_EQ(Convert(table, 2), expected) << table;
    }
}

TEST(GridConversion, BlankLinesInsideTheTableAreCells) {
    // LF CR is two line ends (an empty line between), unlike CR LF.
    EXPECT_EQ(Convert("h\n 1;1,5\n\r 2;2,5\n", 10), "0,0,1.5\r\n0,1,\r\n0,2,2.5\r\n");
}

// A table whose lines end in every way and have every length, so that with small blocks each
// line end (and each half of a CR LF) falls on a block boundary somewhere.
std::string MixedTable() {
    std::string table = "FID;GRID_CODE\r\n";
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 60; ++i) {
        // Fractions of 0 to 6 fives and three kinds of line end give lines of many lengths.
        table += ' ' + std::to_string(i) + ';' + std::to_string(i * 37) + ',' +
                 std::string(static_cast<std::size_t>(i % 7), '5');
        table += ends[i % 3];
    }
    // The last line has no line end, which makes 61 data lines in all, as checked below.
    return table + " 60;9,9";
}

TEST(GridConversion, BlockSizeNeverChangesTheResult) {
    const std::string table = MixedTable();
    const std::string expected = Convert(table, 7);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 61);
    // Every block size from 1 to 48 must give the output read with the default size.
    for (std::size_t blockSize = 1; blockSize <= 48; ++blockSize) {
        EXPECT_EQ(Convert(table, 7, blockSize), expected) << "block size " << blockSize;
    }
}

TEST(GridConversion, LinesLongerThanABlockConvertWhole) {
    const std::string fraction(5000, '7');
    // A 5000-character fraction read in 16-byte blocks must come out whole in one cell.
    EXPECT_EQ(Convert("h\r\n 1;3," + fraction + "\r\n 2;4,0\r\n", 9, 16),
              "0,0,3." + fraction + "\r\n0,1,4.0\r\n");
}

TEST(GridConversion, OutputLinesEndInCrLfWithoutStrayCr) {
    const std::string out = Convert("h\r\n 1;1,5\r\n 2;2,5\r\n", 3);
    EXPECT_EQ(out, "0,0,1.5\r\n0,1,2.5\r\n");
}

TEST(GridConversion, RefusesColumnCountsBelowOne) {
    for (const std::int64_t columns : {0, -1, -1000}) {
        std::istringstream in("h\n 1;1,5\n");
        std::ostringstream out;
        EXPECT_THROW(ConvertGridTable(in, out, columns), std::invalid_argument) << columns;
        // The refusal comes before anything is written.
        EXPECT_EQ(out.str(), "");
    }
}

// A sink that takes `capacity` bytes and then refuses, like a full disk.
class FullDisk : public std::streambuf {
  public:
    explicit FullDisk(std::size_t capacity) : capacity_(capacity) {}

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        // Once the capacity is used up it takes fewer than n bytes, which the stream takes for a
        // failed write.
        const auto taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(capacity_));
        capacity_ -= static_cast<std::size_t>(taken);
        return taken;
    }
    int_type overflow(int_type c) override {
        // Single characters go through the same count.
        return xsputn(nullptr, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::size_t capacity_;
};

TEST(GridConversion, AFailedWriteIsAnError) {
    std::string table = "h\n";
    for (int i = 0; i < 1000; ++i) {
        table += " 1;1,5\n";
    }
    std::istringstream in(table);
    FullDisk disk(100);
    std::ostream out(&disk);
    // A thousand cells of about ten output bytes each overrun the 100 bytes, read in 64-byte
    // blocks.
    EXPECT_THROW(ConvertGridTable(in, out, 10, 64), converter::GridConversionError);
}

}  // namespace

/*
 * These tests pin down the small text rules of the grid converter. DescriptionFilePath names the
 * description file that goes beside a cell file. GridDescriptionText turns five edit texts into
 * the description's bytes. ParseColumnCount decides which column-count texts are accepted. The two
 * parameterised suites give each case a name field, which the last argument of
 * INSTANTIATE_TEST_SUITE_P turns into the test's name.
 */
#include "grid_description.h"

#include <gtest/gtest.h>

#include <string>

#include "column_count.h"

namespace {

// The name becomes the gtest parameter name, so it must hold only letters, digits or underscores.
struct NamingCase {
    const char* name;
    QString cellFile;
    QString descriptionFile;
};

class DescriptionFileNaming : public ::testing::TestWithParam<NamingCase> {};

// Only the file-name part is cut, never the folder. For example "/d/mapa.2014.txt" loses
// everything from its first dot and gives "/d/mapa.conf". A name with no dot, such as "/d/mapa",
// just gets ".conf" appended.
TEST_P(DescriptionFileNaming, CutsTheFileNameAtItsFirstDot) {
    EXPECT_EQ(converter::DescriptionFilePath(GetParam().cellFile), GetParam().descriptionFile);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DescriptionFileNaming,
    ::testing::Values(NamingCase{"NativePath", "/d/mapa.txt", "/d/mapa.conf"},
                      NamingCase{"DotInFolderName", "/a.b/mapa.txt", "/a.b/mapa.conf"},
                      NamingCase{"SeveralDotsInFileName", "/d/mapa.2014.txt", "/d/mapa.conf"},
                      NamingCase{"NameWithoutDot", "/d/mapa", "/d/mapa.conf"},
                      NamingCase{"NameWithoutDotInDottedFolder", "/a.b/mapa", "/a.b/mapa.conf"},
                      NamingCase{"WindowsPath", "C:\\dados\\mapa.txt", "C:\\dados\\mapa.conf"},
                      NamingCase{"WindowsPathWithDotInFolder", "C:\\a.b\\mapa.txt",
                                 "C:\\a.b\\mapa.conf"},
                      NamingCase{"RelativeName", "mapa.txt", "mapa.conf"}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

TEST(GridDescriptionText, FiveEditTextsAsTypedEachEndedByCrLf) {
    const QByteArray text = converter::GridDescriptionText(
        {QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("-9.5"),
         QStringLiteral("-40.25 "), QStringLiteral("0,001")});
    EXPECT_EQ(text, QByteArray("120\r\n80\r\n-9.5\r\n-40.25 \r\n0,001\r\n"));
}

// Each empty edit still adds its own CR LF, so there is one line per edit.
TEST(GridDescriptionText, EmptyEditsStillGiveFiveLines) {
    EXPECT_EQ(converter::GridDescriptionText({{}, {}, {}, {}, {}}),
              QByteArray("\r\n\r\n\r\n\r\n\r\n"));
}

// Each accented letter comes out as one byte, as Windows-1252 encodes it, not as a UTF-8 pair.
TEST(GridDescriptionText, WrittenInWindows1252) {
    EXPECT_EQ(converter::GridDescriptionText({QStringLiteral("ção")}), QByteArray("\xe7\xe3o\r\n"));
}

struct ColumnCase {
    const char* name;
    QString text;
    // std::nullopt marks a text the parser must refuse.
    std::optional<std::int64_t> columns;
};

class ColumnCountParsing : public ::testing::TestWithParam<ColumnCase> {};

// "4000000000" is larger than a 32-bit int holds, so the result must be 64-bit. Blanks around the
// number are ignored. A sign, a decimal point or comma, or trailing letters make the text refused.
TEST_P(ColumnCountParsing, AcceptsOnlyWholeNumbersAboveZero) {
    EXPECT_EQ(converter::ParseColumnCount(GetParam().text), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColumnCountParsing,
    ::testing::Values(
        ColumnCase{"Plain", "3", 3}, ColumnCase{"BlanksAround", " 250 ", 250},
        ColumnCase{"Large", "4000000000", 4000000000LL}, ColumnCase{"Zero", "0", std::nullopt},
        ColumnCase{"Negative", "-3", std::nullopt}, ColumnCase{"Empty", "", std::nullopt},
        ColumnCase{"Blank", "  ", std::nullopt}, ColumnCase{"Decimal", "3.5", std::nullopt},
        ColumnCase{"DecimalComma", "3,5", std::nullopt}, ColumnCase{"Letters", "abc", std::nullopt},
        ColumnCase{"TrailingLetters", "12a", std::nullopt}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

}  // namespace

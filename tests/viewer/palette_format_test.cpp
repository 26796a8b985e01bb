// The text of palette files: what each kind of theme writes, and how leniently lines are read.
#include <gtest/gtest.h>

#include <QDir>

#include "mapcontrol/symbol.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "support/test_data.h"
#include "viewer/model/palette_file.h"

using mapcontrol::Bgr;
using palette::FormatPalette;
using palette::PaletteClass;
using palette::PaletteKind;
using palette::ParsePalette;

namespace {

// One row of the writing table: a single class formatted under field NM_BAIR as the given kind,
// and the class line expected after the header.
struct WriteCase {
    const char* name;
    PaletteKind kind;
    // Built as value, colour, style and size, in that order.
    PaletteClass cls;
    const char* line;  // nullptr: no class line
};

// Makes gtest print the case's name in failure output instead of its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteWriteTable : public ::testing::TestWithParam<WriteCase> {};

// The header must be the field and the number of classes passed. A kind without class lines writes
// the header alone.
TEST_P(PaletteWriteTable, WritesHeaderAndClassLine) {
    const WriteCase& c = GetParam();
    const QStringList lines = FormatPalette(QStringLiteral("NM_BAIR"), {c.cls}, c.kind);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("NM_BAIR,1"));
    if (c.line == nullptr) {
        EXPECT_EQ(lines.size(), 1);
    } else {
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(1), QString::fromUtf8(c.line));
    }
}

// Polygon styles above 7 are written as 0, while line style 4 is kept. Point style 5 is written as
// 0. Point size 0 becomes 6. Only point lines carry a size. Value text goes out unchanged, blanks
// and accents included. A rectangle gets no class line.
const WriteCase kWriteCases[] = {
    {"PolygonSolid", PaletteKind::Polygon, {"Centro", Bgr(10, 20, 30), 0, 1}, "Centro,10,20,30,0"},
    {"PolygonHatch7", PaletteKind::Polygon, {"a", Bgr(255, 255, 255), 7, 1}, "a,255,255,255,7"},
    {"PolygonStyle8AsSolid", PaletteKind::Polygon, {"a", Bgr(1, 2, 3), 8, 1}, "a,1,2,3,0"},
    {"PolygonStyle9AsSolid", PaletteKind::Polygon, {"a", Bgr(1, 2, 3), 9, 1}, "a,1,2,3,0"},
    {"PolygonStyle10AsSolid", PaletteKind::Polygon, {"a", Bgr(1, 2, 3), 10, 1}, "a,1,2,3,0"},
    {"LineKeepsStyle", PaletteKind::Line, {"rio", Bgr(0, 0, 255), 4, 3}, "rio,0,0,255,4"},
    {"PointWithSize", PaletteKind::Point, {"7", Bgr(0, 128, 0), 2, 9}, "7,0,128,0,2,9"},
    {"PointSize0As6", PaletteKind::Point, {"7", Bgr(0, 128, 0), 1, 0}, "7,0,128,0,1,6"},
    {"PointStyle5As0", PaletteKind::Point, {"7", Bgr(0, 128, 0), 5, 4}, "7,0,128,0,0,4"},
    {"AccentedValueAsIs",
     PaletteKind::Polygon,
     {"São Benedito", Bgr(2, 3, 4), 1, 1},
     "São Benedito,2,3,4,1"},
    {"BlanksKeptInValue", PaletteKind::Polygon, {" a b ", Bgr(2, 3, 4), 1, 1}, " a b ,2,3,4,1"},
    {"RectangleHeaderOnly", PaletteKind::Rectangle, {"x", Bgr(1, 2, 3), 1, 1}, nullptr},
};

// The lambda turns each case's name into the test name suffix, and gtest requires these names to
// be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PaletteWriteTable, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The header counts every class passed, even for rectangles, whose class lines are left out: three
// classes give "F,3" alone, and no classes give "F,0".
TEST(PaletteWrite, HeaderCountsEveryClassEvenForRectangles) {
    const std::vector<PaletteClass> classes{{"a", 0, 0, 0}, {"b", 0, 0, 0}, {"c", 0, 0, 0}};
    EXPECT_EQ(FormatPalette("F", classes, PaletteKind::Polygon),
              (QStringList{"F,3", "a,0,0,0,0", "b,0,0,0,0", "c,0,0,0,0"}));
    EXPECT_EQ(FormatPalette("F", classes, PaletteKind::Rectangle), QStringList{"F,3"});
    EXPECT_EQ(FormatPalette("F", {}, PaletteKind::Point), QStringList{"F,0"});
}

// Only a comma sets the flag; a blank inside a value does not.
TEST(PaletteWrite, CommaInValueIsDetected) {
    EXPECT_FALSE(palette::AnyValueHasComma({{"a", 0, 0, 0}, {"b c", 0, 0, 0}}));
    EXPECT_TRUE(palette::AnyValueHasComma({{"a", 0, 0, 0}, {"1,5", 0, 0, 0}}));
}

// One row of the reading table: a class line read after the header "CAMPO,1" as the given kind,
// and the entry it should become.
struct ReadCase {
    const char* name;
    PaletteKind kind;
    const char* line;
    // Built as value, red, green, blue, style text and size.
    palette::PaletteEntry expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PaletteReadTable, ReadsClassLine) {
    const ReadCase& c = GetParam();
    // The style comes back as text, not a number, so the extra fields of a polygon line survive in
    // it, as "2,8" shows.
    const palette::Palette p =
        ParsePalette({QStringLiteral("CAMPO,1"), QString::fromUtf8(c.line)}, c.kind);
    EXPECT_EQ(p.field, QStringLiteral("CAMPO"));
    ASSERT_EQ(p.entries.size(), 1u);
    const palette::PaletteEntry& e = p.entries.front();
    EXPECT_EQ(e.value, c.expected.value);
    EXPECT_EQ(e.red, c.expected.red);
    EXPECT_EQ(e.green, c.expected.green);
    EXPECT_EQ(e.blue, c.expected.blue);
    EXPECT_EQ(e.style, c.expected.style);
    EXPECT_EQ(e.size, c.expected.size);
}

// A polygon line with no style field reads style "0", but an empty trailing style field reads "".
// A point's fifth field is the style and its sixth the size. A missing point size is 6 and a
// missing line size is 1, but a colour-only line gets style "" and size 0. A rectangle reads red
// and green and leaves blue 0. Numbers use their leading digits: " 12x" gives 12 and "abc" gives
// 0. Negatives become 0, and colours are capped at 255.
const ReadCase kReadCases[] = {
    {"PolygonFull", PaletteKind::Polygon, "v,1,2,3,4", {"v", 1, 2, 3, "4", 0}},
    {"PolygonWithoutStyleIsSolid", PaletteKind::Polygon, "v,1,2,3", {"v", 1, 2, 3, "0", 0}},
    {"PolygonExtraFieldsStayInStyle",
     PaletteKind::Polygon,
     "v,1,2,3,2,8",
     {"v", 1, 2, 3, "2,8", 0}},
    {"PointFull", PaletteKind::Point, "v,1,2,3,2,8", {"v", 1, 2, 3, "2", 8}},
    {"PointWithoutSizeIs6", PaletteKind::Point, "v,1,2,3,2", {"v", 1, 2, 3, "2", 6}},
    {"PointOnlyColourHasNoStyleSize0", PaletteKind::Point, "v,1,2,3", {"v", 1, 2, 3, "", 0}},
    {"LineWithoutSizeIs1", PaletteKind::Line, "v,1,2,3,4", {"v", 1, 2, 3, "4", 1}},
    {"LineWithSize", PaletteKind::Line, "v,1,2,3,4,5", {"v", 1, 2, 3, "4", 5}},
    {"LineOnlyColour", PaletteKind::Line, "v,1,2,3", {"v", 1, 2, 3, "", 0}},
    {"RectangleIgnoresBlue", PaletteKind::Rectangle, "v,1,2,3,4", {"v", 1, 2, 0, "", 0}},
    {"LeadingBlanksAndTrailingJunk",
     PaletteKind::Point,
     "v, 12x,  7,abc,1, 9 px",
     {"v", 12, 7, 0, "1", 9}},
    {"EmptyFieldsAreZero", PaletteKind::Polygon, "v,,,", {"v", 0, 0, 0, "0", 0}},
    {"EmptyStyleField", PaletteKind::Polygon, "v,1,2,3,", {"v", 1, 2, 3, "", 0}},
    {"MissingFieldsAreZero", PaletteKind::Polygon, "v,5", {"v", 5, 0, 0, "0", 0}},
    {"NegativeIsZero", PaletteKind::Polygon, "v,-5,2,3", {"v", 0, 2, 3, "0", 0}},
    {"ColourClampedTo255",
     PaletteKind::Polygon,
     "v,300,99999999999,255",
     {"v", 255, 255, 255, "0", 0}},
    {"EmptyValue", PaletteKind::Polygon, ",1,2,3,1", {"", 1, 2, 3, "1", 0}},
    {"AccentedValue",
     PaletteKind::Polygon,
     "Caixa D'Água,9,8,7,1",
     {"Caixa D'Água", 9, 8, 7, "1", 0}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PaletteReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leading spaces are skipped but a tab is not. Digits are read up to the first non-digit, and a
// sign or letter first gives 0. Large numbers are capped at 2147483647, the largest int. For
// example, "1.9" gives 1.
TEST(PaletteRead, LeadingIntegerTable) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"0", 0},
        {" 12x", 12},
        {"   7", 7},
        {"x12", 0},
        {"-3", 0},
        {"1.9", 1},
        {"+4", 0},
        {"\t5", 0},
        {"255", 255},
        {"99999999999999", 2147483647},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(palette::LeadingInteger(QString::fromUtf8(text)), value) << text;
    }
}

// A huge declared count does not make the reader invent entries: only the two lines present become
// entries.
TEST(PaletteRead, ClassCountBoundedByLinesPresent) {
    const palette::Palette p =
        ParsePalette({"F,100000000", "a,1,2,3,1", "b,4,5,6,2"}, PaletteKind::Polygon);
    EXPECT_EQ(p.entries.size(), 2u);
}

// With a count of 1, ParsePalette takes only the first class line and drops the rest without a
// word. ReadPalette, further on, reads lines past the count.
TEST(PaletteRead, LinesBeyondClassCountAreIgnored) {
    const palette::Palette p =
        ParsePalette({"F,1", "a,1,2,3,1", "b,4,5,6,2"}, PaletteKind::Polygon);
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries.front().value, "a");
}

// No lines give no entries, while a rectangle header alone still yields its field.
TEST(PaletteRead, EmptyAndHeaderOnlyFiles) {
    EXPECT_TRUE(ParsePalette({}, PaletteKind::Polygon).entries.empty());
    const palette::Palette rectangle = ParsePalette({"F,3"}, PaletteKind::Rectangle);
    EXPECT_EQ(rectangle.field, "F");
    EXPECT_TRUE(rectangle.entries.empty());
}

// Styles 0 to 10 go through text and back. Colours return exactly, while styles above 7 return as
// "0". For example, "classe 9" with Bgr(180, 246, 9) comes back with style "0".
TEST(PaletteRoundTrip, PolygonStylesAndColoursSurviveText) {
    std::vector<PaletteClass> classes;
    for (int style = 0; style <= 10; ++style) {
        classes.push_back({QStringLiteral("classe %1").arg(style),
                           Bgr(style * 20, 255 - style, style), style, 1});
    }
    const palette::Palette back =
        ParsePalette(FormatPalette("F", classes, PaletteKind::Polygon), PaletteKind::Polygon);
    ASSERT_EQ(back.entries.size(), classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        const int style = static_cast<int>(i);
        EXPECT_EQ(back.entries[i].value, classes[i].value);
        EXPECT_EQ(back.entries[i].red, style * 20);
        EXPECT_EQ(back.entries[i].green, 255 - style);
        EXPECT_EQ(back.entries[i].blue, style);
        EXPECT_EQ(back.entries[i].style, QString::number(style <= 7 ? style : 0));
    }
}

// Pins the kind for each of these five shape-type numbers; 21 and 25 both give Point.
TEST(PaletteKindOf, ShapeTypes) {
    EXPECT_EQ(palette::PaletteKindOfShapeType(21), PaletteKind::Point);
    EXPECT_EQ(palette::PaletteKindOfShapeType(22), PaletteKind::Line);
    EXPECT_EQ(palette::PaletteKindOfShapeType(23), PaletteKind::Polygon);
    EXPECT_EQ(palette::PaletteKindOfShapeType(24), PaletteKind::Rectangle);
    EXPECT_EQ(palette::PaletteKindOfShapeType(25), PaletteKind::Point);
}

// The write path keeps a lower-case .cor extension and the read path an upper-case .COR. Both cut
// the file name at its first dot, so "geo.v2.shp" gives "geo.COR", while dots in folder names such
// as "dados.2014" are kept.
TEST(PalettePaths, CutAtFirstDotOfFileName) {
    EXPECT_EQ(palette::PaletteWritePath("C:\\dados\\geo.shp"), "C:\\dados\\geo.cor");
    EXPECT_EQ(palette::PaletteReadPath("C:\\dados\\geo.shp"), "C:\\dados\\geo.COR");
    EXPECT_EQ(palette::PaletteReadPath("C:\\dados.2014\\geo.v2.shp"), "C:\\dados.2014\\geo.COR");
}

}  // namespace

namespace {

// Palettes as the loaders read them: which lines are left out for colours that are no colours,
// and which are read past the count of line 1.
struct ProblemCase {
    const char* name;
    PaletteKind kind;
    QStringList lines;
    // Numbers of lines left out because a colour or size is not wholly a number in range.
    std::vector<int> unreadable;
    std::vector<int> pastCount;
    QStringList values;  // of the classes read, in order
    bool countReadable = true;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteProblemTable : public ::testing::TestWithParam<ProblemCase> {};

// ReadPalette returns the palette together with its problem lists. HasProblems must be true
// exactly when either list is non-empty or the count could not be read.
TEST_P(PaletteProblemTable, ReadsTheGoodLinesAndNamesTheOthers) {
    const ProblemCase& c = GetParam();
    const palette::PaletteReading reading = palette::ReadPalette(c.lines, c.kind);
    EXPECT_EQ(reading.unreadableLines, c.unreadable);
    EXPECT_EQ(reading.linesPastCount, c.pastCount);
    EXPECT_EQ(reading.countReadable, c.countReadable);
    QStringList values;
    for (const palette::PaletteEntry& entry : reading.palette.entries) {
        values << entry.value;
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(reading.HasProblems(),
              !c.unreadable.empty() || !c.pastCount.empty() || !c.countReadable);
}

// Reading here is stricter than ParsePalette. After blanks are trimmed, a colour must be wholly a
// number from 0 to 255, so " 12x", "-5", "300" and a missing colour field all leave their line
// out. A point size such as "9 px" does too. A blank line within the count is unreadable, while
// blank lines past the count are ignored without being listed. Lines past the count that read well
// are kept and listed. Fewer lines than declared is no problem.
const ProblemCase kProblemCases[] = {
    {"AsTheProgramWritesIt",
     PaletteKind::Polygon,
     {"F,2", "a,1,2,3,0", "b,4,5,6,7"},
     {},
     {},
     {"a", "b"}},
    {"JunkColoursAreLeftOut",
     PaletteKind::Polygon,
     {"SID74,2", "1.000000000000000,abc,xyz,,0", "2.000000000000000,1,2,3,0"},
     {2},
     {},
     {"2.000000000000000"}},
    {"MissingColourFields", PaletteKind::Polygon, {"F,2", "a,5", "b,1,2,3"}, {2}, {}, {"b"}},
    {"ColourAbove255", PaletteKind::Line, {"F,1", "a,300,0,0,1"}, {2}, {}, {}},
    {"NegativeColour", PaletteKind::Polygon, {"F,1", "a,-5,2,3"}, {2}, {}, {}},
    {"ColourWithTrailingJunk", PaletteKind::Point, {"F,1", "a, 12x,7,0,1,6"}, {2}, {}, {}},
    {"PointSizeThatIsNoNumber", PaletteKind::Point, {"F,1", "a,1,2,3,1,9 px"}, {2}, {}, {}},
    {"PointColourOnly", PaletteKind::Point, {"F,1", "a,1,2,3"}, {}, {}, {"a"}},
    {"BlanksAroundNumbers", PaletteKind::Polygon, {"F,1", "a, 1 ,2,3 ,0"}, {}, {}, {"a"}},
    {"BlankLineInsideTheCount", PaletteKind::Polygon, {"F,2", "", "b,1,2,3"}, {2}, {}, {"b"}},
    {"LinesPastTheCountAreReadToo",
     PaletteKind::Polygon,
     {"F,1", "a,1,2,3,0", "b,4,5,6,1", "", "c,junk", "d,7,8,9,2", ""},
     {5},
     {3, 6},
     {"a", "b", "d"}},
    {"CountThatIsNoNumber", PaletteKind::Polygon, {"F,abc", "a,1,2,3"}, {}, {2}, {"a"}, false},
    {"RectangleHeaderOnly", PaletteKind::Rectangle, {"F,3"}, {}, {}, {}},
    {"FewerLinesThanDeclared", PaletteKind::Point, {"F,3", "a,1,2,3,0,6"}, {}, {}, {"a"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, PaletteProblemTable, ::testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every palette written by the program on Windows (the fixtures) and by the set-up (the sample
// palettes) reads as before, whatever the kind of theme, and without a word.
TEST(PaletteProblems, PalettesWrittenByTheProgramHaveNone) {
    // Collects every .cor in the fixture palettes and the samples, and fails when none is found so
    // that the test cannot pass on nothing.
    QStringList files;
    for (const QString& folder :
         {support::FixturesFolder() + "/palettes", support::SamplesFolder()}) {
        for (const QString& name : QDir(folder).entryList({"*.cor"}, QDir::Files)) {
            files << folder + "/" + name;
        }
    }
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        // Lines are read through the platform's text reader with the Windows form of the path, as
        // the loaders get them.
        const QStringList lines = platform::ReadTextLines(platform::ToWindowsPath(file));
        // For each of these three kinds, the strict reader must report nothing and agree with
        // ParsePalette on value, red, style and size for every entry.
        for (PaletteKind kind : {PaletteKind::Point, PaletteKind::Line, PaletteKind::Polygon}) {
            const palette::PaletteReading reading = palette::ReadPalette(lines, kind);
            EXPECT_FALSE(reading.HasProblems()) << file.toStdString();
            const palette::Palette asBefore = ParsePalette(lines, kind);
            ASSERT_EQ(reading.palette.entries.size(), asBefore.entries.size());
            for (size_t i = 0; i < asBefore.entries.size(); ++i) {
                EXPECT_EQ(reading.palette.entries[i].value, asBefore.entries[i].value);
                EXPECT_EQ(reading.palette.entries[i].red, asBefore.entries[i].red);
                EXPECT_EQ(reading.palette.entries[i].style, asBefore.entries[i].style);
                EXPECT_EQ(reading.palette.entries[i].size, asBefore.entries[i].size);
            }
        }
    }
}

// The message opens with the file name, then lists the unreadable lines joined with "e", then
// states the declared count and the lines past it. With twelve unreadable lines, the first ten are
// listed and "e outras 2" counts the rest. A reading with no problems gives an empty message.
TEST(PaletteProblems, MessageNamesTheFileAndTheLines) {
    palette::PaletteReading reading;
    reading.declaredCount = 4;
    reading.unreadableLines = {2, 5};
    reading.linesPastCount = {9};
    const QString message = palette::PaletteProblemsMessage("C:\\amostra\\nc.cor", reading);
    EXPECT_TRUE(message.startsWith("Problemas na paleta de cores C:\\amostra\\nc.cor:"))
        << message.toStdString();
    EXPECT_TRUE(message.contains("As linhas 2 e 5 foram ignoradas")) << message.toStdString();
    EXPECT_TRUE(message.contains("A linha 1 declara 4 classes, mas a linha 9 também"))
        << message.toStdString();

    reading.unreadableLines = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    reading.linesPastCount.clear();
    EXPECT_TRUE(palette::PaletteProblemsMessage("C:\\p.cor", reading)
                    .contains("As linhas 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 e outras 2 foram"));
    EXPECT_TRUE(palette::PaletteProblemsMessage("C:\\p.cor", palette::PaletteReading{}).isEmpty());
}

}  // namespace

// The text of palette files: what each kind of theme writes, and how leniently lines are read.
#include <gtest/gtest.h>

#include "mapcontrol/symbol.h"
#include "viewer/model/palette_file.h"

using mapcontrol::Bgr;
using palette::FormatPalette;
using palette::PaletteClass;
using palette::PaletteKind;
using palette::ParsePalette;

namespace {

struct WriteCase {
    const char* name;
    PaletteKind kind;
    PaletteClass cls;
    const char* line;  // nullptr: no class line
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteWriteTable : public ::testing::TestWithParam<WriteCase> {};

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

INSTANTIATE_TEST_SUITE_P(Kinds, PaletteWriteTable, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteWrite, HeaderCountsEveryClassEvenForRectangles) {
    const std::vector<PaletteClass> classes{{"a", 0, 0, 0}, {"b", 0, 0, 0}, {"c", 0, 0, 0}};
    EXPECT_EQ(FormatPalette("F", classes, PaletteKind::Polygon),
              (QStringList{"F,3", "a,0,0,0,0", "b,0,0,0,0", "c,0,0,0,0"}));
    EXPECT_EQ(FormatPalette("F", classes, PaletteKind::Rectangle), QStringList{"F,3"});
    EXPECT_EQ(FormatPalette("F", {}, PaletteKind::Point), QStringList{"F,0"});
}

TEST(PaletteWrite, CommaInValueIsDetected) {
    EXPECT_FALSE(palette::AnyValueHasComma({{"a", 0, 0, 0}, {"b c", 0, 0, 0}}));
    EXPECT_TRUE(palette::AnyValueHasComma({{"a", 0, 0, 0}, {"1,5", 0, 0, 0}}));
}

struct ReadCase {
    const char* name;
    PaletteKind kind;
    const char* line;
    palette::PaletteEntry expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PaletteReadTable, ReadsClassLine) {
    const ReadCase& c = GetParam();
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

TEST(PaletteRead, ClassCountBoundedByLinesPresent) {
    const palette::Palette p =
        ParsePalette({"F,100000000", "a,1,2,3,1", "b,4,5,6,2"}, PaletteKind::Polygon);
    EXPECT_EQ(p.entries.size(), 2u);
}

TEST(PaletteRead, LinesBeyondClassCountAreIgnored) {
    const palette::Palette p =
        ParsePalette({"F,1", "a,1,2,3,1", "b,4,5,6,2"}, PaletteKind::Polygon);
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries.front().value, "a");
}

TEST(PaletteRead, EmptyAndHeaderOnlyFiles) {
    EXPECT_TRUE(ParsePalette({}, PaletteKind::Polygon).entries.empty());
    const palette::Palette rectangle = ParsePalette({"F,3"}, PaletteKind::Rectangle);
    EXPECT_EQ(rectangle.field, "F");
    EXPECT_TRUE(rectangle.entries.empty());
}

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

TEST(PaletteKindOf, ShapeTypes) {
    EXPECT_EQ(palette::PaletteKindOfShapeType(21), PaletteKind::Point);
    EXPECT_EQ(palette::PaletteKindOfShapeType(22), PaletteKind::Line);
    EXPECT_EQ(palette::PaletteKindOfShapeType(23), PaletteKind::Polygon);
    EXPECT_EQ(palette::PaletteKindOfShapeType(24), PaletteKind::Rectangle);
    EXPECT_EQ(palette::PaletteKindOfShapeType(25), PaletteKind::Point);
}

TEST(PalettePaths, CutAtFirstDotOfFileName) {
    EXPECT_EQ(palette::PaletteWritePath("C:\\dados\\geo.shp"), "C:\\dados\\geo.cor");
    EXPECT_EQ(palette::PaletteReadPath("C:\\dados\\geo.shp"), "C:\\dados\\geo.COR");
    EXPECT_EQ(palette::PaletteReadPath("C:\\dados.2014\\geo.v2.shp"), "C:\\dados.2014\\geo.COR");
}

}  // namespace

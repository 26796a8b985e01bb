// The legend's texts and order: headings, class texts and the blank entries between sections.
#include <gtest/gtest.h>

#include "viewer/model/legend_entries.h"

using legend::EntryKind;
using legend::LegendEntry;
using legend::RendererClasses;
using legend::ThemeRow;

namespace {

// The shapefile path in both exact-case forms counts as a shapefile item, while the picture path
// does not and gives no section; the display text is padded with blanks that the value-map heading
// trims away.
const QString kGeo = QStringLiteral("C:\\dados\\geo.shp");
const QString kGeoDisplay = QStringLiteral("geo.shp                          ");
const QString kImage = QStringLiteral("C:\\dados\\mapa.tif");

// Gives the value at index i the colour i + 1 and the style i, so "Granito" at index 1 expects the
// swatch {23, false, 2, 1}.
RendererClasses ValueClasses(std::vector<QString> values) {
    RendererClasses c;
    c.shapeType = 23;
    c.field = QStringLiteral("NOME");
    for (size_t i = 0; i < values.size(); ++i) {
        c.colors.push_back(static_cast<quint32>(i + 1));
        c.styles.push_back(static_cast<int>(i));
    }
    c.values = std::move(values);
    return c;
}

// Makes breaks.size() + 1 classes, because n breaks bound n + 1 ranges. Class i gets colour 100 +
// i, so the third class of two breaks has colour 102.
RendererClasses BreakClasses(std::vector<double> breaks) {
    RendererClasses c;
    c.shapeType = 21;
    c.field = QStringLiteral("AREA");
    for (size_t i = 0; i <= breaks.size(); ++i) {
        c.colors.push_back(static_cast<quint32>(100 + i));
        c.styles.push_back(0);
    }
    c.breaks = std::move(breaks);
    return c;
}

// Runs the legend over the rows as the window does, every shapefile theme with `classes`.
std::vector<LegendEntry> Legend(const std::vector<ThemeRow>& rows, const RendererClasses& classes) {
    // The first checked position is found once over all rows and handed to every section, together
    // with the row's own index. The blank entry between sections comes from these two values.
    std::vector<LegendEntry> all;
    const int first = legend::FirstCheckedPosition(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto section = legend::SectionEntries(rows[i], static_cast<int>(i), first, classes);
        all.insert(all.end(), section.begin(), section.end());
    }
    return all;
}

// Turns the entries into their kinds alone, so a whole sequence such as {B, H, C} can be compared
// in one expectation.
std::vector<EntryKind> Kinds(const std::vector<LegendEntry>& entries) {
    std::vector<EntryKind> kinds;
    for (const auto& e : entries) {
        kinds.push_back(e.kind);
    }
    return kinds;
}

// Short names keep each row of the blank-entry table on one line.
constexpr EntryKind B = EntryKind::Blank;
constexpr EntryKind H = EntryKind::Heading;
constexpr EntryKind C = EntryKind::Class;

TEST(LegendTexts, FixedNumberIsTenWideWithFourDecimals) {
    EXPECT_EQ(legend::FixedNumber(1.5), "    1.5000");
    EXPECT_EQ(legend::FixedNumber(10), "   10.0000");
    EXPECT_EQ(legend::FixedNumber(-2.25), "   -2.2500");
    EXPECT_EQ(legend::FixedNumber(123456.78901), "123456.7890");
    EXPECT_EQ(legend::FixedNumber(12345678.5), "12345678.5000");
}

// The first text is below the first break, the middle ones run between neighbouring breaks, and
// the last is above the last break. An empty list still yields one text.
TEST(LegendTexts, ClassBreakTexts) {
    EXPECT_EQ(legend::ClassBreakTexts({1.5, 10.0}),
              (std::vector<QString>{"<    1.5000", "    1.5000-   10.0000", ">   10.0000"}));
    EXPECT_EQ(legend::ClassBreakTexts({3.0}), (std::vector<QString>{"<    3.0000", ">    3.0000"}));
    EXPECT_EQ(legend::ClassBreakTexts({1, 2, 3}).size(), 4u);
    EXPECT_EQ(legend::ClassBreakTexts({}).size(), 1u);
}

// The display text is trimmed at both ends but keeps its inner double blank. It is followed by 72
// blanks, a comma and the field.
TEST(LegendTexts, ValueMapHeadings) {
    const QString blanks(72, ' ');
    EXPECT_EQ(legend::ValueMapHeading(kGeoDisplay, "NOME"), " ***geo.shp***" + blanks + ",NOME");
    EXPECT_EQ(legend::ValueMapHeading("  Geologia de  Olinda   ", "X"),
              " ***Geologia de  Olinda***" + blanks + ",X");
    // A project line without a label has no display text.
    EXPECT_EQ(legend::ValueMapHeading(QString(), "NOME"), " ******" + blanks + ",NOME");
}

// The base name stops at the first dot of the file name only, so the dot in the folder "dados.v2"
// does not shorten "mapa.geo.shp", which gives "mapa".
TEST(LegendTexts, ClassBreaksHeadingIsBaseName) {
    EXPECT_EQ(legend::ClassBreaksHeading(kGeo), "geo");
    EXPECT_EQ(legend::ClassBreaksHeading("C:\\dados.v2\\mapa.geo.shp"), "mapa");
    EXPECT_EQ(legend::ClassBreaksHeading("C:\\dados\\semponto"), "semponto");
}

// Only all-lower or all-upper ".shp" is accepted, so a mixed-case "Shp" is refused.
TEST(LegendTexts, ShapefileItemsOnlyByExactExtensionForms) {
    EXPECT_TRUE(legend::IsShapefileItem(kGeo));
    EXPECT_TRUE(legend::IsShapefileItem("C:\\A\\GEO.SHP"));
    EXPECT_FALSE(legend::IsShapefileItem("C:\\A\\geo.Shp"));
    EXPECT_FALSE(legend::IsShapefileItem(kImage));
}

TEST(LegendSections, ValueMapSectionListsEveryValueWithItsSymbol) {
    const auto entries = Legend({{kGeo, true, 0}}, ValueClasses({"Arenito", "Granito"}));
    ASSERT_EQ(Kinds(entries), (std::vector<EntryKind>{H, C, C}));
    EXPECT_EQ(entries[1].text, "Arenito");
    EXPECT_EQ(entries[2].text, "Granito");
    EXPECT_EQ(entries[2].swatch, (legend::Swatch{23, false, 2, 1}));
}

TEST(LegendSections, ClassBreaksSectionLabelsFromItsOwnBreaks) {
    const auto entries = Legend({{kGeo, true, 1}}, BreakClasses({1.5, 10.0}));
    ASSERT_EQ(Kinds(entries), (std::vector<EntryKind>{H, C, C, C}));
    EXPECT_EQ(entries[0].text, "geo");
    EXPECT_EQ(entries[1].text, "<    1.5000");
    EXPECT_EQ(entries[2].text, "    1.5000-   10.0000");
    EXPECT_EQ(entries[3].text, ">   10.0000");
    EXPECT_EQ(entries[3].swatch, (legend::Swatch{21, true, 102, 0}));
}

TEST(LegendSections, ValueMapHeadingNamesTheThemesDisplayText) {
    const auto entries = Legend({{kGeo, true, 0, kGeoDisplay}}, ValueClasses({"Arenito"}));
    ASSERT_EQ(Kinds(entries), (std::vector<EntryKind>{H, C}));
    EXPECT_EQ(entries[0].text, " ***geo.shp***" + QString(72, ' ') + ",NOME");
}

TEST(LegendSections, ValueMapWithoutValuesGivesHeadingOnly) {
    EXPECT_EQ(Kinds(Legend({{kGeo, true, 0}}, ValueClasses({}))), (std::vector<EntryKind>{H}));
}

// Each case holds the theme rows and the kinds expected from them. A third row field of 1 marks a
// statistical theme, which draws its classes from the breaks.
struct BlankCase {
    const char* name;
    std::vector<ThemeRow> rows;
    std::vector<EntryKind> kinds;
};

// Lets googletest print a failing case by its name rather than by its raw bytes.
void PrintTo(const BlankCase& c, std::ostream* os) {
    *os << c.name;
}

class LegendBlankEntries : public ::testing::TestWithParam<BlankCase> {};

TEST_P(LegendBlankEntries, Table) {
    const BlankCase& c = GetParam();
    // One value class for value-map themes, one break (two classes) for statistical ones.
    RendererClasses classes = ValueClasses({"a"});
    classes.breaks = {5.0};
    classes.colors = {1, 2};
    classes.styles = {0, 0};
    EXPECT_EQ(Kinds(Legend(c.rows, classes)), c.kinds);
}

// Unchecked rows and pictures give no entries. A checked picture above a shapefile section puts a
// blank before that section. An unchecked theme above puts a blank before a statistical section
// but not before a value-map section.
const BlankCase kBlankCases[] = {
    {"NothingChecked", {{kGeo, false, 0}, {kGeo, false, 1}}, {}},
    {"OnlyImageChecked", {{kImage, true, 0}}, {}},
    {"SingleValueMap", {{kGeo, true, 0}}, {H, C}},
    {"ImageFirstThenValueMap", {{kImage, true, 0}, {kGeo, true, 0}}, {B, H, C}},
    {"UncheckedImageFirstThenValueMap", {{kImage, false, 0}, {kGeo, true, 0}}, {H, C}},
    {"TwoValueMaps", {{kGeo, true, 0}, {kGeo, true, 0}}, {H, C, B, H, C}},
    {"ValueMapBelowUncheckedTheme", {{kGeo, false, 0}, {kGeo, true, 0}}, {H, C}},
    {"StatisticalAtTop", {{kGeo, true, 1}}, {H, C, C}},
    {"StatisticalBelowUncheckedTheme", {{kGeo, false, 0}, {kGeo, true, 1}}, {B, H, C, C}},
    {"StatisticalThenValueMap", {{kGeo, true, 1}, {kGeo, true, 0}}, {H, C, C, B, H, C}},
    {"ValueMapThenStatistical", {{kGeo, true, 0}, {kGeo, true, 1}}, {H, C, B, H, C, C}},
    {"UncheckedStatisticalGivesNothing", {{kGeo, true, 0}, {kGeo, false, 1}}, {H, C}},
};

// Each case is named by its own name field, so a failure is reported as, for example,
// Rows/LegendBlankEntries.Table/TwoValueMaps.
INSTANTIATE_TEST_SUITE_P(Rows, LegendBlankEntries, ::testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checked picture first makes the blank entry lead the legend, so entries[0] is that blank,
// and its text is two spaces.
TEST(LegendSections, BlankEntryTextIsTwoBlanks) {
    const auto entries = Legend({{kImage, true, 0}, {kGeo, true, 0}}, ValueClasses({"a"}));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].text, "  ");
}

}  // namespace

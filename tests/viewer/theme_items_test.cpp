/*
 * Checks the text helpers behind the theme list, with no model or window involved. A theme entry
 * becomes item text (file name, 26 blanks, comma, path), and that text is read back by splitting
 * at the first comma. The file name's extension decides a theme's kind and whether it is raster. A
 * new path is a duplicate when its base name matches a listed one. Layer keys and typed labels are
 * formed from paths and answers, and a pipe-separated filter is rewritten for the Qt file dialog.
 * Table-driven cases print only their names, so a failure shows which case broke.
 */
#include <gtest/gtest.h>

#include <array>

#include "viewer/model/theme_items.h"

namespace {

// The run of blanks that a new entry puts between file name and comma, built once so every
// expected string uses the same width.
const QString kBlanks26 = QString(26, QLatin1Char(' '));

TEST(ThemeItemTest, FileNameTwentySixBlanksCommaAndPath) {
    // A new entry's text is the bare file name, 26 blanks, a comma and the full path, e.g.
    // "nc.shp" + 26 blanks + ",C:\amostra\nc.shp".
    EXPECT_EQ(ThemeItemText(NewThemeEntry(QStringLiteral("C:\\amostra\\nc.shp"))),
              QStringLiteral("nc.shp") + kBlanks26 + QStringLiteral(",C:\\amostra\\nc.shp"));
    // The display part is taken from the file name only, so the comma in the folder name appears
    // only after the separating comma.
    const ThemeEntry commaInFolder = NewThemeEntry(QStringLiteral("D:\\mapas,2024\\São Paulo.tif"));
    EXPECT_EQ(ThemeItemText(commaInFolder), QStringLiteral("São Paulo.tif") + kBlanks26 +
                                                QStringLiteral(",D:\\mapas,2024\\São Paulo.tif"));
    // The path is a field: a comma in a folder name never moves it into the display text.
    EXPECT_EQ(commaInFolder.path, QStringLiteral("D:\\mapas,2024\\São Paulo.tif"));
    // A freshly made entry starts with its check mark on.
    EXPECT_TRUE(commaInFolder.checked);
}

// One parse case: the item text, the path it must yield, and the display text it must yield, where
// empty stands for no display text at all.
struct PathCase {
    const char* name;
    QString item;
    QString path;
    QString display;
};

// Test names in the output instead of raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemePathOfItemTest : public testing::TestWithParam<PathCase> {};

TEST_P(ThemePathOfItemTest, PathAfterFirstComma) {
    const ThemeEntry entry = ThemeEntryOfItem(GetParam().item);
    EXPECT_EQ(entry.path, GetParam().path);
    // value_or turns a missing display text into an empty string, so the NoComma and Empty cases
    // can expect "".
    EXPECT_EQ(entry.displayText.value_or(QString()), GetParam().display);
    // The item text made again from the entry is the one it came from.
    EXPECT_EQ(ThemeItemText(entry), GetParam().item);
}

// Only the first comma splits, so "C:\a,b\x.shp" stays whole; text with no comma is all path and
// has no display text, and an empty item gives an empty path. Each case must also rebuild to
// exactly its own item text.
INSTANTIATE_TEST_SUITE_P(
    Items, ThemePathOfItemTest,
    testing::Values(PathCase{"NoComma", "C:\\a\\geo.shp", "C:\\a\\geo.shp", ""},
                    PathCase{"AddedTheme", "geo.shp" + QString(26, ' ') + ",C:\\a\\geo.shp",
                             "C:\\a\\geo.shp", "geo.shp" + QString(26, ' ')},
                    PathCase{"Label", QString("Geologia").leftJustified(40) + ",E:\\b\\geo.shp",
                             "E:\\b\\geo.shp", QString("Geologia").leftJustified(40)},
                    PathCase{"CommaInsidePath", "x.shp" + QString(26, ' ') + ",C:\\a,b\\x.shp",
                             "C:\\a,b\\x.shp", "x.shp" + QString(26, ' ')},
                    PathCase{"Empty", "", "", ""}),
    [](const auto& info) { return info.param.name; });

// One extension case: a path, the kind it must get and whether it must count as raster.
struct KindCase {
    const char* name;
    QString path;
    ThemeKind kind;
    bool raster;
};

// Test names in the output instead of raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeKindTest : public testing::TestWithParam<KindCase> {};

// Both helpers are checked on the same path, since a kind of Image does not by itself decide the
// raster answer.
TEST_P(ThemeKindTest, ExtensionOfTheFileNameDecides) {
    EXPECT_EQ(ThemeKindOf(GetParam().path), GetParam().kind);
    EXPECT_EQ(IsRasterFileName(GetParam().path), GetParam().raster);
}

// Extensions match only in all lower or all upper case, so ".Shp" is refused. tif, bmp and sid are
// raster images, while jpg is an image but not raster, and tiff and dib are unknown. Only the last
// dot of the file name counts, so dotted folders never decide the kind. Item text that carries a
// display text is classified by its trailing path.
INSTANTIATE_TEST_SUITE_P(
    Paths, ThemeKindTest,
    testing::Values(
        KindCase{"shp", "C:\\a\\geo.shp", ThemeKind::Shapefile, false},
        KindCase{"SHP", "C:\\a\\GEO.SHP", ThemeKind::Shapefile, false},
        KindCase{"MixedCaseShpRefused", "C:\\a\\geo.Shp", ThemeKind::Unknown, false},
        KindCase{"tif", "C:\\a\\img.tif", ThemeKind::Image, true},
        KindCase{"TIF", "C:\\a\\IMG.TIF", ThemeKind::Image, true},
        KindCase{"tiffRefused", "C:\\a\\img.tiff", ThemeKind::Unknown, false},
        KindCase{"bmp", "C:\\a\\img.bmp", ThemeKind::Image, true},
        KindCase{"BMP", "C:\\a\\img.BMP", ThemeKind::Image, true},
        KindCase{"dibRefused", "C:\\a\\img.dib", ThemeKind::Unknown, false},
        KindCase{"sid", "C:\\a\\img.sid", ThemeKind::Image, true},
        KindCase{"SID", "C:\\a\\img.SID", ThemeKind::Image, true},
        KindCase{"jpgIsImageNotRaster", "C:\\a\\foto.jpg", ThemeKind::Image, false},
        KindCase{"JPG", "C:\\a\\foto.JPG", ThemeKind::Image, false},
        KindCase{"DottedFolderShapefile", "C:\\dados.v2\\geo.shp", ThemeKind::Shapefile, false},
        KindCase{"FolderNamedLikeRaster", "C:\\fotos.tif\\geo.shp", ThemeKind::Shapefile, false},
        KindCase{"TwoDotsLastDecides", "C:\\a\\geo.old.shp", ThemeKind::Shapefile, false},
        KindCase{"NoExtension", "C:\\a.shp\\geo", ThemeKind::Unknown, false},
        KindCase{"EntryTextWithDisplayText", "img.tif" + QString(26, ' ') + ",C:\\a\\img.tif",
                 ThemeKind::Image, true}),
    [](const auto& info) { return info.param.name; });

// A base name runs up to the first dot of the file name, and the folder plays no part in the
// comparison.
TEST(ThemeDuplicateTest, SameBaseNameInAnotherFolderIsADuplicate) {
    const QStringList items = {QStringLiteral("C:\\a\\geologia.shp"),
                               QStringLiteral("E:\\b\\relevo.tif")};
    EXPECT_TRUE(IsDuplicateTheme(items, QStringLiteral("D:\\outra\\geologia.shp")));
    // The base name stops at the first ".", so another extension is still the same theme name.
    EXPECT_TRUE(IsDuplicateTheme(items, QStringLiteral("D:\\outra\\geologia.v2.shp")));
    EXPECT_TRUE(IsDuplicateTheme(items, QStringLiteral("D:\\x\\relevo.shp")));
    // The comparison is case-sensitive, so "GEOLOGIA" is a different theme.
    EXPECT_FALSE(IsDuplicateTheme(items, QStringLiteral("C:\\a\\GEOLOGIA.shp")));
    // The whole base name must match; "geo" being a prefix of "geologia" is not enough.
    EXPECT_FALSE(IsDuplicateTheme(items, QStringLiteral("C:\\a\\geo.shp")));
    // An empty list never holds a duplicate.
    EXPECT_FALSE(IsDuplicateTheme({}, QStringLiteral("C:\\a\\geologia.shp")));
    // A dot in a folder name is no part of a base name.
    EXPECT_FALSE(IsDuplicateTheme({QStringLiteral("C:\\geologia.v1\\mapa.shp")},
                                  QStringLiteral("C:\\x\\geologia.shp")));
}

// The refusal text is compared word for word, so any change to its wording shows up here.
TEST(ThemeDuplicateTest, MessageIsTheSystemsText) {
    EXPECT_EQ(kDuplicateThemeMessage,
              QStringLiteral("Existe tema com este nome, confira a operação ou mude o nome do "
                             "tema que vai ser aberto"));
}

// A shapefile's layer key is its base name up to the first dot of the file name ("x.y.shp" gives
// "x", and the "a.b" folder is ignored), while an image keeps its whole file name.
TEST(LayerKeyTest, ShapefileByBaseNameImageByFileName) {
    EXPECT_EQ(LayerKeyOf(QStringLiteral("C:\\a.b\\nc.shp")), QStringLiteral("nc"));
    EXPECT_EQ(LayerKeyOf(QStringLiteral("C:\\a\\geomatrix.tif")), QStringLiteral("geomatrix.tif"));
    EXPECT_EQ(LayerKeyOf(QStringLiteral("C:\\a\\x.y.shp")), QStringLiteral("x"));
}

// One typed-answer case: the answer and the padded label it must give.
struct LabelCase {
    const char* name;
    QString answer;
    QString expectedDisplay;  // empty: the entry stays as it was
};

// Test names in the output instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelTest : public testing::TestWithParam<LabelCase> {};

// An answer yields a label or nothing. A label then replaces the display text of an entry whose
// path contains a comma, and the path must survive a round trip through the item text.
TEST_P(LabelTest, LabelReplacesTheDisplayText) {
    ThemeEntry entry = NewThemeEntry(QStringLiteral("C:\\a,b\\geo.shp"));
    const std::optional<QString> label = LabelDisplayText(GetParam().answer);
    // An empty expected label means the answer must give no label, leaving the entry untouched.
    if (GetParam().expectedDisplay.isEmpty()) {
        EXPECT_FALSE(label.has_value());
        return;
    }
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, GetParam().expectedDisplay);
    // The entry's path is left as it was; only the display part changes.
    entry.displayText = label;
    const QString item = ThemeItemText(entry);
    EXPECT_EQ(item, GetParam().expectedDisplay + QStringLiteral(",C:\\a,b\\geo.shp"));
    // Commas are stripped from labels, so the first comma in the item is the separator and
    // "C:\a,b\geo.shp" comes back whole.
    EXPECT_EQ(ThemeEntryOfItem(item).path, QStringLiteral("C:\\a,b\\geo.shp"));
}

// "Geologia 1" has 10 characters, so 30 blanks pad it to 40. An answer of 45 characters is kept
// whole, never cut. "Rochas, idade" loses its comma before padding. Answers that are empty or hold
// only commas give no label.
INSTANTIATE_TEST_SUITE_P(
    Answers, LabelTest,
    testing::Values(
        LabelCase{"TenCharactersPaddedTo40", "Geologia 1", "Geologia 1" + QString(30, ' ')},
        LabelCase{"FortyFiveStayWhole", QString(45, 'x'), QString(45, 'x')},
        LabelCase{"CommasRemoved", "Rochas, idade", QString("Rochas idade").leftJustified(40)},
        LabelCase{"EmptyKeepsEntry", "", ""}, LabelCase{"OnlyCommasKeepsEntry", ",,", ""}),
    [](const auto& info) { return info.param.name; });

// An entry parsed from a bare path has no display text, and labelling it puts the padded label and
// a comma in front of the path.
TEST(LabelTest, PlainPathEntryGetsALabel) {
    ThemeEntry entry = ThemeEntryOfItem(QStringLiteral("C:\\a\\geo.shp"));
    EXPECT_FALSE(entry.displayText.has_value());
    entry.displayText = LabelDisplayText(QStringLiteral("Geo"));
    EXPECT_EQ(ThemeItemText(entry),
              QString("Geo").leftJustified(40) + QStringLiteral(",C:\\a\\geo.shp"));
}

// Each "description|patterns" pair becomes "description (patterns)". Patterns split at ";" are
// joined with spaces, each followed by its upper-case twin, and the groups are joined with ";;".
TEST(QtFileFilterTest, ThemeDialogFilterInQtSyntaxWithUpperCasePatterns) {
    EXPECT_EQ(QtFileFilter("All supported formats|*.shp;*.tif|ESRI Shapefiles|*.shp|MrSID|*.sid"),
              QStringLiteral("All supported formats (*.shp *.SHP *.tif *.TIF);;"
                             "ESRI Shapefiles (*.shp *.SHP);;MrSID (*.sid *.SID)"));
    EXPECT_EQ(QtFileFilter("Projeto Quintara|*.jjj"),
              QStringLiteral("Projeto Quintara (*.jjj *.JJJ)"));
}

}  // namespace

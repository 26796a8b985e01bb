// The record-page fields that the identify takes from a record's fields, and the photo, film and
// document names of its media fields.

#include <gtest/gtest.h>

#include <vector>

#include "support/qt_printers.h"
#include "viewer/attribfrm/identify_fields.h"

namespace {

using viewer::MediaKind;
using viewer::RecordPageFields;

// One table-driven case: the shape type passed to the identify (21, 22 or 23 below), the fields in
// the order they are fed, the six record-page values expected afterwards, and whether any field
// counted as database information.
struct FieldCase {
    const char* name;
    int shapeType;
    // Order matters: VARENTA before INDICE ends with the flag "N", while INDICE before VARENTA
    // keeps the VARENTA value.
    std::vector<std::pair<QString, QString>> fields;  // in table order
    RecordPageFields expected;
    bool found;
};

// Feeds every field of the case, one by one and in table order, into the same RecordPageFields, so
// later fields may overwrite what earlier ones set; found is true if any single call returned
// true.
RecordPageFields Read(const FieldCase& c, bool& found) {
    RecordPageFields f;
    found = false;
    for (const auto& [name, value] : c.fields) {
        // The call comes before "|| found" so that short-circuiting never skips a field once found
        // is already true.
        found = viewer::ReadDatabaseField(c.shapeType, name, value, f) || found;
    }
    return f;
}

class DatabaseFields : public testing::TestWithParam<FieldCase> {};

// Compares the six record-page fields one by one, so a failure names the field that differs.
TEST_P(DatabaseFields, FillTheRecordPageFields) {
    const FieldCase& c = GetParam();
    bool found = false;
    const RecordPageFields f = Read(c, found);
    EXPECT_EQ(f.pointKind, c.expected.pointKind);
    EXPECT_EQ(f.polygonKind, c.expected.polygonKind);
    EXPECT_EQ(f.pointRecordCode, c.expected.pointRecordCode);
    EXPECT_EQ(f.varentaRecordKey, c.expected.varentaRecordKey);
    EXPECT_EQ(f.varentaGroupCode, c.expected.varentaGroupCode);
    EXPECT_EQ(f.featureEastOrFlag, c.expected.featureEastOrFlag);
    EXPECT_EQ(found, c.found);
}

// Expected fields of a point record: the coordinates land in varentaRecordKey and
// featureEastOrFlag, and the optional group lands in varentaGroupCode; everything else stays
// empty.
RecordPageFields Point(const char* kind, const char* code, const char* lat, const char* lon,
                       const char* group = "") {
    RecordPageFields f;
    f.pointKind = kind;
    f.pointRecordCode = code;
    f.varentaRecordKey = lat;
    f.featureEastOrFlag = lon;
    f.varentaGroupCode = group;
    return f;
}

// Expected fields of a polygon record: the key goes to varentaRecordKey and the flag to
// featureEastOrFlag, for instance "Kb" and "S" for a geology unit.
RecordPageFields Polygon(const char* kind, const char* key, const char* flag,
                         const char* group = "") {
    RecordPageFields f;
    f.polygonKind = kind;
    f.varentaRecordKey = key;
    f.featureEastOrFlag = flag;
    f.varentaGroupCode = group;
    return f;
}

// Type 21 reads point names (N_LAB, CODIGO, AFLORAMENT, CODIGO_OBJ and the LAT/LATITUDE/LON/LONG
// spellings), type 23 reads polygon names, and type 22 sets nothing at all; ORIGEM alone fills the
// group but is not counted as found, and names match only in their exact case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseFields,
    testing::Values(
        FieldCase{"GeochemistryPoint",
                  21,
                  {{"N_LAB", "A1"}, {"LATITUDE", "-12.5"}, {"LONGITUDE", "-38.2"}},
                  Point("GEOQUIMICA", "A1", "-12.5", "-38.2"),
                  true},
        FieldCase{"GeochronologyShortCoordinates",
                  21,
                  {{"CODIGO", "G7"}, {"LAT", "-1"}, {"LONG", "-2"}},
                  Point("GEOCRONOLOGIA", "G7", "-1", "-2"),
                  true},
        FieldCase{"OutcropWithLon",
                  21,
                  {{"AFLORAMENT", "AF3"}, {"LON", "-40"}},
                  Point("AFLORAMENTOS", "AF3", "", "-40"),
                  true},
        FieldCase{"MineralResourceWithOrigin",
                  21,
                  {{"CODIGO_OBJ", "R9"}, {"ORIGEM", "X"}},
                  Point("RECMIN", "R9", "", "", "X"),
                  true},
        FieldCase{
            "OriginAloneIsNotFound", 21, {{"ORIGEM", "X"}}, Point("", "", "", "", "X"), false},
        FieldCase{"NamesAreCaseSensitive",
                  21,
                  {{"n_lab", "A1"}, {"Latitude", "1"}},
                  Point("", "", "", ""),
                  false},
        FieldCase{
            "GeologyPolygon", 23, {{"SIGLA_UNID", "Kb"}}, Polygon("GEOLOGIA", "Kb", "S"), true},
        FieldCase{"ProjectPolygon", 23, {{"PROJETO", "P1"}}, Polygon("PROJETO", "P1", "S"), true},
        FieldCase{"IndexThenVarentaKeepsTheVarentaValue",
                  23,
                  {{"INDICE", "SB24"}, {"GRUPO", "G1"}, {"VARENTA", "S"}},
                  Polygon("INDICE", "SB24", "S", "G1"),
                  true},
        FieldCase{"VarentaThenIndexEndsWithN",
                  23,
                  {{"VARENTA", "S"}, {"INDICE", "SB24"}},
                  Polygon("INDICE", "SB24", "N"),
                  true},
        FieldCase{"PointFieldsMeanNothingOnPolygons",
                  23,
                  {{"N_LAB", "A1"}, {"LATITUDE", "1"}},
                  Polygon("", "", ""),
                  false},
        FieldCase{"LineThemeSetsNothing",
                  22,
                  {{"SIGLA_UNID", "Kb"}, {"N_LAB", "A1"}, {"VARENTA", "S"}},
                  RecordPageFields{},
                  false}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A media field's raw value, with the first name, the full list and the last name it is expected
// to split into.
struct MediaCase {
    const char* name;
    QString value;
    QString first;
    QStringList others;
    QString field;
};

class MediaValues : public testing::TestWithParam<MediaCase> {};

// The first name, the list of names and the last name come from a single call on the raw value.
TEST_P(MediaValues, SplitIntoNames) {
    const MediaCase& c = GetParam();
    const viewer::MediaNames names = viewer::SplitMediaValue(c.value);
    EXPECT_EQ(names.first, c.first);
    EXPECT_EQ(names.others, c.others);
    EXPECT_EQ(names.field, c.field);
}

// For "a;b;" the trailing semicolon adds no empty name, so the list is {a, b} and the last name is
// "b"; an inner empty name as in "a;;b" is kept, and a single name gives an empty list while first
// and last are both that name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaValues,
    testing::Values(MediaCase{"SingleName", "f01", "f01", {}, "f01"},
                    MediaCase{"ThreeNames", "a;b;c", "a", {"a", "b", "c"}, "c"},
                    MediaCase{"TrailingSemicolonAddsNoEmptyName", "a;b;", "a", {"a", "b"}, "b"},
                    MediaCase{"OneNameAndSemicolon", "a;", "a", {"a"}, "a"},
                    MediaCase{"InnerEmptyNameStays", "a;;b", "a", {"a", "", "b"}, "b"}),
    [](const testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// Only the all-upper and all-lower spellings map to a media kind; mixed case and plural names give
// None.
TEST(MediaFields, OnlyUpperAndLowerCaseSpellingsCount) {
    EXPECT_EQ(viewer::MediaKindOfField("FOTO"), MediaKind::Photo);
    EXPECT_EQ(viewer::MediaKindOfField("foto"), MediaKind::Photo);
    EXPECT_EQ(viewer::MediaKindOfField("Foto"), MediaKind::None);
    EXPECT_EQ(viewer::MediaKindOfField("FILME"), MediaKind::Film);
    EXPECT_EQ(viewer::MediaKindOfField("filme"), MediaKind::Film);
    EXPECT_EQ(viewer::MediaKindOfField("Filme"), MediaKind::None);
    EXPECT_EQ(viewer::MediaKindOfField("DOCUMENTO"), MediaKind::Document);
    EXPECT_EQ(viewer::MediaKindOfField("documento"), MediaKind::Document);
    EXPECT_EQ(viewer::MediaKindOfField("FOTOS"), MediaKind::None);
}

// Only the text before the first semicolon is taken as the document name.
TEST(MediaFields, DocumentIsTheNameBeforeTheFirstSemicolon) {
    EXPECT_EQ(viewer::DocumentName("leg1"), "leg1");
    EXPECT_EQ(viewer::DocumentName("leg1;leg2"), "leg1");
}

}  // namespace

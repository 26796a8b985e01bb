// The attributes read straight from the .dbf are OGR's, value by value and text by text: numbers
// of every width and form, blank and starred NULLs, dates, texts with blanks and NULs, deleted
// records, Windows-1252 and UTF-8 texts. What that read does not answer for (other field types,
// numbers or dates written in other forms, a .dbf and a .shp of different lengths) goes to OGR,
// and the layer is the same.

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "layer_compare.h"
#include "mapcontrol/layer_data.h"
#include "mapreaders/dbf_records.h"
#include "mapreaders/shapefile_reader.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;

namespace {

// One field descriptor of the written table. The type is the dBASE letter; the cases below use
// 'N', 'F', 'C', 'D' and 'L'.
struct DbfFieldSpec {
    std::string name;
    char type;
    int width;
    int decimals;  // for texts, the high byte of a width over 255
};

// A record: its deletion flag, then each value's bytes, filled with blanks to the field's width.
struct DbfRow {
    bool deleted = false;
    std::vector<std::string> values;
};

struct DbfCase {
    const char* name;
    std::vector<DbfFieldSpec> fields;
    std::vector<DbfRow> rows;
    const char* codePage = nullptr;   // the .cpg's text; none when null
    int shapes = -1;                  // records of the .shp; -1: as many as the .dbf's
    bool straight = true;             // read straight from the file, not through OGR
    const char* firstText = nullptr;  // the first field's text in the first row, decoded
};

// Numeric fields keep their width in a single byte. Any other field adds decimals times 256. For
// example, TextWiderThan255's {44, 1} gives 44 + 256 = 300 bytes, which is exactly the length of
// its 300-character value.
int Width(const DbfFieldSpec& f) {
    return f.type == 'N' || f.type == 'F' ? f.width : f.width + 256 * f.decimals;
}

// Writes the value low byte first, keeping only the given number of bytes. For example,
// Little(300, 2) yields 0x2C then 0x01.
QByteArray Little(unsigned value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
    return out;
}

// Lays out a dBASE table in this order: a 32-byte header, then one 32-byte descriptor per field,
// then a carriage-return terminator, then fixed-length records, and finally an end-of-file mark.
// With two fields the header size is 32 + 2 * 32 + 1 = 97.
QByteArray DbfBytes(const DbfCase& c) {
    // The record length starts at one for the deletion-flag byte that begins every record.
    int recordBytes = 1;
    for (const DbfFieldSpec& f : c.fields) recordBytes += Width(f);
    const auto headerBytes = static_cast<unsigned>(32 + 32 * c.fields.size() + 1);
    QByteArray out;
    out.append('\x03').append(QByteArray::fromHex("7c0101"));
    out.append(Little(static_cast<unsigned>(c.rows.size()), 4));
    out.append(Little(headerBytes, 2)).append(Little(static_cast<unsigned>(recordBytes), 2));
    out.append(QByteArray(20, '\0'));
    for (const DbfFieldSpec& f : c.fields) {
        QByteArray name = QByteArray::fromStdString(f.name);
        // Names are padded with NULs to 11 bytes, the first eleven bytes of the descriptor.
        name.append(QByteArray(11 - name.size(), '\0'));
        out.append(name).append(f.type).append(QByteArray(4, '\0'));
        // Width and decimals take one byte each, and the char cast keeps only the low byte. This
        // is why Width adds decimals * 256 back for text fields wider than 255.
        out.append(static_cast<char>(f.width)).append(static_cast<char>(f.decimals));
        out.append(QByteArray(14, '\0'));
    }
    out.append('\r');
    for (const DbfRow& row : c.rows) {
        out.append(row.deleted ? '*' : ' ');
        for (size_t i = 0; i < c.fields.size(); ++i) {
            QByteArray value = QByteArray::fromStdString(row.values.at(i));
            // Each value is padded with blanks to its field's width. Values already that long,
            // such as the 300-character text or the NUL-filled numbers, get no padding.
            value.append(QByteArray(Width(c.fields[i]) - value.size(), ' '));
            out.append(value);
        }
    }
    out.append('\x1a');
    return out;
}

// Points, one per record of the .shp, with the case's .dbf and .cpg beside them.
QString WriteCase(const QString& folder, const DbfCase& c) {
    // A shapes count of -1 means one point per row. FewerRecordsThanShapes sets 4 for its 2 rows,
    // and MoreRecordsThanShapes sets 2 for its 3 rows.
    const int shapes = c.shapes >= 0 ? c.shapes : static_cast<int>(c.rows.size());
    std::vector<support::ShapeFeature> points;
    for (int i = 0; i < shapes; ++i) points.push_back({support::PointWkt(i, 2 * i), {}});
    // The shapefile is written with no fields, and then its .dbf is overwritten with the case's
    // own bytes. Any write failure returns an empty path, which the test asserts against.
    const QString path = modeltest::WriteShapefile(folder, "table.shp", wkbPoint, {}, points, "");
    if (path.isEmpty())
        return {};
    // The .cpg is removed first, so only the case's codePage, when one is given, decides how the
    // texts are decoded.
    QFile::remove(folder + "/table.cpg");
    QFile dbf(folder + "/table.dbf");
    if (!dbf.open(QIODevice::WriteOnly | QIODevice::Truncate) || dbf.write(DbfBytes(c)) < 0)
        return {};
    if (c.codePage) {
        QFile cpg(folder + "/table.cpg");
        if (!cpg.open(QIODevice::WriteOnly) || cpg.write(c.codePage) < 0)
            return {};
    }
    return path;
}

mapreaders::DbfRead ReadStraight(const QString& path) {
    const char* const raw[] = {"ENCODING=", nullptr};
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, raw));
    EXPECT_TRUE(dataset);
    if (!dataset)
        return mapreaders::DbfRead::NotMine;
    OGRLayer* layer = dataset->GetLayer(0);
    // The direct read is set up with PrepareColumns giving one column per field, then
    // ReadDbfRecords is called with OGR's feature count as the record count. If the dataset does
    // not open, the EXPECT fails and NotMine is returned.
    const ReadProgress progress;
    ReadTicker ticker(progress, 0);
    mapreaders::RecordBatch batch;
    std::vector<AttributeColumn> schema(
        static_cast<size_t>(layer->GetLayerDefn()->GetFieldCount()));
    mapreaders::PrepareColumns(batch, schema);
    return mapreaders::ReadDbfRecords(path, *layer->GetLayerDefn(),
                                      static_cast<size_t>(layer->GetFeatureCount(TRUE)), ticker,
                                      batch);
}

DbfRow Row(std::vector<std::string> values, bool deleted = false) {
    return DbfRow{deleted, std::move(values)};
}

const std::vector<DbfFieldSpec> kNumbers = {{"I", 'N', 5, 0},
                                            {"BIG", 'N', 12, 0},
                                            {"R", 'N', 8, 2},
                                            {"F", 'F', 10, 3},
                                            {"WIDE", 'N', 20, 0}};

// Cases with straight false must be handed to OGR rather than read directly: a text wider than
// 255, a seven-digit date, a comma decimal, a decimal point in an integer field, a logical field,
// and a .dbf whose record count differs from the .shp's shape count.
const DbfCase kCases[] = {
    {"NumbersOfEveryWidth",
     kNumbers,
     {Row({"   12", "  1234567890", "    1.50", "     1e3", "-1234567890123456"}),
      Row({"-3", "-0", "-0.5", ".5", "+7"}),
      Row({"*****", "************", "********", "**********", "*"}), Row({"", "", "", "", ""}),
      Row({std::string(5, '\0'), std::string(12, '\0'), std::string(8, '\0'), std::string(10, '\0'),
           std::string(20, '\0')}),
      Row({"+7", "007", "5.", "1E-3", "0"}),
      Row({"99999", "-99999999999", "-9999.99", "123456.789", "12345678901234567"})}},
    {"Dates",
     {{"D", 'D', 8, 0}, {"T", 'C', 4, 0}},
     {Row({"20240131", "a"}), Row({"00000000", "b"}), Row({"", "c"}), Row({"20241399", "d"}),
      Row({"19000101", "e"})}},
    {"Texts",
     {{"T", 'C', 8, 0}, {"U", 'C', 5, 0}},
     {Row({"  ab  ", "xyz"}), Row({std::string("ab\0x", 4), "  "}), Row({"", "z"}),
      Row({"   ", ""}), Row({"x", " lead"}), Row({"ab", "z"}),
      Row({std::string(8, '\0'), std::string("\0ab", 3)})},
     nullptr,
     -1,
     true,
     "ab"},
    {"TextWiderThan255",
     {{"LONG", 'C', 44, 1}},
     {Row({std::string(299, 'x') + "y"}), Row({" lead"})},
     nullptr,
     -1,
     false},
    {"DeletedRecords",
     {{"T", 'C', 3, 0}, {"N", 'N', 4, 0}},
     {Row({"a", "1"}, true), Row({"b", "2"}), Row({"c", "3"}), Row({"d", "4"}, true),
      Row({"e", "5"}), Row({"f", "6"}, true)}},
    {"Windows1252WithoutCodePage",
     {{"T", 'C', 6, 0}},
     {Row({"\xe9t\xe9"}), Row({"S\xe3o Paulo"})},
     nullptr,
     -1,
     true,
     "\xc3\xa9t\xc3\xa9"},
    {"Utf8CodePage",
     {{"T", 'C', 12, 0}},
     {Row({"\xc3\xa9t\xc3\xa9"}), Row({"S\xc3\xa3o Paulo"})},
     "UTF-8",
     -1,
     true,
     "\xc3\xa9t\xc3\xa9"},
    {"Latin1CodePage",
     {{"T", 'C', 12, 0}},
     {Row({"\xe9t\xe9"}), Row({"Bel\xe9m"})},
     "ISO-8859-1",
     -1,
     true,
     "\xc3\xa9t\xc3\xa9"},
    {"DateOfSevenDigits",
     {{"D", 'D', 8, 0}},
     {Row({"20240131"}), Row({"2024013"})},
     nullptr,
     -1,
     false},
    {"NumberWithComma", {{"R", 'N', 8, 2}}, {Row({"1.5"}), Row({"1,5"})}, nullptr, -1, false},
    {"IntegerWithDecimalPoint", {{"I", 'N', 5, 0}}, {Row({"1"}), Row({"1.5"})}, nullptr, -1, false},
    {"LogicalField", {{"L", 'L', 1, 0}}, {Row({"T"}), Row({"?"}), Row({"F"})}, nullptr, -1, false},
    {"FewerRecordsThanShapes", {{"T", 'C', 3, 0}}, {Row({"a"}), Row({"b"})}, nullptr, 4, false},
    {"MoreRecordsThanShapes",
     {{"T", 'C', 3, 0}},
     {Row({"a"}), Row({"b"}), Row({"c"})},
     nullptr,
     2,
     false},
};

class DbfRecords : public ::testing::TestWithParam<DbfCase> {};

TEST_P(DbfRecords, AreReadAsOgrReadsThem) {
    const DbfCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = WriteCase(dir.path(), c);
    ASSERT_FALSE(path.isEmpty());
    // This only checks which path the direct read takes. The comparison that follows holds for
    // every case, whichever path was taken.
    EXPECT_EQ(ReadStraight(path) == mapreaders::DbfRead::Read, c.straight);
    QString ogrError;
    QString error;
    const auto ogr = mapreaders::ReadShapefileWithOgr(path, ogrError, 1);
    const auto ours = mapreaders::ReadShapefile(path, error);
    // Both readers must succeed or fail together and give the same error text. When both succeed,
    // their features must match value by value.
    ASSERT_EQ(ogr != nullptr, ours != nullptr) << error.toStdString() << ogrError.toStdString();
    EXPECT_EQ(error, ogrError);
    if (!ogr)
        return;
    modeltest::ExpectSameFeatures(*ogr, *ours);
    if (c.firstText) {
        // In Texts, the stored "  ab  " must read as "ab", with blanks removed on both sides. In
        // the Windows-1252 and Latin-1 cases, the single-byte text must decode to the same UTF-8
        // text as the Utf8CodePage case's first value.
        EXPECT_EQ(ours->table.ValueAsString(0, 0), QString::fromUtf8(c.firstText));
    }
}

// Each instantiation is named after its case, so a failure names the table that caused it.
INSTANTIATE_TEST_SUITE_P(Tables, DbfRecords, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DbfCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

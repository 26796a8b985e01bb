/*
 * Checks how a map layer's records read back from a shapefile. It covers field descriptions,
 * values as text and as typed variants, and statistics over all records or over a search result.
 * It also covers the errors raised for bad fields or a finished cursor, independent cursor copies,
 * and decoding of DBF texts by code page. Most tests share a fixture that writes five points with
 * integer, real, text, date and 64-bit integer fields into a temporary folder and opens them; the
 * third point is NULL in every field but CODIGO. Tests on nc.shp and olinda1.shp need those sample
 * files.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "mapcontrol/error.h"
#include "mapcontrol/factories.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;
using modeltest::FeatureSpec;
using modeltest::FieldSpec;
using modeltest::OpenLayer;

namespace {

// Four records with value 2, 4, NULL, 4, 5 in "TEOR" (real, 2 decimals), and other types.
class ModelRecordsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each value list follows the field order given here: CODIGO, TEOR, NOME, DATA, GRANDE.
        // std::nullopt writes a NULL, and the blanks around "Furo A" and "recuado" exist to test
        // trimming.
        const QString path = modeltest::WriteShapefile(
            dir_.path(), "amostras.shp", wkbPoint,
            {{"CODIGO", OFTInteger, 9},
             {"TEOR", OFTReal, 12, 2},
             {"NOME", OFTString, 20},
             {"DATA", OFTDate},
             {"GRANDE", OFTInteger64, 18}},
            {{"POINT(0 0)", {"7", "2", "Furo A  ", "2023/05/17", "12345678901"}},
             {"POINT(1 0)", {"-12", "4.25", "  recuado", "2024/01/02", "0"}},
             {"POINT(2 0)", {"0", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
             {"POINT(3 0)", {"3", "4", "", "2024/01/02", "-5"}},
             {"POINT(4 0)", {"4", "5", "Furo A", "2024/01/03", "1"}}});
        layer_ = OpenLayer(path);
    }

    // Opens a fresh recordset on every call, so the cursor always starts on the first record and
    // is moved forward record times; record 2, for example, steps twice and lands on the all-NULL
    // point.
    QString ValueAt(int record, const QString& field) {
        Recordset records = layer_->Records();
        for (int i = 0; i < record; ++i) records.MoveNext();
        return records.Fields().Item(field).ValueAsString();
    }

    // dir_ is declared before layer_, so the layer is destroyed before the folder holding its
    // files is removed.
    QTemporaryDir dir_;
    std::shared_ptr<MapLayer> layer_;
};

}  // namespace

TEST_F(ModelRecordsFixture, TableDescriptionTypesAndNames) {
    // The checks compare the numeric type codes the description reports: the 64-bit GRANDE field
    // gives the same code as the 32-bit CODIGO, and FieldPrecision gives TEOR's two declared
    // decimals.
    const TableDesc desc = layer_->Records().TableDesc();
    ASSERT_EQ(desc.FieldCount(), 5);
    EXPECT_EQ(desc.FieldName(0), "CODIGO");
    EXPECT_EQ(desc.FieldType(0), 3);
    EXPECT_EQ(desc.FieldType(1), 5);
    EXPECT_EQ(desc.FieldPrecision(1), 2);
    EXPECT_EQ(desc.FieldType(2), 10);
    EXPECT_EQ(desc.FieldType(3), 8);
    EXPECT_EQ(desc.FieldType(4), 3);
    // Asking for index 5 of a five-field table gives an empty name rather than an error.
    EXPECT_EQ(desc.FieldName(5), "");
}

struct ValueCase {
    const char* name;
    int record;
    const char* field;
    const char* text;
};

class ModelValueAsString : public ModelRecordsFixture,
                           public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ModelValueAsString, IsStableByFieldType) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ValueAt(c.record, c.field), QString::fromUtf8(c.text));
}

// Reals show their declared decimals, so 2 reads "2.00"; NULLs of any type read as an empty
// string; the lowercase "nome" case shows that lookup by field name ignores case. The final lambda
// turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelValueAsString,
    ::testing::Values(ValueCase{"IntegerPlain", 0, "CODIGO", "7"},
                      ValueCase{"NegativeInteger", 1, "CODIGO", "-12"},
                      ValueCase{"ZeroInteger", 2, "CODIGO", "0"},
                      ValueCase{"RealWithDeclaredDecimals", 0, "TEOR", "2.00"},
                      ValueCase{"RealWithFraction", 1, "TEOR", "4.25"},
                      ValueCase{"NullReal", 2, "TEOR", ""},
                      ValueCase{"TextTrailingBlanksTrimmed", 0, "NOME", "Furo A"},
                      // OGR drops leading blanks of DBF texts.
                      ValueCase{"TextLeadingBlanks", 1, "nome", "recuado"},
                      ValueCase{"EmptyText", 3, "NOME", ""}, ValueCase{"NullText", 2, "NOME", ""},
                      ValueCase{"Date", 0, "DATA", "2023/05/17"},
                      ValueCase{"LargeInteger", 0, "GRANDE", "12345678901"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelRecordsFixture, ValuesKeepTheirTypes) {
    Recordset records = layer_->Records();
    // Integer fields come back as LongLong variants, not as the text ValueAsString gives.
    EXPECT_EQ(records.Fields().Item("CODIGO").Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(records.Fields().Item("TEOR").Value().toDouble(), 2.0);
    EXPECT_EQ(records.Fields().Item("NOME").Value().toString(), "Furo A");
    EXPECT_EQ(records.Fields().Item("NOME").Name(), "NOME");
    // Two moves reach the third point, where TEOR is NULL and reads as an invalid QVariant rather
    // than zero.
    records.MoveNext();
    records.MoveNext();
    EXPECT_FALSE(records.Fields().Item("TEOR").Value().isValid());
}

TEST_F(ModelRecordsFixture, StatisticsSkipNullsAndUsePopulationDeviation) {
    // Values 2, 4.25, 4, 5 (the NULL skipped).
    const Statistics s = layer_->Records().CalculateStatistics("TEOR");
    EXPECT_EQ(s.Count, 4);
    EXPECT_DOUBLE_EQ(s.Min, 2);
    EXPECT_DOUBLE_EQ(s.Max, 5);
    // Worked numbers: the sum 15.25 over four values gives a mean of 3.8125. The squared
    // deviations 3.28515625, 0.19140625, 0.03515625 and 1.41015625 add to 4.921875. Dividing by 4
    // rather than 3 gives a variance of 1.23046875, a deviation near 1.1093.
    const double mean = (2 + 4.25 + 4 + 5) / 4;
    EXPECT_DOUBLE_EQ(s.Mean, mean);
    const double variance = (std::pow(2 - mean, 2) + std::pow(4.25 - mean, 2) +
                             std::pow(4 - mean, 2) + std::pow(5 - mean, 2)) /
                            4;
    EXPECT_NEAR(s.StdDev, std::sqrt(variance), 1e-12);
}

TEST_F(ModelRecordsFixture, StatisticsOfASearchResultUseOnlyItsRecords) {
    // CODIGO holds 7, -12, 0, 3 and 4, so ">= 3" keeps 7, 3 and 4: a count of 3 and a mean of
    // 14/3.
    const Statistics s = layer_->SearchExpression("CODIGO >= 3").CalculateStatistics("CODIGO");
    EXPECT_EQ(s.Count, 3);
    EXPECT_DOUBLE_EQ(s.Mean, (7 + 3 + 4) / 3.0);
    // A search matching nothing yields a count and deviation of zero instead of throwing.
    const Statistics none = layer_->SearchExpression("CODIGO > 100").CalculateStatistics("TEOR");
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.StdDev, 0);
}

TEST_F(ModelRecordsFixture, UnknownAndTextFieldsThrowTheControlsError) {
    Recordset records = layer_->Records();
    // Statistics need an existing numeric field; a text field and an unknown name both throw.
    EXPECT_THROW(records.CalculateStatistics("NOME"), MapControlError);
    EXPECT_THROW(records.CalculateStatistics("NADA"), MapControlError);
    EXPECT_THROW(records.Fields().Item("NADA"), MapControlError);
    // Five moves pass the last of the five records.
    for (int i = 0; i < 5; ++i) records.MoveNext();
    EXPECT_TRUE(records.Eof());
    records.MoveNext();  // past the end stays at the end
    EXPECT_TRUE(records.Eof());
    // With no current record, reading any field throws; MoveFirst rewinds the cursor so reading
    // works again.
    EXPECT_THROW(records.Fields().Item("CODIGO"), MapControlError);
    records.MoveFirst();
    EXPECT_EQ(records.Fields().Item("CODIGO").ValueAsString(), "7");
}

// The control's errors reach the user in the viewer's message box: they are in Portuguese and
// name the field asked for.
TEST_F(ModelRecordsFixture, ErrorsTellTheUserInPortugueseWhichField) {
    // Runs the request and returns the thrown error's message, or the fixed text "(nada)" if
    // nothing was thrown, so a missing throw fails with a readable value.
    const auto message = [](const std::function<void()>& ask) {
        try {
            ask();
        } catch (const MapControlError& e) {
            return e.Message();
        }
        return QStringLiteral("(nada)");
    };
    Recordset records = layer_->Records();
    EXPECT_EQ(message([&] { records.CalculateStatistics("NADA"); }),
              QString::fromUtf8("O campo \"NADA\" não existe na tabela do tema"));
    EXPECT_EQ(message([&] { records.CalculateStatistics("NOME"); }),
              QString::fromUtf8("O campo \"NOME\" não é numérico"));
    EXPECT_EQ(message([&] { records.Fields().Item("NADA"); }),
              QString::fromUtf8("O campo \"NADA\" não existe na tabela do tema"));
    // Fields asked for by number name the number instead of a quoted name; nine is past the five
    // fields.
    EXPECT_EQ(message([&] { records.Fields().Item(9); }),
              QString::fromUtf8("O campo de número 9 não existe na tabela do tema"));
    for (int i = 0; i < 5; ++i) records.MoveNext();
    EXPECT_EQ(message([&] { records.Fields().Item("CODIGO"); }),
              QString::fromUtf8("Não há registro atual para ler o campo \"CODIGO\""));
    EXPECT_EQ(message([&] { records.Fields().Item(0); }),
              QString::fromUtf8("Não há registro atual para ler o campo de número 0"));
}

TEST_F(ModelRecordsFixture, CopiesOfARecordSetHaveTheirOwnCursor) {
    Recordset a = layer_->Records();
    a.MoveNext();
    // Copying a Recordset copies its position: b starts on the second record like a, then moves
    // alone to the third, leaving a where it was.
    Recordset b = a;
    b.MoveNext();
    EXPECT_EQ(a.Fields().Item("CODIGO").ValueAsString(), "-12");
    EXPECT_EQ(b.Fields().Item("CODIGO").ValueAsString(), "0");
}

TEST(ModelRecords, StatisticsOfTheNorthCarolinaBirths) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto nc = OpenLayer(path);
    // BIR74 is numeric and counted over the sample's 100 records; the mean is checked to 1e-9.
    const Statistics s = nc->Records().CalculateStatistics("BIR74");
    EXPECT_EQ(s.Count, 100);
    EXPECT_DOUBLE_EQ(s.Min, 248);
    EXPECT_DOUBLE_EQ(s.Max, 21588);
    EXPECT_NEAR(s.Mean, 3299.62, 1e-9);
}

TEST(ModelRecords, RealFieldsShowTheirDeclaredDecimalsOnRealData) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto nc = OpenLayer(path);
    Recordset records = nc->Records();
    // AREA is a real field, so its text carries all its declared decimals; CRESS_ID is an integer
    // field and shows none.
    EXPECT_EQ(records.Fields().Item("AREA").ValueAsString(), "0.114000000000000");
    EXPECT_EQ(records.Fields().Item("CRESS_ID").ValueAsString(), "5");
}

TEST(ModelRecords, DbfWithoutCodePageFileIsReadAsWindows1252) {
    QTemporaryDir dir;
    // "–" and "€" exist in Windows-1252 but not in ISO-8859-1, so only the right decoding
    // gives them back.
    const QString text = QString::fromUtf8("Ação – 5 € Ôlho");
    const QString path =
        modeltest::WriteShapefile(dir.path(), "cp.shp", wkbPoint, {{"NOME", OFTString, 40}},
                                  {{"POINT(0 0)", {text.toStdString()}}}, "CP1252");
    // Without the .cpg and with the DBF's language byte cleared, the reader has no hint of the
    // code page the helper wrote.
    QFile::remove(dir.path() + "/cp.cpg");
    // Clear the DBF's language byte too: nothing but our default may decide.
    QFile dbf(dir.path() + "/cp.dbf");
    ASSERT_TRUE(dbf.open(QIODevice::ReadWrite));
    dbf.seek(29);
    dbf.write(QByteArray(1, '\0'));
    dbf.close();
    auto layer = OpenLayer(path);
    EXPECT_EQ(layer->Records().Fields().Item("NOME").ValueAsString(), text);
    // The search must decode the stored bytes the same way as field reads, or the accented pattern
    // would match no record.
    EXPECT_EQ(layer->SearchExpression(QString::fromUtf8("NOME LIKE 'Ação%'")).Count(), 1);
}

TEST(ModelRecords, CodePageFileWins) {
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("Ação – 5 €");
    const QString path =
        modeltest::WriteShapefile(dir.path(), "u8.shp", wkbPoint, {{"NOME", OFTString, 40}},
                                  {{"POINT(0 0)", {text.toStdString()}}});
    // Called without a code page, the helper leaves a .cpg beside the file, and that file decides
    // the decoding, so the text reads back intact.
    ASSERT_TRUE(QFile::exists(dir.path() + "/u8.cpg"));
    EXPECT_EQ(OpenLayer(path)->Records().Fields().Item("NOME").ValueAsString(), text);
}

// Each distinct text is decoded once and shared by every record holding it; a code page file
// naming Windows-1252 decodes names and values alike.
TEST(ModelRecords, RepeatedTextsInAWindows1252CodePageFile) {
    QTemporaryDir dir;
    const QString first = QString::fromUtf8("Ação – 5 €");
    const QString second = QString::fromUtf8("Ôlho");
    const QString path =
        modeltest::WriteShapefile(dir.path(), "w.shp", wkbPoint, {{"NOME", OFTString, 40}},
                                  {{"POINT(0 0)", {first.toStdString()}},
                                   {"POINT(1 0)", {second.toStdString()}},
                                   {"POINT(2 0)", {first.toStdString() + "   "}},
                                   {"POINT(3 0)", {""}}},
                                  "CP1252");
    // Replaces the helper's .cpg with the bare number "1252", which the reader must take as
    // Windows-1252.
    QFile cpg(dir.path() + "/w.cpg");
    ASSERT_TRUE(cpg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cpg.write("1252");
    cpg.close();
    Recordset records = OpenLayer(path)->Records();
    QStringList values;
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        values << records.Fields().Item("NOME").ValueAsString();
    }
    // The third value's trailing blanks are trimmed so it equals the first, and the empty text
    // reads as an empty string.
    EXPECT_EQ(values, (QStringList{first, second, first, QString()}));
}

TEST(ModelRecords, PortugueseNamesOfOlinda) {
    QUINTARA_SAMPLE_OR_SKIP(path, "olinda1.shp");
    auto olinda = OpenLayer(path);
    EXPECT_EQ(olinda->Records().Count(), 470);
    Strings names;
    // Strings keeps each district name once; the accented names are found only if the sample's
    // texts are decoded correctly.
    for (Recordset r = olinda->Records(); !r.Eof(); r.MoveNext()) {
        names.Add(r.Fields().Item("NM_BAIR").ValueAsString());
    }
    QStringList all;
    for (int i = 0; i < names.Count(); ++i) all << names.Item(i);
    EXPECT_TRUE(all.contains(QString::fromUtf8("São Benedito")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("Águas Compridas")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("Alto da Nação")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("Jardim Atlântico")));
}

TEST(ModelRecords, PolygonAreaOfARecordsShape) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto nc = OpenLayer(path);
    // The search returns a recordset standing on its only match, so Fields reads Ashe's own
    // "Shape" geometry.
    Recordset ashe = nc->SearchExpression("NAME = 'Ashe'");
    ASSERT_EQ(ashe.Count(), 1);
    // The file's own AREA column holds the area in square degrees.
    EXPECT_NEAR(ashe.Fields().Item("Shape").ShapeValue().area(), 0.114, 0.0005);
}

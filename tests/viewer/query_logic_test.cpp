// The texts of the query: operators, values in the expression, distinct values, the report, its
// ";" table and the result extent that the main window keeps.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/numbers.h"
#include "support/qt_printers.h"
#include "viewer/model/query_expression.h"
#include "viewer/model/query_report.h"
#include "viewer/model/sorted_list.h"

namespace {

using viewer::QueryValueText;

// Checks the text-building helpers behind the query window without opening any layer. It covers
// the operator table the buttons append from, how a chosen value is quoted, how distinct field
// values are ordered, how one match becomes report lines and a whole report becomes a ";" table,
// and how the result extent is written as four lines and read back. The extent tests chain
// ResultExtent::Add, ResultExtentLines and ResultRectangle, so one check covers both the writing
// and the parsing of the lines. The last test builds the search page address from a rectangle.
TEST(QueryOperators, EachButtonAppendsItsText) {
    QStringList rows;
    // QueryOperators is compared as a whole list, so its order is pinned too. Comparison and logic
    // texts carry a blank on each side, while brackets, apostrophe and percent carry none, which
    // is why adjacent operators later yield double blanks.
    for (const viewer::QueryOperator& op : viewer::QueryOperators()) {
        rows << QString::fromUtf8(op.button) + u'|' + QString::fromUtf8(op.caption) + u'|' +
                    QString::fromUtf8(op.text);
    }
    EXPECT_EQ(
        rows,
        QStringList({"SpeedButton1|=| = ", "SpeedButton8|>| > ", "SpeedButton9|<| < ",
                     "SpeedButton10|>=| >= ", "SpeedButton11|<=| <= ", "SpeedButton2|E| and ",
                     "SpeedButton3|OU| or ", "SpeedButton4|que contém| like ", "SpeedButton5|(|(",
                     "SpeedButton6|)|)", "SpeedButton12|'|'", "SpeedButton20|%|%"}));
}

TEST(QueryValues, TextIsQuotedWithItsApostrophesDoubledNumbersStayBare) {
    struct Case {
        const char* name;
        QString value;
        bool numeric;
        QString expected;
    };
    // Only the numeric flag decides quoting: "-3.50" stays bare with its sign and trailing zero,
    // so the value is not reformatted. Each apostrophe is doubled, e.g. Caixa D'Água becomes
    // 'Caixa D''Água', and an empty text still gets its two apostrophes.
    const Case cases[] = {
        {"number", "12", true, "12"},
        {"real", "-3.50", true, "-3.50"},
        {"text", "Wake", false, "'Wake'"},
        {"accents", "Jardim Atlântico", false, "'Jardim Atlântico'"},
        {"apostrophe", "Caixa D'Água", false, "'Caixa D''Água'"},
        {"injection attempt", "x' or '1'='1", false, "'x'' or ''1''=''1'"},
        {"empty", "", false, "''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueryValueText(c.value, c.numeric), c.expected) << c.name;
    }
    // Only these four type codes are checked: 3 and 5 count as numeric, 8 and 10 do not.
    EXPECT_TRUE(viewer::IsNumericFieldType(3));
    EXPECT_TRUE(viewer::IsNumericFieldType(5));
    EXPECT_FALSE(viewer::IsNumericFieldType(10));
    EXPECT_FALSE(viewer::IsNumericFieldType(8));
}

TEST(QueryDistinctValues, SortedWithoutRegardToCaseAndAccentsExactRepeatsDropped) {
    // Only exact repeats are dropped: "a" twice becomes one entry, while "a" and "B" keep a
    // case-blind order.
    EXPECT_EQ(viewer::DistinctSortedValues({"a", "B", "a"}), QStringList({"a", "B"}));
    // Letters that differ only in case are both kept, the capital first whatever the input order:
    // b, A, a, B gives A, a, B, b.
    EXPECT_EQ(viewer::DistinctSortedValues({"b", "A", "a", "B", "a"}),
              QStringList({"A", "a", "B", "b"}));
    // Accents are ignored for ordering, so "Águas Compridas" sorts as "Aguas" and lands before
    // "Aguazinha" (s before z), and "São" before "Sapucaia" (o before p).
    EXPECT_EQ(viewer::DistinctSortedValues({"Aguazinha", "Varadouro", "Águas Compridas", "Amparo",
                                            "Águas Compridas", "São Benedito", "Sapucaia"}),
              QStringList({"Águas Compridas", "Aguazinha", "Amparo", "São Benedito", "Sapucaia",
                           "Varadouro"}));
    // Numbers of a field are listed as texts, as the list sorts them.
    EXPECT_EQ(viewer::DistinctSortedValues({"9", "10", "9", ""}), QStringList({"", "10", "9"}));
    // An empty input gives an empty list rather than one blank entry.
    EXPECT_TRUE(viewer::DistinctSortedValues({}).isEmpty());
}

// Every field line is "name : value", and each record ends with a line of 85 dashes.
TEST(QueryReport, RecordLinesAndThe85DashSeparator) {
    const QString dashes(85, u'-');
    EXPECT_EQ(viewer::ReportSeparatorLine(), dashes);
    EXPECT_EQ(viewer::RecordReportLines({"NAME", "BIR74"}, {"Wake", "14484.000000000000000"}),
              QStringList({"NAME : Wake", "BIR74 : 14484.000000000000000", dashes}));
    // An empty value still keeps the " : " joiner, leaving a trailing blank.
    EXPECT_EQ(viewer::RecordReportLines({"NM_BAIR"}, {""}), QStringList({"NM_BAIR : ", dashes}));
}

TEST(QueryReport, AscTableOfTwoRecordsOfTwoFields) {
    const QString dashes(85, u'-');
    const QStringList report = {"NAME : Ashe",      "FIPS : 37009", dashes,
                                "NAME : Alleghany", "FIPS : 37005", dashes};
    // Each line is split at its first colon: "NAME : Ashe" gives header part "NAME " and cell "
    // Ashe", so the blanks around the colon survive into the ";"-joined header and rows.
    EXPECT_EQ(viewer::QueryAscTableLines(report),
              QStringList({"NAME ;FIPS ", " Ashe; 37009", " Alleghany; 37005"}));
}

// The header line is always the first output line, and a row is only pushed when a line without a
// colon closes it.
TEST(QueryReport, AscTableKeepsColonsOfValuesAndEndsRowsAtLinesWithoutColon) {
    const QString dashes(85, u'-');
    // A value holding ":" keeps everything after the first one.
    EXPECT_EQ(viewer::QueryAscTableLines({"HORA : 10:30", dashes}),
              QStringList({"HORA ", " 10:30"}));
    // No separator at all: every line makes the header and no row is ever ended.
    EXPECT_EQ(viewer::QueryAscTableLines({"A : 1", "B : 2"}), QStringList({"A ;B "}));
    // An empty report gives an empty header line alone.
    EXPECT_EQ(viewer::QueryAscTableLines({}), QStringList({""}));
}

// Add does not start from fixed bounds: the first box sets the extent, and an empty extent writes
// no lines at all.
TEST(QueryResultExtent, StartsFromTheFirstMatchNotFromFixedValues) {
    viewer::ResultExtent extent;
    EXPECT_TRUE(extent.IsEmpty());
    EXPECT_TRUE(viewer::ResultExtentLines(extent).isEmpty());
    // Projected coordinates far beyond 1000 in every direction.
    extent.Add({250000, 251000, 9120000, 9119000});
    // The second box reaches further left and down: xmin 249000 and ymin 9118000 come from it,
    // xmax 251000 and ymax 9120000 from the first; the lines are xmin, xmax, ymin, ymax.
    extent.Add({249000, 249500, 9118500, 9118000});
    EXPECT_EQ(viewer::ResultExtentLines(extent),
              QStringList({platform::ScientificText(249000), platform::ScientificText(251000),
                           platform::ScientificText(9118000), platform::ScientificText(9120000)}));
}

TEST(QueryResultExtent, OnePointGivesABoxPointFourWideAndHigh) {
    viewer::ResultExtent extent;
    extent.Add({-47.9, -47.9, -15.8, -15.8});
    const QStringList lines = viewer::ResultExtentLines(extent);
    ASSERT_EQ(lines.size(), 4);
    // A zero-size extent is widened by 0.2 on each side in the lines: -47.9 - 0.2 = -48.1, written
    // as "-4.81000000000000E+0001".
    EXPECT_EQ(lines, QStringList({"-4.81000000000000E+0001", "-4.77000000000000E+0001",
                                  "-1.60000000000000E+0001", "-1.56000000000000E+0001"}));
    const auto box = viewer::ResultRectangle(lines);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->left, -48.1, 1e-12);
    EXPECT_NEAR(box->right, -47.7, 1e-12);
    EXPECT_NEAR(box->bottom, -16.0, 1e-12);
    EXPECT_NEAR(box->top, -15.6, 1e-12);
    EXPECT_NEAR(box->Width(), 0.4, 1e-12);
    EXPECT_NEAR(box->Height(), 0.4, 1e-12);
}

TEST(QueryResultExtent, TwoPointsOnAVerticalLineKeepTheirRealHeight) {
    viewer::ResultExtent extent;
    // Only the zero-width axis is widened: x becomes 9.8 to 10.2, while y keeps its real span from
    // -2 to 3.
    extent.Add({10, 10, 3, 3});
    extent.Add({10, 10, -2, -2});
    const auto box = viewer::ResultRectangle(viewer::ResultExtentLines(extent));
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->Width(), 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(box->bottom, -2);
    EXPECT_DOUBLE_EQ(box->top, 3);
}

TEST(QueryResultExtent, LinesReadBackExactlyThroughTheNumberParser) {
    viewer::ResultExtent extent;
    // The lines keep enough digits that parsing them back lands within 1e-12 of the added values.
    extent.Add({-84.32385254, -75.45697784, 33.88199234, 36.58965302});
    const auto box = viewer::ResultRectangle(viewer::ResultExtentLines(extent));
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->left, -84.32385254, 1e-12);
    EXPECT_NEAR(box->right, -75.45697784, 1e-12);
    EXPECT_NEAR(box->bottom, 33.88199234, 1e-12);
    EXPECT_NEAR(box->top, 36.58965302, 1e-12);
}

TEST(QueryResultExtent, FewerThanFourLinesGiveNoRectangle) {
    EXPECT_FALSE(viewer::ResultRectangle({}).has_value());
    // Three lines are one short of the four needed, so no rectangle is made.
    EXPECT_FALSE(viewer::ResultRectangle({"1", "2", "3"}).has_value());
}

TEST(QuerySearchPage, AddressOfTheFullExtentWithBlankPaddedSides) {
    mapcontrol::Rectangle box;
    box.left = -74;
    box.right = -34.5;
    box.bottom = -33.75;
    box.top = 5.25;
    // Each coordinate has nine decimals, and a positive one gets a leading blank in place of a
    // sign: top 5.25 becomes " 5.250000000". latsup is top, lonsup is left, latinf is bottom and
    // loninf is right.
    EXPECT_EQ(viewer::SearchPageAddress("http://mapas.example.org", box),
              "http://mapas.example.org/pls/publico/varenta.consultas.cons_modulo?p_webmap=S"
              "&p_consulta_base=S&p_latsup= 5.250000000&p_lonsup=-74.000000000"
              "&p_latinf=-33.750000000&p_loninf=-34.500000000");
}

}  // namespace

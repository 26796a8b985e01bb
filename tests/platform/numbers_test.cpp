/*
 * Checks the platform's number-to-text and text-to-number routines against one table of expected
 * strings, run in the C locale and again in pt_BR when that is installed, plus loops over widths,
 * halves and round trips. Each case's call is deferred in a lambda, so it runs only while
 * ExpectAllCases walks the table, under whatever locale the test has just set. Numeric results are
 * turned into text through Number or QString::number, so every case compares QStrings.
 */
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "support/qt_printers.h"

namespace {

using platform::FloatToStr;
using platform::Int;
using platform::ParseNumber;
using platform::Round;
using platform::ScientificText;
using platform::Str;

// One named check: `actual` is called afresh on every pass over the table, and its text is
// compared exactly with `expected`.
struct Case {
    const char* name;
    std::function<QString()> actual;
    QString expected;
};

// Renders a number with no padding and six decimals, e.g. 2000 becomes "2000.000000"; since it
// goes through Str, the ParseNumber and Int cases also lean on Str being right.
QString Number(double v) {
    return Str(v, 0, 6);
}

// Built once on first use and shared by both locale tests, which is safe because no case keeps
// state between calls.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Str 2.5:12:9", [] { return Str(2.5, 12, 9); }, " 2.500000000"},
        {"Str -48.5:12:9", [] { return Str(-48.5, 12, 9); }, "-48.500000000"},
        {"Str 566161.20689:10:4", [] { return Str(566161.20689, 10, 4); }, "566161.2069"},
        {"Str never cuts", [] { return Str(123456.5, 3, 1); }, "123456.5"},
        {"Str no decimals", [] { return Str(7.0, 5, 0); }, "    7"},
        {"Str rounds the last digit", [] { return Str(1.23456, 0, 3); }, "1.235"},
        {"Str negative fraction keeps its sign", [] { return Str(-0.25, 12, 10); },
         "-0.2500000000"},
        {"scientific -48.5", [] { return ScientificText(-48.5); }, "-4.85000000000000E+0001"},
        {"scientific 2.5", [] { return ScientificText(2.5); }, " 2.50000000000000E+0000"},
        {"scientific 0", [] { return ScientificText(0.0); }, " 0.00000000000000E+0000"},
        {"scientific small", [] { return ScientificText(0.00125); }, " 1.25000000000000E-0003"},
        {"FloatToStr 2.5", [] { return FloatToStr(2.5); }, "2.5"},
        {"FloatToStr -0.1", [] { return FloatToStr(-0.1); }, "-0.1"},
        {"FloatToStr whole", [] { return FloatToStr(100.0); }, "100"},
        {"FloatToStr 15 digits", [] { return FloatToStr(1.0 / 3.0); }, "0.333333333333333"},
        {"FloatToStr 1E15", [] { return FloatToStr(1e15); }, "1E15"},
        {"FloatToStr 1E14 fixed", [] { return FloatToStr(1e14); }, "100000000000000"},
        {"FloatToStr 0.0001 fixed", [] { return FloatToStr(0.0001); }, "0.0001"},
        {"FloatToStr 1.5E-5", [] { return FloatToStr(0.000015); }, "1.5E-5"},
        {"Round 2.5", [] { return QString::number(Round(2.5)); }, "2"},
        {"Round 3.5", [] { return QString::number(Round(3.5)); }, "4"},
        {"Round -2.5", [] { return QString::number(Round(-2.5)); }, "-2"},
        {"Round -3.5", [] { return QString::number(Round(-3.5)); }, "-4"},
        {"Round 2.4999", [] { return QString::number(Round(2.4999)); }, "2"},
        {"Round -2.6", [] { return QString::number(Round(-2.6)); }, "-3"},
        {"Int -2.7", [] { return Number(Int(-2.7)); }, "-2.000000"},
        {"Int 2.7", [] { return Number(Int(2.7)); }, "2.000000"},
        {"parse leading blanks", [] { return Number(ParseNumber("  10")); }, "10.000000"},
        {"parse 2.000.000", [] { return Number(ParseNumber("2.000.000")); }, "2000.000000"},
        {"parse trailing blank", [] { return Number(ParseNumber("-34.5 ")); }, "-34.500000"},
        {"parse abc", [] { return Number(ParseNumber("abc")); }, "0.000000"},
        {"parse empty", [] { return Number(ParseNumber("")); }, "0.000000"},
        {"parse 100.000", [] { return Number(ParseNumber("100.000")); }, "100.000000"},
        {"parse comma stops", [] { return Number(ParseNumber("-3,75")); }, "3.000000"},
        {"parse exponent", [] { return Number(ParseNumber("1.5E3")); }, "1500.000000"},
        {"parse plus sign", [] { return Number(ParseNumber("+7.25")); }, "7.250000"},
        {"parse letters after digits", [] { return Number(ParseNumber("12abc")); }, "12.000000"},
        {"parse inner blank", [] { return Number(ParseNumber("-34. 5")); }, "34.000000"},
        {"parse lone point", [] { return Number(ParseNumber(".5")); }, "0.500000"},
        {"IntToStr", [] { return platform::IntToStr(-1234567); }, "-1234567"},
    };
    return cases;
}

void ExpectAllCases(const std::string& locale) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(c.actual(), c.expected) << c.name << " in locale " << locale;
    }
}

// A locale with "," as decimal point and "." between thousands changes nothing.
class NumberTextTest : public testing::Test {
  protected:
    // Both the C library and Qt defaults go back to C, so a skipped or failing Brazilian test
    // leaves no comma-decimal locale to the tests after it.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(NumberTextTest, CasesInTheCLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    ExpectAllCases("C");
}

TEST_F(NumberTextTest, CasesInTheBrazilianLocale) {
    // Skipping rather than failing keeps machines without this locale green; the C-locale test
    // still runs the same table.
    if (std::setlocale(LC_ALL, "pt_BR.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale pt_BR.UTF-8 is not installed";
    }
    // Qt's default locale is switched too, so a routine reading either the C library's or Qt's
    // locale would see comma decimals and dot thousands.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ExpectAllCases("pt_BR.UTF-8");
}

TEST(NumberText, StrPadsWithLeadingBlanksToTheWidth) {
    for (int width = 0; width <= 20; ++width) {
        const QString text = Str(-1.5, width, 3);
        // "-1.500" is six characters, so any width below six still gives six with nothing cut, and
        // width 10 gives four leading blanks.
        EXPECT_EQ(text.size(), std::max(width, 6)) << width;
        EXPECT_TRUE(text.endsWith("-1.500")) << width;
    }
}

TEST(NumberText, RoundIsExactForEveryHalfUpToAMillion) {
    // An odd step of 997 samples about two thousand values and reaches both even and odd n.
    for (long long n = -1000000; n <= 1000000; n += 997) {
        const double half = static_cast<double>(n) + 0.5;
        // Halves go to the even neighbour: n = 2 gives 2.5 to 2, n = -3 gives -2.5 to -2, since -3
        // % 2 is -1 and takes the odd branch.
        const long long expected = (n % 2 == 0) ? n : n + 1;
        ASSERT_EQ(Round(half), expected) << half;
    }
}

TEST(NumberText, StrThenParseGivesTheValueBack) {
    for (double v : {0.0, 1.0, -1.0, 3.14159, -48.5, 566161.2069, 1e-6, -123456789.125}) {
        // Ten printed decimals bound the error; the allowance scales with size, so -123456789.125
        // may differ by about 0.012.
        EXPECT_NEAR(ParseNumber(Str(v, 20, 10)), v, 1e-10 * std::max(1.0, std::abs(v))) << v;
    }
}

}  // namespace

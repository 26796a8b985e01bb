// The attribute filter answered from the table in memory must give exactly what OGR's own
// attribute filter gives when it scans the file: checked expression by expression on a file with
// every kind of field, NULLs, accents and blanks, and on the sample counties.

#include <gtest/gtest.h>

#include <cpl_error.h>

#include <QTemporaryDir>
#include <future>

#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;
using modeltest::OpenLayer;
using modeltest::Square;

namespace {

// The FIDs that OGR's attribute filter finds scanning the file; none for an expression it
// refuses.
std::vector<int> OgrScan(const QString& path, const char* expression) {
    // Each call opens its own dataset, so this scan starts with no filter and at the first
    // feature, and shares no reading state with the layer under test or with other calls.
    GDALDatasetUniquePtr ds(GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR));
    OGRLayer* layer = ds->GetLayer(0);
    // The quiet handler keeps OGR's messages off the test output while it is in scope. The reset
    // clears any earlier error, so the check after the scan sees only errors raised by this
    // expression.
    const CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
    CPLErrorReset();
    std::vector<int> fids;
    if (layer->SetAttributeFilter(expression) == OGRERR_NONE) {
        for (OGRFeatureUniquePtr f(layer->GetNextFeature()); f; f.reset(layer->GetNextFeature())) {
            fids.push_back(static_cast<int>(f->GetFID()));
        }
        // An expression that SetAttributeFilter accepts can still fail while features are read.
        // Whatever was gathered is then dropped, so such an expression counts as finding nothing,
        // as a refused one does.
        if (CPLGetLastErrorType() == CE_Failure) {
            fids.clear();
        }
    }
    return fids;
}

std::vector<int> Features(const Recordset& records) {
    return records.FeatureIndices();
}

class AttributeFilter : public ::testing::Test {
  protected:
    void SetUp() override {
        // The row with ID 3 is NULL in every other field. One 'granito' carries a trailing blank
        // and one text holds an apostrophe and accents, so equality, like and ordering must treat
        // blanks, quotes and accents as OGR does.
        path_ = modeltest::WriteShapefile(
            dir_.path(), "amostras.shp", wkbPolygon,
            {{"ID", OFTInteger, 5},
             {"GRANDE", OFTInteger64, 18},
             {"TEOR", OFTReal, 12, 3},
             {"ROCHA", OFTString, 30},
             {"DATA", OFTDate}},
            {{Square(0, 0, 1), {"1", "9000000000", "1.5", "granito", "2020/01/31"}},
             {Square(1, 0, 1), {"2", "-3", "0.25", "Gnaisse Área", "2021/06/01"}},
             {Square(2, 0, 1), {"3", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
             {Square(3, 0, 1), {"4", "7", "-2", "Caixa D'Água", "1999/12/31"}},
             {Square(4, 0, 1), {"5", "0", "100", "granito ", "2020/01/31"}}});
        layer_ = OpenLayer(path_);
    }

    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<MapLayer> layer_;
};

TEST_F(AttributeFilter, AnswersAsOgrScanningTheFile) {
    const char* const expressions[] = {
        "ID > 2",
        "GRANDE > 5000000000",
        "GRANDE < 0 or GRANDE = 7",
        "TEOR >= 1.5",
        "TEOR between 0 and 2",
        "ROCHA = 'granito'",
        "ROCHA like 'g%'",
        "ROCHA ilike 'G%'",
        "ROCHA like '%Área'",
        "ROCHA = 'Caixa D''Água'",
        "ROCHA in ('granito', 'Gnaisse Área')",
        "ROCHA is null",
        "TEOR is not null and ID <> 1",
        "not (ID = 1 or ROCHA = 'granito')",
        "(ID + 1) * 2 = 8",
        "ROCHA > 'H'",
        "ROCHA < 'H'",
        "DATA = '2020-01-31'",
        "DATA > '2000-01-01' and ID < 5",
        "FID = 2",
        "FID > 1 and ROCHA like 'g%'",
        "ROCHA = 5",
        "ID = 'dois'",
        "ROCHA = = 'x'",
        "NADA = 1",
    };
    int answered = 0;
    for (const char* expression : expressions) {
        const std::vector<int> expected = OgrScan(path_, expression);
        // The layer's answer must match OGR's for every expression. Where OGR refuses one, as it
        // may for the doubled operator or the unknown field near the end, both sides must be
        // empty.
        EXPECT_EQ(Features(layer_->SearchExpression(expression)), expected) << expression;
        answered += expected.empty() ? 0 : 1;
    }
    // Most expressions find something, so the comparison is not one of empty answers.
    EXPECT_GE(answered, 18);
}

TEST_F(AttributeFilter, ARepeatedExpressionIsAnsweredAgainAndAReopenedFileIsAskedAfresh) {
    // The same text is asked twice and must give the same FIDs: 3 and 4, the rows with ID 4 and 5.
    // After SetFile and Open on a one-row file whose ID is 9, the same text must give FID 0 and
    // not the first file's answer.
    EXPECT_EQ(Features(layer_->SearchExpression("ID > 3")), (std::vector<int>{3, 4}));
    EXPECT_EQ(Features(layer_->SearchExpression("ID > 3")), (std::vector<int>{3, 4}));
    const QString other = modeltest::WriteShapefile(
        dir_.path(), "outra.shp", wkbPolygon, {{"ID", OFTInteger, 5}}, {{Square(0, 0, 1), {"9"}}});
    layer_->SetFile(other);
    ASSERT_TRUE(layer_->Open());
    EXPECT_EQ(Features(layer_->SearchExpression("ID > 3")), (std::vector<int>{0}));
}

TEST_F(AttributeFilter, SearchesFromSeveralThreadsAtOnceGiveEachItsOwnAnswer) {
    const char* const expressions[] = {"ID > 2", "ROCHA like 'g%'", "TEOR >= 1.5", "ID > 2"};
    std::vector<std::future<std::vector<int>>> answers;
    for (const char* expression : expressions) {
        // Every search is launched on its own thread at once. "ID > 2" appears twice, so two
        // threads ask the same expression concurrently. The futures keep launch order, so answer i
        // is checked against expressions[i].
        answers.push_back(std::async(std::launch::async, [this, expression] {
            return Features(layer_->SearchExpression(expression));
        }));
    }
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].get(), OgrScan(path_, expressions[i])) << expressions[i];
    }
}

TEST(AttributeFilterOnSamples, CountiesAnswerAsOgr) {
    // The test is skipped when the sample is absent. The last expression, "NAME = ", is
    // incomplete, so the layer and OGR must agree on how it is refused.
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    const auto nc = OpenLayer(path);
    for (const char* expression :
         {"BIR74 > 10000", "NAME like 'W%'", "BIR74 > 10000 and SID74 > 20",
          "(BIR74 < 1000 or BIR74 > 20000) and NAME like '%a%'", "CRESS_ID in (1, 2, 3)",
          "FIPS = '37183'", "NAME = "}) {
        EXPECT_EQ(Features(nc->SearchExpression(expression)), OgrScan(path, expression))
            << expression;
    }
}

}  // namespace

// The classes of a field's values gathered in one pass give what a value-by-value collection of
// the texts gives, for every kind of column.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mapcontrol/factories.h"
#include "mapcontrol/field_classes.h"
#include "model_support.h"

using namespace mapcontrol;

namespace {

// Texts with NULL, blanks and accents; integers close together and far apart, with NULL;
// reals with NULL; dates.
class FieldClassesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Builds a feature on the unit square in column i with five field values in order, where
        // nullopt writes NULL.
        const auto row = [](int i, std::optional<std::string> text, std::optional<std::string> near,
                            std::optional<std::string> far, std::optional<std::string> real,
                            std::optional<std::string> date) {
            return support::ShapeFeature{modeltest::Square(i, 0, 1), {text, near, far, real, date}};
        };
        // Values repeat out of order: granito at rows 0 and 4, Área at 2 and 6, PERTO 7 at 0 and
        // 3, and a date at 0 and 3. Gathering must therefore reuse a class on a repeat and keep
        // the order in which values were first met. Row 1 is NULL throughout, and row 3 has an
        // empty text.
        const QString path = modeltest::WriteShapefile(
            dir_.path(), "c.shp", wkbPolygon,
            {{"ROCHA", OFTString, 20},
             {"PERTO", OFTInteger, 9},
             {"LONGE", OFTInteger64, 18},
             {"TEOR", OFTReal, 10, 2},
             {"DATA", OFTDate}},
            {row(0, "granito", "7", "900000000000", "1.25", "2020-01-31"),
             row(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
             row(2, "Área", "3", "-5", "1.25", "2021-12-01"),
             row(3, "", "7", "900000000000", "-0.5", "2020-01-31"),
             row(4, "granito", "-2", "12", "1.2", std::nullopt),
             row(5, "area", "3", "-5", "0", "2021-12-01"),
             row(6, "Área", "8", "12", "1.25", "1999-07-04")});
        layer_ = modeltest::OpenLayer(path);
    }

    QTemporaryDir dir_;
    std::shared_ptr<MapLayer> layer_;
};

}  // namespace

TEST_F(FieldClassesFixture, GivesTheValueTextsInFirstMetOrderAndEachFeaturesClass) {
    ASSERT_TRUE(layer_->IsOpen());
    for (int field = 0; field < 5; ++field) {
        SCOPED_TRACE(field);
        // The reference is built value by value from each feature's text, in feature order. The
        // one-pass gathering must match it in count and item by item.
        Strings expected;
        for (int f = 0; f < layer_->FeatureCount(); ++f) {
            expected.Add(layer_->ValueAsString(f, field));
        }
        const std::optional<FieldClasses> classes = GatherFieldClasses(*layer_, field);
        ASSERT_TRUE(classes);
        ASSERT_EQ(classes->Count(), expected.Count());
        for (int i = 0; i < expected.Count(); ++i) {
            EXPECT_EQ(classes->Value(i), expected.Item(i)) << i;
        }
        // There must be one class index per feature, and the text of each feature's class must be
        // that feature's own value text.
        ASSERT_EQ(classes->classOfFeature.size(), static_cast<size_t>(layer_->FeatureCount()));
        for (int f = 0; f < layer_->FeatureCount(); ++f) {
            EXPECT_EQ(classes->Value(classes->classOfFeature[static_cast<size_t>(f)]),
                      layer_->ValueAsString(f, field))
                << "feature " << f;
        }
    }
    EXPECT_EQ(GatherFieldClasses(*layer_, 0)->FieldName(), "ROCHA");
}

TEST_F(FieldClassesFixture, NothingForAFieldOutOfRangeOrWhenStopped) {
    // Field 5 is one past the last of five fields, and -1 is below the first. An unopened layer
    // made by CreateMapLayer has no field 0. A callback that returns false stops the gathering,
    // which then yields nothing; one that returns true lets it finish.
    EXPECT_FALSE(GatherFieldClasses(*layer_, 5));
    EXPECT_FALSE(GatherFieldClasses(*layer_, -1));
    EXPECT_FALSE(GatherFieldClasses(*CreateMapLayer(), 0));
    EXPECT_FALSE(GatherFieldClasses(*layer_, 1, [] { return false; }));
    EXPECT_TRUE(GatherFieldClasses(*layer_, 1, [] { return true; }));
}

// The identify result made from the records a press found, without any window: a small polygon
// shapefile with media fields, searched through the map control's layer.

#include <gtest/gtest.h>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "support/qt_printers.h"
#include "support/shapefile_writer.h"
#include "support/test_home.h"
#include "viewer/attribfrm/identify_records.h"
#include "viewer/attribfrm/identify_result.h"

namespace {

using viewer::IdentifyRecords;
using viewer::IdentifyResult;
using viewer::RecordPageFields;

// The polygon shape type that IdentifyRecords receives; the polygon cases in the field tests use
// the same number.
constexpr int kPolygon = 23;

// Writes a two-record polygon shapefile under the test home's drive C and opens it through a
// map-control layer, so every test searches real records without a window.
class IdentifyResultTest : public testing::Test {
  protected:
    // Two overlapping squares, (0,0)-(10,10) and (5,5)-(15,15).
    void SetUp() override {
        const QString path = home_.DriveC() + "/dados/geo.shp";
        // Record one has three photo names, no film and the document "leg;x"; record two has the
        // single photo "z" and the film "rio". FOTO is an 80-character string so that the longer
        // values fit.
        ASSERT_TRUE(support::WriteShapefile(
            path, wkbPolygon, {{"SIGLA_UNID"}, {"FOTO", OFTString, 80}, {"FILME"}, {"DOCUMENTO"}},
            {{support::PolygonWkt({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
              {"Ka", "a;b;c", "", "leg;x"}},
             {support::PolygonWkt({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), {"Kb", "z", "rio", ""}}}));
        layer_->SetFile(path);
        // Every test depends on the open layer, so a failure here stops the test before any search
        // runs.
        ASSERT_TRUE(layer_->Open());
    }

    // Searches the layer at one map point and turns the found records into a result; before stands
    // for the record-page fields left by an earlier press, and recordPagesOn decides whether
    // fields are taken for the record pages instead of being shown.
    IdentifyResult At(double x, double y, bool recordPagesOn = false,
                      const RecordPageFields& before = {}) {
        mapcontrol::Recordset records = layer_->SearchShape(mapcontrol::Point{x, y});
        return IdentifyRecords(records, kPolygon, recordPagesOn, before);
    }

    support::TestHome home_;
    // Each test gets its own fresh layer from the factory.
    std::shared_ptr<mapcontrol::MapLayer> layer_ = mapcontrol::CreateMapLayer();
};

TEST_F(IdentifyResultTest, NothingFoundHasOnlyTheHint) {
    // (50, 50) lies outside both squares.
    const IdentifyResult r = At(50, 50);
    EXPECT_FALSE(r.Found());
    EXPECT_EQ(r.allLines, QStringList{viewer::kNothingFoundLine});
    EXPECT_TRUE(r.recordNumbers.isEmpty());
    EXPECT_TRUE(r.shownLines.isEmpty());
    EXPECT_FALSE(r.area.has_value());
    EXPECT_FALSE(r.photos.named);
    EXPECT_TRUE(r.documentField.isEmpty());
}

TEST_F(IdentifyResultTest, EveryRecordNumberedTheFirstShownWithItsAreaAndMedia) {
    // (7, 7) lies inside both squares, so two records are found in file order.
    const IdentifyResult r = At(7, 7);
    ASSERT_EQ(r.shapes.size(), 2u);
    EXPECT_DOUBLE_EQ(r.shapes[1].extent().left, 5.0);
    EXPECT_EQ(r.recordNumbers, QStringList({"1", "2"}));
    EXPECT_EQ(r.shownLines,
              QStringList({"SIGLA_UNID : Ka", "FOTO : a;b;c", "FILME : ", "DOCUMENTO : leg;x"}));
    EXPECT_EQ(r.allLines, QStringList({"1,SIGLA_UNID : Ka", "1,FOTO : a;b;c",
                                       "1,FILME : ", "1,DOCUMENTO : leg;x", "2,SIGLA_UNID : Kb",
                                       "2,FOTO : z", "2,FILME : rio", "2,DOCUMENTO : "}));
    ASSERT_TRUE(r.area.has_value());
    // Only the first record gives the area: its 10 x 10 square gives 100 square map units.
    EXPECT_DOUBLE_EQ(*r.area, 100.0);

    // Only the first record's media count; its empty film field names nothing.
    EXPECT_TRUE(r.photos.named);
    EXPECT_EQ(r.photos.first, "a");
    // The photo field keeps the last name of the split list, "c" from "a;b;c".
    EXPECT_EQ(r.photos.field, "c");
    EXPECT_EQ(r.photos.list, QStringList({"a", "b", "c"}));
    EXPECT_EQ(r.photos.cells, QStringList({"a", "b", "c"}));
    EXPECT_FALSE(r.films.named);
    EXPECT_EQ(r.document, "leg");
    EXPECT_EQ(r.documentField, "leg;x");
}

TEST_F(IdentifyResultTest, RecordPagesTakeTheFieldsInsteadOfShowingThem) {
    RecordPageFields before;
    before.polygonKind = "ANTIGO";
    before.varentaGroupCode = "G0";
    // (2, 2) lies only in the first square, so there is exactly one record for the record page.
    const IdentifyResult one = At(2, 2, true, before);
    EXPECT_TRUE(one.shownLines.isEmpty());
    EXPECT_EQ(one.allLines.size(), 4);  // the hidden list has every line still
    EXPECT_TRUE(one.databaseInfoFound);
    // SIGLA_UNID on a polygon theme sets the kind GEOLOGIA and takes its value "Ka" as the record
    // key.
    EXPECT_EQ(one.recordPage.polygonKind, "GEOLOGIA");
    EXPECT_EQ(one.recordPage.varentaRecordKey, "Ka");
    EXPECT_EQ(one.recordPage.varentaGroupCode, "G0");  // fields the record lacks stay

    // A kind belongs to one record: after two records none is left.
    const IdentifyResult two = At(7, 7, true, before);
    // The second record clears the kind even though both records carry SIGLA_UNID.
    EXPECT_TRUE(two.recordPage.polygonKind.isEmpty());
}

}  // namespace

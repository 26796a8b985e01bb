// The identify tool on shapefile themes, pressed on a real main window (offscreen) over small
// shapefiles made through OGR: the records found, the identify window's lists and buttons, the
// area, the media names and the record-page fields.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <cmath>
#include <set>

#include "identify_windows.h"
#include "support/test_data.h"
#include "viewer/remote/record_pages.h"

namespace {

using identify_tests::Feature;
using identify_tests::WriteShapefile;

// Drives the identify tool on a real main window over shapefiles that are written under the test
// home; a theme is added by its drive-C path, in the form the viewer uses.
class IdentifyShapefile : public identify_tests::IdentifyWindows {
  protected:
    // Two overlapping squares, (0,0)-(10,10) and (5,5)-(15,15).
    void AddGeologyTheme(const QString& photo = "a;b;c", const QString& secondUnit = "Kb") {
        // The same two overlapping squares as the result tests; photo and secondUnit let each test
        // change the first photo field and the second record's unit.
        WriteShapefile(home_.DriveC() + "/dados/geo.shp", wkbPolygon,
                       {"SIGLA_UNID", "FOTO", "FILME", "DOCUMENTO"},
                       {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"Ka", photo, "", "leg;x"}},
                        {"POLYGON((5 5,15 5,15 15,5 15,5 5))", {secondUnit, "z", "rio", ""}}});
        AddTheme("C:\\dados\\geo.shp");
    }
};

TEST_F(IdentifyShapefile, OverlappingPolygonsGiveTwoRecordsInFidOrder) {
    AddGeologyTheme();
    // (7, 7) falls in both squares.
    IdentifyAt(7, 7);

    EXPECT_TRUE(form2_->isVisible());
    EXPECT_EQ(Texts(form2_->ListBox3), QStringList({"1", "2"}));
    EXPECT_EQ(Texts(form2_->ListBox2),
              QStringList({"SIGLA_UNID : Ka", "FOTO : a;b;c", "FILME : ", "DOCUMENTO : leg;x"}));
    EXPECT_EQ(
        Texts(form2_->ListBox1),
        QStringList({"1,SIGLA_UNID : Ka", "1,FOTO : a;b;c", "1,FILME : ", "1,DOCUMENTO : leg;x",
                     "2,SIGLA_UNID : Kb", "2,FOTO : z", "2,FILME : rio", "2,DOCUMENTO : "}));
    // The map form keeps both shapes found by the press, along with the shape type 23 of the
    // polygon theme.
    ASSERT_EQ(F().Identify.IdentifiedShapes.size(), 2u);
    EXPECT_DOUBLE_EQ(F().Identify.IdentifiedShapes[1].extent().left, 5.0);
    EXPECT_EQ(F().Identify.FeatureShapeType, 23);

    // The first record's area, in squared map units.
    EXPECT_EQ(form15_->Label1->text(), "AREA");
    // The area is written with four decimals and padded on the left to ten characters.
    EXPECT_EQ(form15_->Edit1->text(), "  100.0000");
    EXPECT_EQ(F().Identify.AreaAvailable, 1);

    // A click on the second record shows its lines only.
    form2_->ListBox3->setCurrentRow(1);
    // ListBox3Click is called directly, because setting the row alone does not fire the list's
    // handler.
    form2_->ListBox3Click();
    EXPECT_EQ(Texts(form2_->ListBox2),
              QStringList({"SIGLA_UNID : Kb", "FOTO : z", "FILME : rio", "DOCUMENTO : "}));
}

TEST_F(IdentifyShapefile, MediaNamesComeFromTheFirstRecordOnly) {
    AddGeologyTheme();
    IdentifyAt(7, 7);

    EXPECT_EQ(form12_->Edit1->text(), "a");
    EXPECT_EQ(Texts(form12_->ListBox1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(F().Identify.PhotoField, "c");
    // PhotoLast is the index of the last photo name, which is 2 for the three names a, b and c.
    EXPECT_EQ(F().Identify.PhotoLast, 2);
    EXPECT_EQ(F().Identify.IdentifyList1[2], "c");
    EXPECT_EQ(form12_->Edit3->text(), "leg");
    EXPECT_EQ(F().Identify.DocumentField, "leg;x");
    // The second record's film is not the first's: no film.
    EXPECT_TRUE(F().Identify.FilmField.isEmpty());
    EXPECT_TRUE(form12_->Edit2->text().isEmpty());
    // SpeedButton3 follows the photo names, as the trailing-semicolon test confirms; SpeedButton2
    // stays hidden because the first record names no film.
    EXPECT_FALSE(form2_->SpeedButton3->isHidden());
    EXPECT_TRUE(form2_->SpeedButton2->isHidden());
    EXPECT_FALSE(form2_->SpeedButton6->isHidden());
}

TEST_F(IdentifyShapefile, TrailingSemicolonStillShowsThePhotoButton) {
    // With "a;b;" the photo list has only two names, yet the photo button still shows.
    AddGeologyTheme("a;b;");
    IdentifyAt(2, 2);
    EXPECT_EQ(Texts(form12_->ListBox1), QStringList({"a", "b"}));
    EXPECT_EQ(F().Identify.PhotoField, "b");
    EXPECT_FALSE(form2_->SpeedButton3->isHidden());
}

TEST_F(IdentifyShapefile, AMissLeavesTheWindowClosedAndTheButtonsHidden) {
    AddGeologyTheme();
    // A hit comes first so that the miss has a window, buttons and media names to undo.
    IdentifyAt(2, 2);
    ASSERT_TRUE(form2_->isVisible());
    form2_->close();

    IdentifyAt(2, 13);  // outside both squares
    EXPECT_FALSE(form2_->isVisible());
    // The hidden list holds only the hint line, and no record numbers are shown.
    EXPECT_EQ(Texts(form2_->ListBox1), QStringList({"Selecione algum layer e tente outra vez"}));
    EXPECT_EQ(form2_->ListBox3->count(), 0);
    EXPECT_TRUE(form2_->SpeedButton3->isHidden());
    EXPECT_TRUE(form2_->SpeedButton6->isHidden());
    // The press emptied the media names and the area of the last identify.
    EXPECT_TRUE(form12_->Edit1->text().isEmpty());
    EXPECT_EQ(form12_->ListBox1->count(), 0);
    EXPECT_EQ(F().Identify.AreaAvailable, 0);
    // A miss is silent: no dialog appears.
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(IdentifyShapefile, PointsWithinOneHundredFiftiethOfTheVisibleWidth) {
    // A row and a column of points 0.03 apart about the origin.
    std::vector<Feature> points;
    std::vector<std::pair<double, double>> where;
    // A row along x and a column along y, with points 0.03 apart; the column is shifted by 0.001
    // so that it shares no point with the row at the origin.
    for (int i = -10; i <= 10; ++i) {
        where.push_back({i * 0.03, 0.0});
        where.push_back({0.0, i * 0.03 + 0.001});
    }
    std::vector<std::string> wkts;
    for (const auto& [x, y] : where) {
        wkts.push_back("POINT(" + std::to_string(x) + " " + std::to_string(y) + ")");
    }
    for (size_t i = 0; i < where.size(); ++i) {
        // The c_str pointers stay valid because wkts is fully built before this loop and is not
        // changed afterwards.
        points.push_back({wkts[i].c_str(), {QString::number(i)}});
    }
    WriteShapefile(home_.DriveC() + "/dados/pontos.shp", wkbPoint, {"ID"}, points);
    AddTheme("C:\\dados\\pontos.shp");

    // A view 15 degrees wide, in the map's own proportions.
    const double aspect = double(F().Map1->height()) / F().Map1->width();
    F().Map1->SetExtent({-7.5, 7.5, 7.5 * aspect, -7.5 * aspect});
    ASSERT_NEAR(F().Map1->Extent().Width(), 15.0, 1e-9);

    // With a visible width of 15, the tolerance is 15 / 150 = 0.1, so about three points on each
    // side of the click fall inside it in both the row and the column.
    IdentifyAt(0, 0);
    EXPECT_EQ(F().Identify.FeatureShapeType, 21);
    std::set<QString> expected;
    for (size_t i = 0; i < where.size(); ++i) {
        // Distances are measured from the map point that the pixel click became, not from the
        // exact origin, because a pixel does not land exactly on (0, 0).
        const double d = std::hypot(where[i].first - F().Navigation.ClickMapX,
                                    where[i].second - F().Navigation.ClickMapY);
        // A point within 1e-6 of the circle could fall on either side of it through rounding, so
        // such a layout is refused.
        ASSERT_GT(std::abs(d - 0.1), 1e-6) << "a point lies on the tolerance circle";
        if (d < 0.1) {
            expected.insert("ID : " + QString::number(i));
        }
    }
    std::set<QString> found;
    for (const QString& line : Texts(form2_->ListBox1)) {
        // Drops the record number before the first comma, leaving lines such as "ID : 7".
        found.insert(line.section(',', 1));
    }
    // At least five points must fall inside the circle so that the test is not passing on an empty
    // set.
    EXPECT_GE(expected.size(), 5u);
    EXPECT_EQ(found, expected);
}

// The line theme carries both a polygon field name and a point field name, and type 22 must ignore
// both of them.
TEST_F(IdentifyShapefile, LineThemeSetsNoDatabaseFieldsEvenWithVarentaOn) {
    WriteShapefile(home_.DriveC() + "/dados/rios.shp", wkbLineString, {"SIGLA_UNID", "N_LAB"},
                   {{"LINESTRING(0 0,10 10)", {"Kb", "A1"}}});
    AddTheme("C:\\dados\\rios.shp");
    F().CheckBox1->setChecked(true);
    IdentifyAt(5, 5);

    EXPECT_EQ(F().Identify.FeatureShapeType, 22);
    EXPECT_EQ(form2_->ListBox3->count(), 1);
    EXPECT_EQ(F().Identify.DatabaseInfoFound, 0);
    EXPECT_TRUE(F().Identify.PolygonKind.isEmpty());
    EXPECT_TRUE(F().Identify.PointKind.isEmpty());
    EXPECT_TRUE(F().Identify.VarentaRecordKey.isEmpty());
    EXPECT_FALSE(form16_->isVisible());
}

TEST_F(IdentifyShapefile, VarentaOnWithOneGeologyPolygonOpensItsRecordPageOnly) {
    AddGeologyTheme();
    // The record-page address is built from this host and the record key.
    F().Identify.VarentaHost = "db.example";
    F().CheckBox1->setChecked(true);
    IdentifyAt(2, 2);

    EXPECT_FALSE(form2_->isVisible());
    EXPECT_TRUE(form16_->isVisible());
    EXPECT_EQ(F().Identify.PolygonKind, "GEOLOGIA");
    EXPECT_EQ(F().Identify.VarentaRecordKey, "Ka");
    // The key "Ka" of the single geology polygon becomes p_sigla in the litoestratigrafia page
    // address.
    EXPECT_EQ(form16_->WebBrowser1->Url().toString(),
              "http://db.example/pls/publico/litoestratigrafia.litoestratigrafia.cadastro?"
              "p_sigla=Ka");
    // The next press closes the record page.
    F().SpeedButton6->SetDown(false);
    // With SpeedButton6 up, this press closes the record page that the previous press opened.
    F().map1MouseDown(1, 0, 1, 1);
    EXPECT_FALSE(form16_->isVisible());
}

TEST_F(IdentifyShapefile, VarentaOnWithTwoPolygonsOffersTheSearchButton) {
    AddGeologyTheme();
    F().CheckBox1->setChecked(true);
    // Two records: the identify window opens, together with its button for the database search.
    IdentifyAt(7, 7);

    EXPECT_TRUE(form2_->isVisible());
    EXPECT_FALSE(form2_->varenta->isHidden());
    EXPECT_FALSE(form16_->isVisible());
    // Kinds belong to one record: after two none is left for the record pages.
    EXPECT_TRUE(F().Identify.PolygonKind.isEmpty());
    // DatabaseInfoFound falls to 0 once two records clear the kind.
    EXPECT_EQ(F().Identify.DatabaseInfoFound, 0);

    // A press without database fields hides the button again.
    IdentifyAt(2, 13);
    EXPECT_TRUE(form2_->varenta->isHidden());
}

TEST_F(IdentifyShapefile, IndexSheetNotInTheDatabaseSaysSo) {
    WriteShapefile(home_.DriveC() + "/dados/indice.shp", wkbPolygon, {"INDICE", "VARENTA"},
                   {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"SB24", "N"}}});
    AddTheme("C:\\dados\\indice.shp");
    F().CheckBox1->setChecked(true);
    IdentifyAt(2, 2);

    EXPECT_EQ(F().Identify.FeatureEastOrFlag, "N");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], "Este mapa ainda não se encontra na base de dados do VARENTA");
    EXPECT_FALSE(form16_->isVisible());
}

TEST_F(IdentifyShapefile, RightButtonIdentifiesNothing) {
    AddGeologyTheme();
    F().SpeedButton6->SetDown(true);
    const auto [px, py] = PixelOf(2, 2);
    // The first argument 2 is the right button, as the test name says; the press leaves the window
    // closed and its list empty.
    F().map1MouseDown(2, 0, px, py);
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_EQ(form2_->ListBox3->count(), 0);
}

// The world's countries and cities of the sample data.
class IdentifySamples : public identify_tests::IdentifyWindows {
  protected:
    void SetUp() override {
        // The test is skipped when the sample data is missing; otherwise the naturalearth files
        // are copied under drive C.
        if (!QFile::exists(support::SamplePath("naturalearth_lowres.shp"))) {
            GTEST_SKIP() << "sample data missing";
        }
        support::CopySamples(home_.DriveC() + "/amostra", {"naturalearth_*"});
    }
};

TEST_F(IdentifySamples, CountryUnderThePress) {
    AddTheme("C:\\amostra\\naturalearth_lowres.shp");
    // A press in Brasília must find exactly one country, and its area is in square degrees.
    IdentifyAt(-47.9, -15.8);  // Brasília
    EXPECT_EQ(Texts(form2_->ListBox3), QStringList({"1"}));
    EXPECT_TRUE(Texts(form2_->ListBox2).contains("name : Brazil"));
    EXPECT_TRUE(Texts(form2_->ListBox2).contains("continent : South America"));
    EXPECT_GT(form15_->Edit1->text().trimmed().toDouble(), 500.0);  // square degrees
}

TEST_F(IdentifySamples, CityWithinTheToleranceOfTheWorldView) {
    AddTheme("C:\\amostra\\naturalearth_cities.shp");
    IdentifyAt(2.0, 48.5);  // a little south-west of Paris
    // On the world view the tolerance, the width divided by 150, exceeds 0.6 degrees, which is
    // enough to reach Paris from a point about half a degree south-west of it.
    EXPECT_GT(F().Map1->Extent().Width() / 150.0, 0.6);
    // Exactly one line names Paris; the list is printed if the check fails.
    EXPECT_TRUE(Texts(form2_->ListBox1).filter(QRegularExpression("^\\d+,name : Paris$")).size() ==
                1)
        << Texts(form2_->ListBox1).join('|').toStdString();
}

}  // namespace

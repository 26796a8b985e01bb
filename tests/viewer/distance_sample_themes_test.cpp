// The distance tool on the real main window with real themes: the length of a line is the
// geodesic's, whichever other themes widen the map's full extent (the world theme of the sample
// project puts its middle on longitude 0; Olinda alone keeps it at Olinda).

#include <gtest/gtest.h>

#include <QLineEdit>

#include "geodesic_reference.h"
#include "mapcontrol/map.h"
#include "platform/text_file.h"
#include "support/user_input.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

enum class Themes { SampleProject, OlindaOnly };

class DistanceOnSampleThemes : public ViewerFixture, public testing::WithParamInterface<Themes> {
  protected:
    void SetUp() override {
        MakeForm();
        if (GetParam() == Themes::SampleProject) {
            if (!OpenSampleProject()) {
                GTEST_SKIP() << "sample project missing";
            }
        } else {
            if (support::ExistingSample("olinda1.shp").isEmpty()) {
                GTEST_SKIP() << "sample data missing: olinda1.shp";
            }
            support::CopySample("olinda1", home_.DriveC() + "/amostra", "olinda1");
            platform::WriteTextLines("C:\\amostra\\olinda.jjj", {"amostra\\olinda1.shp"});
            dialogs_.openFileNames.push_back("C:\\amostra\\olinda.jjj");
            Form().Projeto1Click();
            ASSERT_EQ(Form().Map1->Layers().Count(), 1) << Messages().join('\n').toStdString();
        }
        ShowAndSettle(QSize(1024, 730));
    }

    // The pixel of the picture where the map shows `p`.
    QPoint PixelOf(const mapcontrol::Point& p) {
        const mapcontrol::Rectangle e = Form().Map1->Extent();
        const QSize size = Form().Map1->size();
        return {static_cast<int>(std::lround((p.x - e.left) / (e.right - e.left) * size.width())),
                static_cast<int>(std::lround((e.top - p.y) / (e.top - e.bottom) * size.height()))};
    }

    // Shows the line with room around it, presses the ruler, clicks the vertices on the
    // picture and presses the pan tool, which ends the measure. Returns the points clicked.
    std::vector<mapcontrol::Point> Measure(const std::vector<mapcontrol::Point>& vertices) {
        TForm1& form = Form();
        mapcontrol::Rectangle box{vertices.front().x, vertices.front().x, vertices.front().y,
                                  vertices.front().y};
        for (const mapcontrol::Point& v : vertices) {
            box.left = std::min(box.left, v.x);
            box.right = std::max(box.right, v.x);
            box.bottom = std::min(box.bottom, v.y);
            box.top = std::max(box.top, v.y);
        }
        const double margin = std::max(box.right - box.left, box.top - box.bottom) * 0.2;
        form.Map1->SetExtent(
            Box(box.left - margin, box.right + margin, box.bottom - margin, box.top + margin));
        WaitForMapsDrawn();

        support::Click(form.SpeedButton13);
        EXPECT_EQ(form.Modes.DistanceMeasuring, 1);
        std::vector<mapcontrol::Point> clicked;
        for (const mapcontrol::Point& v : vertices) {
            const QPoint pixel = PixelOf(v);
            support::Click(form.Image1, pixel);
            clicked.push_back(form.Map1->ToMapPoint(pixel.x(), pixel.y()));
        }
        EXPECT_EQ(form.Distance.DistancePointCount, static_cast<int>(vertices.size()));
        support::Click(form.SpeedButton5);
        EXPECT_EQ(form.Modes.DistanceMeasuring, 0);
        support::Click(form.SpeedButton5);  // the pan tool up again
        return clicked;
    }
};

TEST_P(DistanceOnSampleThemes, EveryLineMeasuresAsTheGeodesic) {
    for (const ReferenceLine& line : ReferenceLines()) {
        SCOPED_TRACE(line.name);
        const std::vector<mapcontrol::Point> clicked = Measure(line.vertices);
        const double reference = GeodesicKm(clicked);
        const double measured = static_cast<double>(Form().Distance.DistanceTotal);
        EXPECT_NEAR(measured, reference, reference * 0.001);
        EXPECT_NEAR(Form().Edit10->text().chopped(3).trimmed().toDouble(), measured, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DistanceOnSampleThemes,
                         testing::Values(Themes::SampleProject, Themes::OlindaOnly),
                         [](const auto& info) {
                             return info.param == Themes::SampleProject ? "WithTheWorldTheme"
                                                                        : "OlindaAlone";
                         });

}  // namespace
}  // namespace viewer_tests

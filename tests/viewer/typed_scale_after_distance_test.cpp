// "Atualiza escala" after the distance tool, on the sample project: the typed scale shows the
// map at once, not the still picture the distance was measured on.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "mapcontrol/map.h"
#include "support/user_input.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

class TypedScaleAfterDistance : public ViewerFixture {
  protected:
    void SetUp() override {
        MakeForm();
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
        ShowAndSettle(QSize(1024, 730));
    }

    // What the window shows where the map is.
    QImage MapArea() {
        TForm1& form = Form();
        return form.grab(QRect(form.Map1->mapTo(&form, QPoint(0, 0)), form.Map1->size())).toImage();
    }
};

TEST_F(TypedScaleAfterDistance, RedrawsThePictureAtOnce) {
    TForm1& form = Form();
    form.Map1->SetExtent(Box(-35.2, -34.6, -8.3, -7.7));  // Olinda, as a zoom shows it
    form.UpdateScale();
    WaitForMapsDrawn();

    support::Click(form.SpeedButton13);  // the ruler
    support::Click(form.Image1, QPoint(300, 300));
    support::Click(form.Image1, QPoint(400, 200));
    support::Click(form.SpeedButton13);  // the ruler again: it comes up
    ASSERT_FALSE(form.SpeedButton13->Down());
    const QImage measured = MapArea();

    support::TypeText(form.Edit4, "50000");
    support::Click(form.SpeedButton26);  // "Atualiza escala"
    WaitForMapsDrawn();

    EXPECT_TRUE(form.Map1->isVisible());
    const QImage shown = MapArea();
    EXPECT_NE(shown, measured);
    // The window shows the map drawn at the typed scale (the scale bar lies over it), and no
    // longer the measured line.
    const QImage map = form.Map1->grab().toImage().convertToFormat(shown.format());
    const QRect bar(form.Map1->mapFrom(form.Panel2->parentWidget(), form.Panel2->pos()),
                    form.Panel2->size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!bar.contains(x, y) && shown.pixel(x, y) != map.pixel(x, y)) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace viewer_tests

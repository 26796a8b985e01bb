// The scale box and the scale bar after the zooms of the query window and of the coordinate
// window: they describe the extent the map shows afterwards, as after the main window's zooms.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <ostream>

#include "make_window.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/map_scale.h"
#include "viewer/panel.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// A query's result, or corners typed in the coordinate window with its context choice at index 0
// (keeping) or 1 (changing).
enum class ZoomKind { QueryResult, CoordinatesKeepingContext, CoordinatesChangingContext };

struct ZoomCase {
    const char* name;
    ZoomKind kind;
};

// Lets gtest show the case's name in failure messages.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleAfterZoom : public ViewerFixture, public testing::WithParamInterface<ZoomCase> {
  protected:
    // The form gets a fixed size because the expected scale depends on the map's width in pixels.
    // A missing sample project skips the case instead of failing it.
    void SetUp() override {
        TForm1& form = MakeForm();
        form5_ = MakeWindow(windows_.Form5, form, form, form, form);
        form14_ = MakeWindow(windows_.Form14, form.Navigation, form.Modes, form.RemoteSource,
                             *form.Map1, form, form, form);
        form.resize(1000, 700);
        form.show();
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
    }
    // The two dialogs are released before the fixture's own teardown, in the reverse of their
    // making.
    void TearDown() override {
        form14_.reset();
        form5_.reset();
    }

    // South America: the countries of the continent, or the corners typed around them.
    void Zoom(ZoomKind kind) {
        TForm1& form = Form();
        if (kind == ZoomKind::QueryResult) {
            // The countries layer is taken to be the last theme in the list; the assertion checks
            // its name before it is used.
            const int countries = form.CheckListBox1->count() - 1;
            ASSERT_TRUE(
                form.CheckListBox1->item(countries)->text().contains("naturalearth_lowres"));
            form.SelectTheme(countries);
            form.SpeedButton10->SetDown(true);
            form.SpeedButton10Click();
            // The query text goes in before the two buttons are pressed, in this order.
            form5_->Edit1->setText("continent = 'South America'");
            form5_->SpeedButton7Click();
            form5_->SpeedButton19Click();
            return;
        }
        // Twelve boxes in four groups of degrees, minutes and seconds, filled with texts padded as
        // the boxes show them.
        QLineEdit* boxes[] = {form14_->Edit1,  form14_->Edit2,  form14_->Edit3,  form14_->Edit7,
                              form14_->Edit8,  form14_->Edit9,  form14_->Edit4,  form14_->Edit13,
                              form14_->Edit14, form14_->Edit10, form14_->Edit11, form14_->Edit12};
        const QStringList typed = {"  -5", "   0", "0.0000", " -75", "   0", "0.0000",
                                   " -35", "   0", "0.0000", " -35", "   0", "0.0000"};
        for (int i = 0; i < 12; ++i) {
            boxes[i]->setText(typed.at(i));
        }
        form14_->RadioGroup2->SetItemIndex(kind == ZoomKind::CoordinatesChangingContext ? 1 : 0);
        form14_->SpeedButton1Click();
    }

    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm14> form14_;
};

TEST_P(ScaleAfterZoom, ScaleBoxAndBarDescribeTheZoomedExtent) {
    TForm1& form = Form();
    // Kept so the test can show the scale box changed away from its whole-world value.
    const QString wholeWorld = form.Edit4->text();
    const double widthBefore = form.Map1->Extent().Width();

    Zoom(GetParam().kind);

    const mapcontrol::Rectangle shown = form.Map1->Extent();
    // Without a real zoom, the scale checks below could pass on the unchanged map.
    ASSERT_LT(shown.Width(), widthBefore / 3) << "the map did not zoom";
    const double scale = viewer::ScaleDenominator(shown, form.Map1->width());
    // The tolerance is relative to the scale: one part in a billion.
    EXPECT_NEAR(form.Navigation.MapScale, scale, scale * 1e-9);
    EXPECT_EQ(form.Edit4->text(), viewer::ScaleDenominatorText(scale));
    EXPECT_NE(form.Edit4->text(), wholeWorld);
    EXPECT_FALSE(form.Panel2->isHidden());
    // The bar's caption must follow the panel's own width at the same scale.
    EXPECT_EQ(form.Panel2->Caption(), viewer::ScaleBarCaption(form.Panel2->width(), scale));
}

// Cases are named by their `name` field rather than by index.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleAfterZoom,
    testing::Values(ZoomCase{"QueryResult", ZoomKind::QueryResult},
                    ZoomCase{"CoordinatesKeepingContext", ZoomKind::CoordinatesKeepingContext},
                    ZoomCase{"CoordinatesChangingContext", ZoomKind::CoordinatesChangingContext}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_tests

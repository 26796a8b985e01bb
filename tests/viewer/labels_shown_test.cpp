// Labels placed from the label window on the main window, pressed as a user presses them: they
// show on the map at once, at the extent the user is looking at. The picture is left among the
// artefacts.

#include <QLineEdit>
#include <QListWidget>

#include "make_window.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "support/test_data.h"
#include "user_input.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// Pixels of the map that the labels changed: their black text and white rims over the counties.
int ChangedPixels(const QImage& before, const QImage& after) {
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
    }
    return changed;
}

class LabelsShown : public ViewerFixture {};

TEST_F(LabelsShown, AtOnceWithTheDefaultSizeOnTheWholeState) {
    if (support::ExistingSample("nc.shp").isEmpty()) {
        GTEST_SKIP() << "sample data missing";
    }
    support::CopySamples(home_.DriveC() + "/amostra");
    TForm1& form = MakeForm();
    auto form13 = MakeWindow(windows_.Form13, *form.Map1, form, form, form, form);
    dialogs_.openFileNames.push_back("C:\\amostra\\nc.shp");
    form.setWindowState(Qt::WindowNoState);
    ShowAndSettle(QSize(1024, 768));
    support::Click(form.SpeedButton3);  // "Adiciona tema"
    WaitForMapsDrawn();
    ASSERT_EQ(form.Map1->Layers().Count(), 1);
    const QImage before = form.Map1->LastImage();

    ClickListRow(form.CheckListBox1, 0);
    support::Click(form.SpeedButton34);  // "Adiciona textos das tabelas"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form13.get()));
    const auto name = form13->ListBox1->findItems("NAME", Qt::MatchExactly);
    ASSERT_EQ(name.size(), 1);
    ClickListRow(form13->ListBox1, form13->ListBox1->row(name.front()));
    ASSERT_EQ(form13->Edit1->text(), "NAME");
    support::Click(form13->SpeedButton1);  // "Adiciona texto", size 8
    WaitForMapsDrawn();

    const auto layer =
        std::dynamic_pointer_cast<mapcontrol::MapLayer>(form.Map1->Layers().Item("nc"));
    ASSERT_TRUE(layer && layer->Renderer()->AsLabelPlacer());
    const QImage after = form.Map1->LastImage();
    EXPECT_TRUE(after.save(support::ArtifactsFolder() + "/labels_at_once.png"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(ChangedPixels(before, after), 2000);  // the county names
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

}  // namespace
}  // namespace viewer_tests

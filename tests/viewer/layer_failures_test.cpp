// Layers that fail to draw reach the user once each, in one message per render, and the other
// themes stay on the map.

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

#include "mapcontrol/factories.h"
#include "mapcontrol/image_layer.h"
#include "mapcontrol/map.h"
#include "platform/scripted_dialogs.h"
#include "support/test_data.h"
#include "support/test_pictures.h"
#include "viewer/simplefrm/layer_failures.h"
#include "viewer_fixture.h"

namespace {

using mapcontrol::LayerError;

TEST(LayerFailureLog, EachLayerOnceUntilItIsGone) {
    std::shared_ptr<mapcontrol::Layer> a = mapcontrol::CreateImageLayer();
    std::shared_ptr<mapcontrol::Layer> b = mapcontrol::CreateImageLayer();
    viewer::LayerFailureLog log;
    EXPECT_EQ(log.NewFailures({{0, "a broken", a}, {1, "b broken", b}}),
              QStringList({"a broken", "b broken"}));
    // The next redraw, or the other map, fails the same way: nothing new.
    EXPECT_TRUE(log.NewFailures({{0, "a broken", a}}).isEmpty());
    EXPECT_TRUE(log.NewFailures({{1, "b broken elsewhere", b}, {0, "a broken", a}}).isEmpty());
    // The theme loaded again is a new layer object: its failure is news again.
    a = mapcontrol::CreateImageLayer();
    EXPECT_EQ(log.NewFailures({{0, "a broken", a}}), QStringList({"a broken"}));
    // A layer already gone when the message would be shown is not reported.
    std::weak_ptr<mapcontrol::Layer> gone;
    {
        auto c = mapcontrol::CreateImageLayer();
        gone = c;
    }
    EXPECT_TRUE(log.NewFailures({{2, "c broken", gone}}).isEmpty());
}

class LayerFailureForm : public viewer_tests::ViewerFixture {
  protected:
    bool Add(const QString& windowsPath) {
        const int before = Form().CheckListBox1->count();
        dialogs_.openFileNames.push_back(windowsPath);
        Form().SpeedButton3Click();
        return Form().CheckListBox1->count() == before + 1;
    }
};

TEST_F(LayerFailureForm, TruncatedPictureShowsOneMessageAndTheOtherThemesStayDrawn) {
    if (support::ExistingSample("nc.shp").isEmpty()) {
        GTEST_SKIP() << "sample data missing";
    }
    support::CopySample("nc", home_.DriveC() + "/dados", "nc");
    // Over the middle of North Carolina, cut to a third of its size.
    const QString picture = home_.DriveC() + "/dados/cortada.tif";
    support::WriteTiledGeoTiff(picture, 512, 512, {-81.0, -79.0, 36.0, 35.0}, 0, 160, 0);
    support::TruncateFile(picture, 1.0 / 3.0);
    MakeForm();
    ASSERT_TRUE(Add("C:\\dados\\nc.shp"));
    dialogs_.messages.clear();

    ASSERT_TRUE(Add("C:\\dados\\cortada.tif"));
    ASSERT_EQ(dialogs_.messages.size(), 1u)
        << QStringList(dialogs_.messages.begin(), dialogs_.messages.end())
               .join(" | ")
               .toStdString();
    EXPECT_TRUE(dialogs_.messages[0].contains("C:\\dados\\cortada.tif"))
        << dialogs_.messages[0].toStdString();

    // Later redraws, of either map, do not say it again.
    Form().Map1->Refresh();
    Form().Map2->Refresh();
    EXPECT_EQ(dialogs_.messages.size(), 1u);

    // The counties are still there: the picture's place shows them, not white.
    Form().Map1->Refresh();
    const QImage image = Form().Map1->LastImage();
    image.save(support::ArtifactsFolder() + "/truncated_picture_theme.png");
    const mapcontrol::Rectangle view = Form().Map1->Extent();
    const int x = static_cast<int>((-80.0 - view.left) / view.Width() * image.width());
    const int y = static_cast<int>((view.top - 35.5) / view.Height() * image.height());
    EXPECT_NE(QColor(image.pixel(x, y)), QColor(Qt::white));
    EXPECT_NE(QColor(image.pixel(x, y)), QColor(0, 160, 0));
}

// A shapefile cut short is refused with the reason, in Portuguese, after the refusal.
TEST_F(LayerFailureForm, BrokenShapefileIsRefusedSayingWhy) {
    QUINTARA_SAMPLE_OR_SKIP(sample, "nc.shp");
    support::CopySample("nc", home_.DriveC() + "/dados", "ruim");
    QFile shp(home_.DriveC() + "/dados/ruim.shp");
    ASSERT_TRUE(shp.resize(shp.size() / 2));
    MakeForm();
    dialogs_.messages.clear();
    EXPECT_FALSE(Add("C:\\dados\\ruim.shp"));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0],
              "Nao posso adicionar tema\nNão foi possível ler o shapefile "
              "C:\\dados\\ruim.shp: o arquivo .shp está incompleto");
}

TEST_F(LayerFailureForm, PictureTooLargeForOneScreenReadIsRefusedNamingTheFile) {
    ASSERT_TRUE(QDir().mkpath(home_.DriveC() + "/dados"));
    support::WriteHugeStripTiff(home_.DriveC() + "/dados/enorme.tif");
    MakeForm();
    dialogs_.messages.clear();
    EXPECT_FALSE(Add("C:\\dados\\enorme.tif"));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].section('\n', 0, 0), "Nao posso adicionar tema");
    EXPECT_TRUE(dialogs_.messages[0].contains("C:\\dados\\enorme.tif"))
        << dialogs_.messages[0].toStdString();
    EXPECT_EQ(Form().Map1->Layers().Count(), 0);
}

}  // namespace

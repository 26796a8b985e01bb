// A tracking cycle over a remote picture: the geology picture of the loopback MapServer blended
// with the sample project's themes, then the field teams' positions drawn on it. A picture of
// the main window at 1024 x 740 is kept among the artefacts.

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/settings.h"
#include "remote_pictures.h"
#include "support/map_generator_standin.h"
#include "support/mapserver_wms.h"
#include "support/test_data.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/field_teams.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/tracking_window.h"

namespace viewer_tests {
namespace {

class TrackingOverPicture : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        if (!support::MapServerWms::Available() ||
            !QFile::exists(support::SamplePath("amostra.jjj"))) {
            GTEST_SKIP() << "MapServer or the sample data is not installed";
        }
        MakeConnectedForm();
        form14_ = MakeWindow(windows_.Form14, F().Navigation, F().Modes, F().RemoteSource,
                             *F().Map1, F(), F(), F());
        form19_ = MakeWindow(windows_.Form19);
        form21_ = MakeWindow(windows_.Form21, F().RemoteSource, F(), *F().Map1, *F().Image1);
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        ShowMainWindow();

        // One loopback server is MapServer for the built-in WMS paths, the map generator for
        // its own and the position service for the field teams.
        wms_ = std::make_unique<support::MapServerWms>();
        ServeBuiltInSources(*wms_);
        ASSERT_TRUE(OpenSampleProject());
    }
    void TearDown() override {
        form23_.reset();
        form21_.reset();
        form19_.reset();
        form14_.reset();
    }

    TForm21& Tracking() { return *form21_; }

    // The geology picture for the view, blended at half with the themes, in the picture box.
    void ShowGeologyPicture(const mapcontrol::Rectangle& view) {
        F().Map1->SetExtent(view);
        F().UpdateScale();
        F().Conexes1Click();
        form23_->RadioGroup2->SetItemIndex(2);  // "Geol-mil-cont."
        form23_->RadioGroup2Click();
        form23_->SpeedButton37Click();
    }
    void Positions(const QString& prefix, const QByteArray& lines) {
        wms_->Server().SetReply("/cgi-bin/localiza.exe/mandalista?lista=" + prefix, lines);
    }
    // Where the cycle draws a position on the picture box.
    QPoint Pixel(double latitude, double longitude) {
        return remote::PositionPixel(F().Map1->Extent(), F().Image1->size(), latitude, longitude);
    }

    std::unique_ptr<TForm14> form14_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm21> form21_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<support::MapServerWms> wms_;
};

TEST_F(TrackingOverPicture, TheTeamsAreDrawnOnTheBlendedPictureWhichStaysAroundThem) {
    ShowGeologyPicture(Box(-72, -42, -20, 2));
    ASSERT_EQ(F().RemoteSource.PictureMode, 1);
    ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    const QImage blended = F().Image1->Picture();
    const QImage mapPicture = ReadPicture("temp1.bmp");
    ASSERT_EQ(mapPicture.size(), F().Image1->size());

    // The two test teams, joined by lines, and one at Brasília (a city of the top theme).
    Tracking().SpeedButton4Click();
    Positions("KV", home_.ReadFile(ProgramFolderPath("KV.POS")));
    Positions("RW", home_.ReadFile(ProgramFolderPath("RW.POS")));
    Positions("BSB", "BSB,-15.7813944,-47.9179981\r\n");
    Tracking().Memo1->setPlainText("KV,azul\nRW,RGB,10,20,30\nBSB,amarelo");
    Tracking().RadioGroup1->SetItemIndex(0);  // "Liga os pontos"
    Tracking().SpeedButton1Click();

    const QImage& shown = F().Image1->Picture();
    EXPECT_TRUE(F().Map1->isHidden());
    EXPECT_FALSE(F().Image1->isHidden());
    EXPECT_EQ(F().RemoteSource.PictureMode, 1);
    EXPECT_EQ(QColor(shown.pixel(Pixel(-4.5, -65.5))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(Pixel(-4.4, -63))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(Pixel(-6.0, -60.3))), QColor(10, 20, 30));
    EXPECT_EQ(QColor(shown.pixel(Pixel(-15.7813944, -47.9179981))), QColor(255, 255, 0));
    // The blended picture is kept, not replaced by a snapshot of the live map.
    for (const QPoint p : {QPoint(5, 5), QPoint(shown.width() - 5, shown.height() - 5),
                           Pixel(-15.7813944, -47.9179981) + QPoint(0, 20)}) {
        EXPECT_EQ(Colour(shown, p.x(), p.y()), Colour(blended, p.x(), p.y()));
    }
    // Brasília's mark sits on the ring with which the map picture draws the city there.
    const QPoint city = Pixel(-15.7813944, -47.9179981);
    const QRgb land = Colour(mapPicture, city.x() + 10, city.y());
    int ringPixels = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            ringPixels += Colour(mapPicture, city.x() + dx, city.y() + dy) != land;
        }
    }
    EXPECT_GE(ringPixels, 8);

    F().grab().save(support::ArtifactsFolder() + "/tracking_over_blended_picture.png");

    // A second cycle draws over the first: the marks stay (no fresh snapshot of the map).
    Positions("KV", "KV,-8,-68\r\n");
    Tracking().SpeedButton1Click();
    EXPECT_EQ(QColor(F().Image1->Picture().pixel(Pixel(-4.5, -65.5))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(F().Image1->Picture().pixel(Pixel(-8, -68))), QColor(0, 0, 255));
}

}  // namespace
}  // namespace viewer_tests

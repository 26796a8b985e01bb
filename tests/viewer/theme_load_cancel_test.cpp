// A theme whose read the user cancels halfway is not added: the theme list and both maps stay as
// they were (their layers, pictures and extent), and no message is shown; on the theme list alone
// and on the main window's add-theme command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapcontrol/layer.h"
#include "mapcontrol/map.h"
#include "platform/long_work.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "support/long_work_window.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "viewer/model/theme_list.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/themes/theme_list_view.h"
#include "viewer/themes/theme_maps.h"

namespace {

// Big enough that its read lasts far longer than the click on "Cancelar" takes.
constexpr int kBigThemeRecords = 1000000;

// Presses "Cancelar" on the progress window once it shows.
void CancelWhenProgressShows(QString& shownText) {
    // The first function is the condition for acting (a progress window is showing); the second is
    // what is then done on the window thread.
    support::WhenOnWindowThread(
        [] { return support::VisibleProgressWindow() != nullptr; },
        [&shownText] {
            // Every label's text is collected before the press, so the test can check that the
            // window named the file being read.
            for (const QLabel* label : support::VisibleProgressWindow()->findChildren<QLabel*>()) {
                shownText += label->text();
            }
            support::PressCancelar();
        });
}

// Lays the points on a grid 1000 wide: point i = 1234 sits at (234, 1), and its K field is i % 7
// written as text.
std::vector<support::ShapeFeature> ManyPoints() {
    std::vector<support::ShapeFeature> points;
    // Reserving up front avoids regrowing a vector of a million features while the test data is
    // built.
    points.reserve(kBigThemeRecords);
    for (int i = 0; i < kBigThemeRecords; ++i) {
        points.push_back({support::PointWkt(i % 1000, i / 1000), {std::to_string(i % 7)}});
    }
    return points;
}

class ThemeLoadCancel : public testing::Test {
  protected:
    void SetUp() override {
        const QString folder = home_.DriveC() + QStringLiteral("/dados/");
        // A one-record shapefile that loads at once and serves as the theme already listed.
        ASSERT_TRUE(support::WriteShapefile(folder + "pequeno.shp", wkbPoint, {{"K", OFTInteger}},
                                            {{support::PointWkt(1, 2), {"1"}}}));
        // The large file whose read is cancelled halfway.
        ASSERT_TRUE(support::WriteShapefile(folder + "grande.shp", wkbPoint, {{"K", OFTInteger}},
                                            ManyPoints()));
        // Each map gets a nonzero size of its own before any picture is drawn and compared.
        map1_.resize(60, 40);
        map2_.resize(30, 20);
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    mapcontrol::Map map1_;
    mapcontrol::Map map2_;
    QListWidget list_;
    ThemeList themes_;
    ThemeListView view_{themes_, list_};
    ThemeMaps maps_{themes_, map1_, map2_};
};

TEST_F(ThemeLoadCancel, CancelledReadLeavesListAndBothMapsAsBefore) {
    ASSERT_TRUE(maps_.Add(QStringLiteral("C:\\dados\\pequeno.shp")).Added());
    map1_.Refresh();
    map2_.Refresh();
    // Entries, row text, layers and pictures are all captured before the cancelled add, as the
    // state it must leave unchanged.
    const std::vector<ThemeEntry> entries = themes_.Entries();
    const QString row = list_.item(0)->text();
    const auto layer1 = map1_.Layers().All();
    const auto layer2 = map2_.Layers().All();
    const QImage picture1 = map1_.LastImage();
    const QImage picture2 = map2_.LastImage();

    // The progress window shows at once, so the test need not wait half a second for it.
    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    QString shownText;
    CancelWhenProgressShows(shownText);
    const ThemeMaps::AddResult cancelled = maps_.Add(QStringLiteral("C:\\dados\\grande.shp"));
    // A cancel is its own outcome with no message, so the window has nothing to show for it.
    EXPECT_EQ(cancelled.outcome, ThemeMaps::AddResult::Outcome::Cancelled);
    EXPECT_TRUE(cancelled.message.isEmpty());

    EXPECT_TRUE(shownText.contains(QLatin1String("grande.shp"))) << shownText.toStdString();
    EXPECT_EQ(themes_.Entries(), entries);
    ASSERT_EQ(list_.count(), 1);
    EXPECT_EQ(list_.item(0)->text(), row);
    EXPECT_EQ(map1_.Layers().All(), layer1);
    EXPECT_EQ(map2_.Layers().All(), layer2);
    // Redrawing and comparing the pictures catches any trace of the cancelled read that the layer
    // lists might not show.
    map1_.Refresh();
    map2_.Refresh();
    EXPECT_EQ(map1_.LastImage(), picture1);
    EXPECT_EQ(map2_.LastImage(), picture2);
    EXPECT_TRUE(dialogs_.messages.empty());

    // Nothing of the cancelled read is in the way of the next one.
    platform::RemoveSetting(QStringLiteral("LongWork/ShowAfterMs"));
    // This add would be refused as a duplicate base name if the cancelled read had left "grande"
    // in the list, so its success shows it did not.
    ASSERT_TRUE(maps_.Add(QStringLiteral("C:\\dados\\grande.shp")).Added());
    EXPECT_EQ(themes_.Count(), 2);
    EXPECT_EQ(map1_.Layers().Count(), 2);
    EXPECT_EQ(map2_.Layers().Count(), 2);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Pressed as the window system hands the progress window its input, every way of cancelling
// ends the read within a second and adds nothing.
TEST_F(ThemeLoadCancel, EveryWayOfCancellingEndsTheReadWithinASecond) {
    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    // Each way of cancelling comes with a name for the failure output and a function that presses
    // on the given window.
    for (const auto& [name, press] : support::kCancelWays) {
        QElapsedTimer pressed;
        support::WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                                    [&pressed, press = press] {
                                        // The timer starts at the press itself; elapsed() below is
                                        // read only after Add returns.
                                        pressed.start();
                                        press(support::VisibleProgressWindow());
                                    });
        const ThemeMaps::AddResult result = maps_.Add(QStringLiteral("C:\\dados\\grande.shp"));
        // An invalid timer means the progress window never showed and no press was made.
        ASSERT_TRUE(pressed.isValid()) << name;
        EXPECT_LT(pressed.elapsed(), 1000) << name;
        EXPECT_EQ(result.outcome, ThemeMaps::AddResult::Outcome::Cancelled) << name;
        // Every round must leave the list empty; otherwise the next round's add would be refused
        // as a duplicate instead of being cancelled.
        EXPECT_EQ(themes_.Count(), 0) << name;
        EXPECT_EQ(map1_.Layers().Count(), 0) << name;
        EXPECT_TRUE(dialogs_.messages.empty()) << name;
    }
}

TEST_F(ThemeLoadCancel, CancelledOpenOnTheMainWindowLeavesListMapsAndExtentAsBefore) {
    // Without the sample shapefile the main window has nothing to open first, so the test skips.
    if (!QFile::exists(support::SamplePath("nc.shp"))) {
        GTEST_SKIP() << "sample data missing";
    }
    support::CopySample("nc", home_.DriveC() + "/amostra", "nc");
    ViewerWindows windows;
    TForm1 form(windows.ForMainWindow());
    form.resize(800, 600);
    // The scripted dialog answers the next file-open request with this path.
    dialogs_.openFileNames.push_back(QStringLiteral("C:\\amostra\\nc.shp"));
    form.SpeedButton3Click();
    ASSERT_EQ(form.CheckListBox1->count(), 1);
    // The first open's messages are dropped, so only messages from the cancelled add are checked.
    dialogs_.messages.clear();
    const auto layers1 = form.Map1->Layers().All();
    const auto layers2 = form.Map2->Layers().All();
    // Both the map's extent and the navigation's current extent are kept, along with the pictures
    // and the theme counter.
    const mapcontrol::Rectangle extent = form.Map1->Extent();
    const mapcontrol::Rectangle current = form.Navigation.CurrentExtent;
    const QImage picture1 = form.Map1->LastImage();
    const QImage picture2 = form.Map2->LastImage();
    const int counter = form.ThemeCounter;

    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    QString shownText;
    CancelWhenProgressShows(shownText);
    dialogs_.openFileNames.push_back(QStringLiteral("C:\\dados\\grande.shp"));
    form.SpeedButton3Click();

    EXPECT_TRUE(shownText.contains(QLatin1String("grande.shp"))) << shownText.toStdString();
    ASSERT_EQ(form.CheckListBox1->count(), 1);
    EXPECT_TRUE(form.CheckListBox1->item(0)->text().endsWith(QLatin1String("nc.shp")));
    EXPECT_EQ(form.Themes().Count(), 1);
    EXPECT_EQ(form.Map1->Layers().All(), layers1);
    EXPECT_EQ(form.Map2->Layers().All(), layers2);
    // The cancelled add must not use up a theme number.
    EXPECT_EQ(form.ThemeCounter, counter);
    // The extents are compared side by side for the map and for the navigation, each with a
    // floating-point equality check.
    for (const auto& [now, before] : {std::pair{form.Map1->Extent(), extent},
                                      std::pair{form.Navigation.CurrentExtent, current}}) {
        EXPECT_DOUBLE_EQ(now.left, before.left);
        EXPECT_DOUBLE_EQ(now.right, before.right);
        EXPECT_DOUBLE_EQ(now.top, before.top);
        EXPECT_DOUBLE_EQ(now.bottom, before.bottom);
    }
    EXPECT_EQ(form.Map1->LastImage(), picture1);
    EXPECT_EQ(form.Map2->LastImage(), picture2);
    EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace

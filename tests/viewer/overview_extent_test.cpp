// CurrentExtent, which the remote pictures, the corner boxes and the identify read, is the main
// map's extent as soon as a navigation step has put it, before any map is drawn (an action holds
// its drawings until its end); drawing the overview only draws its box and changes no state.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "navigation_fixture.h"
#include "support/user_input.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"

namespace {

using viewer_tests::NavigationFixture;

// Layer drawings of one map since the last Take.
class DrawCounter {
  public:
    explicit DrawCounter(mapcontrol::Map& map) {
        QObject::connect(&map, &mapcontrol::Map::AfterLayerDraw, &context_, [this] { ++count_; });
    }
    int Take() { return std::exchange(count_, 0); }

  private:
    QObject context_;
    int count_ = 0;
};

bool SameExtent(const mapcontrol::Rectangle& a, const mapcontrol::Rectangle& b) {
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

void ExpectSameExtent(const mapcontrol::Rectangle& actual, const mapcontrol::Rectangle& expected) {
    const double tolerance = 1e-9 * std::max(1.0, expected.Width());
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
}

bool IsExtentBoxYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
}

class OverviewExtentTest : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample data missing";
        }
        ShowAndSettle(QSize(1024, 740));
        F().RadioGroup1->SetItemIndex(0);  // the overview shown
        F().RadioGroup1Click();
        WaitForMapsDrawn();
        main_ = std::make_unique<DrawCounter>(*F().Map1);
        overview_ = std::make_unique<DrawCounter>(*F().Map2);
    }

  public:
    // A left-button drag on the main map, through its window: the moves and the release are
    // queued before the press, which returns only when the map's tool ends.
    void DragOnMainMap(QPoint from, QPoint to) {
        QWindow* window = F().windowHandle();
        const QPoint a = F().Map1->mapTo(&F(), from);
        const QPoint b = F().Map1->mapTo(&F(), to);
        QTimer::singleShot(0, &F(), [window, a, b] {
            QTest::mouseMove(window, (a + b) / 2);
            QTest::mouseMove(window, b);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, b);
        });
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, a);
    }

  protected:
    std::unique_ptr<DrawCounter> main_;
    std::unique_ptr<DrawCounter> overview_;
};

struct Step {
    const char* name;
    std::function<void(OverviewExtentTest&, TForm1&)> press;
};

TEST_F(OverviewExtentTest, EveryNavigationStepPutsCurrentExtentBeforeAnyDrawing) {
    const std::vector<Step> steps{
        {"zoom in", [](OverviewExtentTest&, TForm1& f) { support::Click(f.SpeedButton2); }},
        {"zoom out", [](OverviewExtentTest&, TForm1& f) { support::Click(f.SpeedButton4); }},
        {"pan",
         [](OverviewExtentTest& t, TForm1& f) {
             support::Click(f.SpeedButton5);
             const QPoint centre = f.Map1->rect().center();
             t.DragOnMainMap(centre, centre + QPoint(80, 40));
         }},
        {"zoom window",
         [](OverviewExtentTest& t, TForm1& f) {
             support::Click(f.SpeedButton7);
             const QPoint centre = f.Map1->rect().center();
             t.DragOnMainMap(centre - QPoint(120, 60), centre + QPoint(40, 90));
         }},
        {"full extent", [](OverviewExtentTest&, TForm1& f) { support::Click(f.SpeedButton1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const mapcontrol::Rectangle before = F().Map1->Extent();
        {
            // Held as an action holds it: nothing is drawn until the hold ends.
            const mapcontrol::OneDrawing hold;
            step.press(*this, F());
            EXPECT_EQ(main_->Take(), 0);
            EXPECT_EQ(overview_->Take(), 0);
            EXPECT_FALSE(SameExtent(F().Map1->Extent(), before)) << "the map stayed";
            ExpectSameExtent(F().Navigation.CurrentExtent, F().Map1->Extent());
        }
        WaitForMapsDrawn();
        EXPECT_GT(main_->Take(), 0);
        overview_->Take();
        ExpectSameExtent(F().Navigation.CurrentExtent, F().Map1->Extent());
    }
}

// The window made larger while the overview is still to outline the extent (the zoom window
// tool's button turns that on): the main map is refitted to its new shape, and CurrentExtent
// follows it before anything is drawn.
TEST_F(OverviewExtentTest, ResizeWhileTheOverviewFollowsRefitsCurrentExtentBeforeAnyDrawing) {
    support::Click(F().SpeedButton7);
    ASSERT_EQ(F().Navigation.ExtentChanged, 1);
    mapcontrol::Map& map = *F().Map1;
    const mapcontrol::Rectangle before = map.Extent();
    const QSize sizeBefore = map.size();
    {
        const mapcontrol::OneDrawing hold;
        F().resize(1180, 740);
        // The map's drawing after the resize comes once the window thread is idle; held, the
        // map then waits for the end of the hold.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return map.size() != sizeBefore && !map.RefreshWaiting(); }, 60000));
        EXPECT_EQ(main_->Take(), 0);
        EXPECT_EQ(overview_->Take(), 0);
        ASSERT_FALSE(SameExtent(map.Extent(), before)) << "the map kept its shape";
        ExpectSameExtent(F().Navigation.CurrentExtent, map.Extent());
    }
    WaitForMapsDrawn();
    ExpectSameExtent(F().Navigation.CurrentExtent, map.Extent());
}

// Drawing the overview by itself leaves CurrentExtent as it was, and outlines the extent the
// main map shows.
TEST_F(OverviewExtentTest, DrawingTheOverviewChangesNoState) {
    support::Click(F().SpeedButton2);  // zoom in: the box lies inside the overview
    WaitForMapsDrawn();
    main_->Take();
    overview_->Take();
    mapcontrol::Rectangle elsewhere;
    elsewhere.left = 1;
    elsewhere.right = 3;
    elsewhere.bottom = 1;
    elsewhere.top = 2;
    F().Navigation.CurrentExtent = elsewhere;
    F().Navigation.ExtentChanged = 1;

    F().Map2->Refresh();
    WaitForMapsDrawn();

    EXPECT_GT(overview_->Take(), 0);
    EXPECT_EQ(main_->Take(), 0);
    ExpectSameExtent(F().Navigation.CurrentExtent, elsewhere);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0) << "the box is drawn";
    // The box is the main map's extent: yellow inside its pixels on the overview only.
    const mapcontrol::Map& overview = *F().Map2;
    const mapcontrol::Rectangle view = overview.Extent();
    const mapcontrol::Rectangle shown = F().Map1->Extent();
    const double sx = overview.width() / view.Width();
    const double sy = overview.height() / view.Height();
    const QRect box =
        QRect(QPoint(int((shown.left - view.left) * sx), int((view.top - shown.top) * sy)),
              QPoint(int((shown.right - view.left) * sx), int((view.top - shown.bottom) * sy)))
            .adjusted(-2, -2, 2, 2);
    int inside = 0;
    int outside = 0;
    const QImage& picture = overview.LastImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (IsExtentBoxYellow(picture.pixel(x, y))) {
                (box.contains(x, y) ? inside : outside) += 1;
            }
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace

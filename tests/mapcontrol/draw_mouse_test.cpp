// Mouse events, pointers and the two modal tools of the map widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "mapcontrol/map.h"

using mapcontrol::Map;
using mapcontrol::Rectangle;

namespace {

// Mouse events as the window system delivers them (the widget-level part of it).
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers, QPoint at) {
    // The local point is also turned into a global one, as the window system would give both;
    // sendEvent delivers at once, so any handler has run before Send returns.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}
void Press(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at) {
    Send(w, QEvent::MouseButtonPress, b, b, m, at);
}
void Release(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at) {
    // After a release no button is held any more, so buttons is NoButton.
    Send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, m, at);
}
void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
    // Move sends LeftButton as held by default, as in a drag; pass NoButton for a plain hover.
    Send(w, QEvent::MouseMove, Qt::NoButton, held, Qt::NoModifier, at);
}
void DoubleClick(QWidget* w, QPoint at) {
    // Press, release, double-click, release: the double-click event takes the place of the second
    // press, so the map sees two downs and two ups for one double click.
    Press(w, Qt::LeftButton, {}, at);
    Release(w, Qt::LeftButton, {}, at);
    Send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {}, at);
    Release(w, Qt::LeftButton, {}, at);
}

// 200 x 100 pixels showing x 0..200, y 0..100: one unit per pixel, y up.
class MouseTest : public ::testing::Test {
  protected:
    // A 200 by 100 widget showing x 0..200 and y 0..100 gives one map unit per pixel, with map y
    // equal to 100 minus the pixel row: row 10 is y 90.
    void SetUp() override {
        map_.resize(200, 100);
        map_.show();
        Rectangle view;
        view.left = 0;
        view.right = 200;
        view.top = 100;
        view.bottom = 0;
        map_.SetExtent(view);
        // mouseUps_ counts every MouseUp, so tests can check that a modal tool swallowed its
        // release.
        QObject::connect(&map_, &Map::MouseUp, [this](int, int, int, int) { ++mouseUps_; });
    }

    Map map_;
    int mouseUps_ = 0;
};

TEST_F(MouseTest, EventsCarryButtonShiftAndPixel) {
    std::vector<std::vector<int>> downs;
    std::vector<std::vector<int>> moves;
    int doubles = 0;
    // The signals carry button, shift state and pixel; per the expectations below, left is 1 and
    // right 2, shift 1, and control plus alt give 6, so control is 2 and alt 4.
    QObject::connect(&map_, &Map::MouseDown, [&](int b, int s, int x, int y) {
        downs.push_back({b, s, x, y});
    });
    QObject::connect(&map_, &Map::MouseMove, [&](int b, int s, int x, int y) {
        moves.push_back({b, s, x, y});
    });
    QObject::connect(&map_, &Map::DblClick, [&] { ++doubles; });
    Press(&map_, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    Release(&map_, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    Press(&map_, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(30, 40));
    Release(&map_, Qt::RightButton, {}, QPoint(30, 40));
    Move(&map_, QPoint(50, 60), Qt::NoButton);
    DoubleClick(&map_, QPoint(5, 5));
    // At least two downs, because the double click at the end adds more.
    ASSERT_GE(downs.size(), 2u);
    EXPECT_EQ(downs[0], (std::vector<int>{1, 1, 10, 20}));
    EXPECT_EQ(downs[1], (std::vector<int>{2, 6, 30, 40}));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back()[2], 50);
    EXPECT_EQ(moves.back()[3], 60);
    EXPECT_EQ(doubles, 1);
    EXPECT_GE(mouseUps_, 2);
}

// TrackRectangle runs its own loop and returns only on release, so the moves and the release are
// queued with a zero timer before calling it; the timer fires inside that loop.
TEST_F(MouseTest, TrackRectangleReturnsTheDraggedBoxOnRelease) {
    Rectangle tracked;
    QObject::connect(&map_, &Map::MouseDown, [&](int, int, int, int) {
        QTimer::singleShot(0, [&] {
            Move(&map_, QPoint(60, 30));
            Move(&map_, QPoint(120, 80));
            Release(&map_, Qt::LeftButton, {}, QPoint(120, 80));
        });
        tracked = map_.TrackRectangle();  // modal: returns only after the release above
    });
    Press(&map_, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_DOUBLE_EQ(tracked.left, 20);
    EXPECT_DOUBLE_EQ(tracked.right, 120);
    // Pixel rows 10 and 80 become y 90 and 20, so top and bottom are swapped from the drag's rows.
    EXPECT_DOUBLE_EQ(tracked.top, 90);     // pixel row 10
    EXPECT_DOUBLE_EQ(tracked.bottom, 20);  // pixel row 80
    EXPECT_EQ(mouseUps_, 0);               // the release ended the tool and went no further
}

// Here the press went to another widget, so the tracking starts from the cursor position set
// below, (150, 20), and the release at row 70 gives bottom 100 - 70 = 30.
TEST_F(MouseTest, TrackRectangleAfterAPressOnAnotherWidget) {
    QPushButton other;
    other.show();
    Press(&other, Qt::LeftButton, {}, QPoint(1, 1));
    QCursor::setPos(map_.mapToGlobal(QPoint(150, 20)));
    QTimer::singleShot(0, [&] {
        Move(&map_, QPoint(170, 70));
        Release(&map_, Qt::LeftButton, {}, QPoint(170, 70));
    });
    const Rectangle tracked = map_.TrackRectangle();
    EXPECT_DOUBLE_EQ(tracked.right, 170);
    EXPECT_DOUBLE_EQ(tracked.bottom, 30);
    EXPECT_EQ(mouseUps_, 0);
}

// A drag from (100, 50) to (80, 70) is 20 pixels left and 20 rows down; the view moves the other
// way, so left and right grow by 20, and so do top and bottom.
TEST_F(MouseTest, PanMovesTheViewWithTheDrag) {
    QObject::connect(&map_, &Map::MouseDown, [&](int, int, int, int) {
        QTimer::singleShot(0, [&] {
            Move(&map_, QPoint(80, 70));
            Release(&map_, Qt::LeftButton, {}, QPoint(80, 70));
        });
        map_.Pan();
    });
    Press(&map_, Qt::LeftButton, {}, QPoint(100, 50));
    // Dragged 20 pixels left and 20 down: the view moved 20 units right and 20 up.
    const Rectangle view = map_.Extent();
    EXPECT_DOUBLE_EQ(view.left, 20);
    EXPECT_DOUBLE_EQ(view.right, 220);
    EXPECT_DOUBLE_EQ(view.top, 120);
    EXPECT_DOUBLE_EQ(view.bottom, 20);
    EXPECT_EQ(mouseUps_, 0);
}

// Hiding the map during tracking ends it with a zero-width rectangle; the press afterwards checks
// that the map still takes input.
TEST_F(MouseTest, HidingTheMapEndsATrackingThatGetsNoRelease) {
    QTimer::singleShot(0, [&] { map_.hide(); });
    const Rectangle tracked = map_.TrackRectangle();
    EXPECT_DOUBLE_EQ(tracked.Width(), 0);
    Press(&map_, Qt::LeftButton, {}, QPoint(1, 1));  // and the map works on
}

// Each pointer value picks a Qt cursor shape, and MousePointer gives the value back unchanged; 0
// falls back to the arrow.
TEST(MousePointer, ValuesPickTheirCursors) {
    Map map;
    const std::vector<std::pair<int, Qt::CursorShape>> cases = {
        {Map::ArrowPointer, Qt::ArrowCursor},
        {Map::IdentifyPointer, Qt::WhatsThisCursor},
        {Map::ZoomPointer, Qt::CrossCursor},
        {Map::PanPointer, Qt::OpenHandCursor},
        {0, Qt::ArrowCursor}};
    for (const auto& [value, shape] : cases) {
        map.SetMousePointer(value);
        EXPECT_EQ(map.MousePointer(), value);
        EXPECT_EQ(map.cursor().shape(), shape) << value;
    }
}

}  // namespace

// Where the identify and area windows first appear: on a corner of the map, inside the screen,
// never over the menu or the theme list, on the screens a user has (1280 x 1024, 1024 x 768) and
// when there is less room than the window needs.

#include <gtest/gtest.h>

#include "viewer/window_placement.h"

namespace {

using viewer::MapCorner;
using viewer::MapCornerPosition;

// The map of a maximised main window: right of the theme list and the tools, below the menu and
// the panel, above the status rows.
QRect MaximisedMap(QSize screen) {
    return QRect(QPoint(330, 58), QPoint(screen.width() - 5, screen.height() - 80));
}

TEST(WindowPlacement, ResultWindowsLieOnTheMapInsideTheScreen) {
    const QSize identify(532, 356);
    const QSize area(272, 96);
    const struct {
        const char* name;
        QSize screen;
        QSize frame;
        MapCorner corner;
    } rows[] = {
        {"identify, 1280 x 1024", {1280, 1024}, identify, MapCorner::TopRight},
        {"area, 1280 x 1024", {1280, 1024}, area, MapCorner::BottomRight},
        {"identify, 1024 x 768", {1024, 768}, identify, MapCorner::TopRight},
        {"area, 1024 x 768", {1024, 768}, area, MapCorner::BottomRight},
    };
    for (const auto& row : rows) {
        const QRect screen(QPoint(0, 0), row.screen);
        const QRect map = MaximisedMap(row.screen);
        const QRect frame(MapCornerPosition(map, row.frame, screen, row.corner), row.frame);
        EXPECT_TRUE(map.contains(frame)) << row.name;
        // Clear of the corner's two edges by a few pixels, on the side the corner names.
        EXPECT_EQ(map.right() - frame.right(), 8) << row.name;
        if (row.corner == MapCorner::TopRight) {
            EXPECT_EQ(frame.top() - map.top(), 8) << row.name;
        } else {
            EXPECT_EQ(map.bottom() - frame.bottom(), 8) << row.name;
        }
    }
}

TEST(WindowPlacement, WithoutRoomTheScreenComesFirstThenTheMapsTopLeft) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect map;
        QSize frame;
        MapCorner corner;
        QPoint expected;
    } rows[] = {
        // Narrower than the window: it starts at the map's left edge.
        {"small map", QRect(300, 100, 300, 200), {532, 356}, MapCorner::TopRight, {300, 108}},
        {"small map, bottom",
         QRect(300, 100, 300, 200),
         {272, 96},
         MapCorner::BottomRight,
         {320, 196}},
        // Near the screen's right and bottom edges the screen's edges win.
        {"map at the right edge",
         QRect(800, 600, 224, 168),
         {532, 356},
         MapCorner::TopRight,
         {492, 412}},
        // A map partly off the screen counts only where it is on it; the screen's edge wins.
        {"map hanging off the screen",
         QRect(500, 50, 900, 900),
         {532, 356},
         MapCorner::TopRight,
         {492, 58}},
        // A map off the screen (a hidden window): the screen's own corner.
        {"map off the screen",
         QRect(3000, 3000, 400, 300),
         {532, 356},
         MapCorner::TopRight,
         {484, 8}},
        {"no map", QRect(), {272, 96}, MapCorner::BottomRight, {744, 664}},
        // Larger than the screen: its top-left corner shows.
        {"window larger than the screen",
         QRect(330, 58, 690, 630),
         {1200, 900},
         MapCorner::TopRight,
         {0, 0}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MapCornerPosition(row.map, row.frame, screen, row.corner), row.expected)
            << row.name;
    }
}

TEST(WindowPlacement, ScreenThatDoesNotStartAtTheOriginIsRespected) {
    // A second screen right of the first, its top taken by a panel.
    const QRect screen(1280, 30, 1024, 738);
    const QRect map(1610, 88, 690, 600);
    const QRect frame(MapCornerPosition(map, {532, 356}, screen, MapCorner::TopRight),
                      QSize(532, 356));
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_TRUE(map.contains(frame));
    EXPECT_EQ(frame.topLeft(), QPoint(1610 + 690 - 8 - 532, 96));
}

}  // namespace

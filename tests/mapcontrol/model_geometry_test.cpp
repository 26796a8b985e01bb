/*
 * Checks the model's rectangle and shape arithmetic. For rectangles it covers scaling about the
 * centre, sides kept as they are written, and intersection and containment that count touching
 * edges. For shapes it covers polygon area with holes, across parts and at large projected
 * coordinates, extents and coordinates of points and lines, and rectangles turned into closed
 * rings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mapcontrol/geometry.h"

using mapcontrol::Point;
using mapcontrol::Rectangle;
using mapcontrol::Shape;
using mapcontrol::ShapeKind;

TEST(ModelRectangle, ScaleKeepsCentreAndScalesBothSides) {
    // The sides are given as left, right, top, bottom, so {0, 10, 8, 0} is 10 wide and 8 high with
    // its centre at (5, 4). Scaling by 0.8 gives 8 by 6.4, so left becomes 5 - 4 = 1 and top
    // becomes 4 + 3.2 = 7.2. Scaling by 1.25 then restores the width to 10.
    Rectangle r{0, 10, 8, 0};
    r.ScaleRectangle(0.8);
    EXPECT_DOUBLE_EQ(r.Width(), 8);
    EXPECT_DOUBLE_EQ(r.Height(), 6.4);
    EXPECT_DOUBLE_EQ(r.Center().x, 5);
    EXPECT_DOUBLE_EQ(r.Center().y, 4);
    EXPECT_DOUBLE_EQ(r.left, 1);
    EXPECT_DOUBLE_EQ(r.top, 7.2);
    r.ScaleRectangle(1.25);
    EXPECT_DOUBLE_EQ(r.Width(), 10);
}

TEST(ModelRectangle, SidesWrittenOneAtATimeAreNotReordered) {
    Rectangle r{0, 10, 8, 0};
    r.left = 20;  // for a moment left lies right of right, as when a caller moves a box
    EXPECT_DOUBLE_EQ(r.left, 20);
    EXPECT_DOUBLE_EQ(r.right, 10);
    r.right = 30;
    EXPECT_DOUBLE_EQ(r.Width(), 10);
    EXPECT_DOUBLE_EQ(r.left, 20);
}

TEST(ModelRectangle, IntersectsCountsTouchingEdgesAndIgnoresSideOrder) {
    const Rectangle a{0, 10, 10, 0};
    // {10, 20, 10, 0} shares only the edge x = 10 and still intersects. {10.5, ...} starts half a
    // unit away and does not. Containment includes the corner (10, 10).
    EXPECT_TRUE(a.Intersects({10, 20, 10, 0}));
    EXPECT_TRUE(a.Intersects({20, 5, 0, 20}));  // written the wrong way round
    EXPECT_FALSE(a.Intersects({10.5, 20, 10, 0}));
    EXPECT_TRUE(a.Contains({10, 10}));
    EXPECT_FALSE(a.Contains({10, 10.01}));
}

TEST(ModelShape, AreaSubtractsHolesWhateverTheRingOrientation) {
    // Outer ring counter-clockwise here, hole clockwise: the area must not depend on it.
    const Shape square(
        ShapeKind::Polygon,
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}}},
        {false, true});
    // The outer square's 100 minus the 2 x 2 hole's 4 gives 96. The flags mark the second ring as
    // the hole.
    EXPECT_DOUBLE_EQ(square.area(), 96);
    const Shape twoParts(ShapeKind::Polygon, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
                                              {{5, 5}, {8, 5}, {8, 7}, {5, 7}, {5, 5}}});
    // Without hole flags, both rings count as separate parts: 1 + 3 * 2 = 7.
    EXPECT_DOUBLE_EQ(twoParts.area(), 7);
    EXPECT_DOUBLE_EQ(Shape::FromPoint({3, 4}).area(), 0);
    EXPECT_DOUBLE_EQ(Shape(ShapeKind::Line, {{{0, 0}, {10, 0}}}).area(), 0);
}

TEST(ModelShape, AreaKeepsPrecisionForLargeProjectedCoordinates) {
    // A 1 m x 1 m square in UTM coordinates: naive shoelace loses the metre to rounding.
    const double x = 712345.0;
    const double y = 9123456.0;
    const Shape square(ShapeKind::Polygon,
                       {{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}}});
    // Each shoelace product x * y here is about 6.5e12, yet the result must stay within 1e-9 of
    // one square metre.
    EXPECT_NEAR(square.area(), 1.0, 1e-9);
}

TEST(ModelShape, ExtentAndCoordinates) {
    const Shape point = Shape::FromPoint({3, 4});
    EXPECT_DOUBLE_EQ(point.x(), 3);
    EXPECT_DOUBLE_EQ(point.y(), 4);
    const Shape line(ShapeKind::Line, {{{0, 0}, {10, 2}}, {{-4, 6}, {1, 1}}});
    const Rectangle e = line.extent();
    EXPECT_DOUBLE_EQ(e.left, -4);
    EXPECT_DOUBLE_EQ(e.right, 10);
    EXPECT_DOUBLE_EQ(e.top, 6);
    EXPECT_DOUBLE_EQ(e.bottom, 0);
    // x() of the line is 3, the middle of its extent from -4 to 10.
    EXPECT_DOUBLE_EQ(line.x(), 3);
    EXPECT_TRUE(Shape().IsNull());
    EXPECT_TRUE(Shape().extent().IsNull());
}

TEST(ModelShape, FromRectangleIsAClosedRingOfTheNormalisedBox) {
    // The sides are given swapped: left 10, right 0, top 0, bottom 5. The ring must still span 0
    // to 10 by 0 to 5, for an area of 50, with five points because the first point is repeated to
    // close it.
    const Shape box = Shape::FromRectangle({10, 0, 0, 5});
    ASSERT_EQ(box.PartCount(), 1);
    EXPECT_EQ(box.Part(0).size(), 5u);
    EXPECT_DOUBLE_EQ(box.area(), 50);
    EXPECT_DOUBLE_EQ(box.extent().left, 0);
    EXPECT_DOUBLE_EQ(box.extent().top, 5);
}

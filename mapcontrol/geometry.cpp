/*
 * Rectangle's tests and unions work on normalised copies, so sides written in either order give
 * the same answers. Shape keeps its parts and one hole flag per part, and derives its extent,
 * centre and area from the vertices on each call.
 */
#include "mapcontrol/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mapcontrol {

double Rectangle::Width() const {
    return std::abs(right - left);
}

double Rectangle::Height() const {
    return std::abs(top - bottom);
}

// The centre and signed half-sizes keep the rectangle's orientation. For left 0, right 10, top 8,
// bottom 0 at f = 0.8, the centre is (5, 4), the half-width 4 and the half-height 3.2, giving 1,
// 9, 7.2 and 0.8.
void Rectangle::ScaleRectangle(double f) {
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double halfWidth = (right - left) / 2 * f;
    const double halfHeight = (top - bottom) / 2 * f;
    left = cx - halfWidth;
    right = cx + halfWidth;
    top = cy + halfHeight;
    bottom = cy - halfHeight;
}

Rectangle Rectangle::Normalized() const {
    return {std::min(left, right), std::max(left, right), std::max(top, bottom),
            std::min(top, bottom)};
}

bool Rectangle::Intersects(const Rectangle& other) const {
    const Rectangle a = Normalized();
    const Rectangle b = other.Normalized();
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool Rectangle::Contains(const Point& p) const {
    const Rectangle a = Normalized();
    return p.x >= a.left && p.x <= a.right && p.y >= a.bottom && p.y <= a.top;
}

Point Rectangle::Center() const {
    return {(left + right) / 2, (top + bottom) / 2};
}

Rectangle Rectangle::United(const Rectangle& other) const {
    // IsNull means all four sides are zero, so a zero-size rectangle at the origin is also
    // ignored.
    if (IsNull())
        return other.Normalized();
    if (other.IsNull())
        return Normalized();
    const Rectangle a = Normalized();
    const Rectangle b = other.Normalized();
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::max(a.top, b.top),
            std::min(a.bottom, b.bottom)};
}

Shape::Shape(ShapeKind kind, std::vector<std::vector<Point>> parts, std::vector<bool> holes)
    : kind_(kind), parts_(std::move(parts)), holes_(std::move(holes)) {
    // This pads or cuts the hole flags to one per part, which lets area() index holes_ by part
    // without a check.
    holes_.resize(parts_.size(), false);
}

Shape Shape::FromPoint(const Point& p) {
    return Shape(ShapeKind::Point, {{p}});
}

Shape Shape::FromRectangle(const Rectangle& r) {
    const Rectangle n = r.Normalized();
    // The ring is closed by repeating the first vertex and runs top-left, top-right, bottom-right,
    // bottom-left.
    return Shape(ShapeKind::Polygon, {{{n.left, n.top},
                                       {n.right, n.top},
                                       {n.right, n.bottom},
                                       {n.left, n.bottom},
                                       {n.left, n.top}}});
}

bool Shape::IsHole(int i) const {
    return i >= 0 && static_cast<size_t>(i) < holes_.size() && holes_[static_cast<size_t>(i)];
}

Rectangle Shape::extent() const {
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const auto& part : parts_) {
        for (const Point& p : part) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // No vertices leaves the infinities crossed, and a shape without them gets the null rectangle.
    if (minX > maxX)
        return {};
    return {minX, maxX, maxY, minY};
}

double Shape::x() const {
    // Only a Point shape answers with its first vertex; a MultiPoint uses its extent's centre.
    if (kind_ == ShapeKind::Point && !parts_.empty() && !parts_[0].empty())
        return parts_[0][0].x;
    return extent().Center().x;
}

double Shape::y() const {
    if (kind_ == ShapeKind::Point && !parts_.empty() && !parts_[0].empty())
        return parts_[0][0].y;
    return extent().Center().y;
}

namespace {

double RingArea(const std::vector<Point>& ring) {
    if (ring.size() < 3)
        return 0;
    double twice = 0;
    // Relative to the first vertex: large coordinates (UTM metres) lose no precision.
    const Point o = ring[0];
    // This is a fan of triangles from the first vertex (shoelace). For the closed square
    // (0,0),(2,0),(2,2),(0,2),(0,0), the terms are 4, 4 and 0, so twice is 8 and the area is 4.
    // The repeated closing vertex adds nothing.
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
        const double x1 = ring[i].x - o.x, y1 = ring[i].y - o.y;
        const double x2 = ring[i + 1].x - o.x, y2 = ring[i + 1].y - o.y;
        twice += x1 * y2 - x2 * y1;
    }
    // The absolute value makes ring direction irrelevant, so only the hole flag decides the sign
    // in area().
    return std::abs(twice) / 2;
}

}  // namespace

double Shape::area() const {
    if (kind_ != ShapeKind::Polygon)
        return 0;
    double total = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const double a = RingArea(parts_[i]);
        total += holes_[i] ? -a : a;
    }
    return total;
}

}  // namespace mapcontrol

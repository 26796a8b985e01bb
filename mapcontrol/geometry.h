#pragma once

#include <vector>

#include <QMetaType>

namespace mapcontrol {

struct Point {
    double x = 0;
    double y = 0;
};

// Map rectangle. The four sides are plain members that callers write one at a time, so they are
// never reordered; top is normally the larger y. Width and Height are the absolute extents.
struct Rectangle {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    double Width() const;
    double Height() const;
    // Multiplies width and height by f, keeping the centre (10 x 8 at 0.8 gives 8 x 6.4).
    void ScaleRectangle(double f);
    // True when the two rectangles share at least one point (touching edges count).
    bool Intersects(const Rectangle& other) const;
    bool Contains(const Point& p) const;
    Point Center() const;
    // Same rectangle with left <= right and bottom <= top.
    Rectangle Normalized() const;
    // Smallest rectangle holding both (normalised); a null rectangle on either side is ignored.
    Rectangle United(const Rectangle& other) const;
    bool IsNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

enum class ShapeKind { Null, Point, Line, Polygon, MultiPoint };

// A feature's geometry as a value: copyable, independent of the layer and record set it came
// from. Points: one part holding the point(s). Lines: one part per line string. Polygons: one
// part per ring, `IsHole(i)` telling inner rings from outer ones.
class Shape {
  public:
    Shape() = default;
    static Shape FromPoint(const Point& p);
    // The rectangle as a closed polygon ring (for drawing extent boxes).
    static Shape FromRectangle(const Rectangle& r);
    Shape(ShapeKind kind, std::vector<std::vector<Point>> parts, std::vector<bool> holes = {});

    ShapeKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ShapeKind::Null || parts_.empty(); }
    int PartCount() const { return static_cast<int>(parts_.size()); }
    const std::vector<Point>& Part(int i) const { return parts_[static_cast<size_t>(i)]; }
    const std::vector<std::vector<Point>>& Parts() const { return parts_; }
    bool IsHole(int i) const;

    Rectangle extent() const;
    // A point shape's coordinates; for other kinds the centre of the extent.
    double x() const;
    double y() const;
    // Area in squared map units: outer rings minus holes. Zero for points and lines.
    double area() const;

  private:
    ShapeKind kind_ = ShapeKind::Null;
    std::vector<std::vector<Point>> parts_;
    std::vector<bool> holes_;
};

}  // namespace mapcontrol

Q_DECLARE_METATYPE(mapcontrol::Shape)

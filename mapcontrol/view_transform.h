#pragma once

#include <QPointF>
#include <QSize>

#include "mapcontrol/geometry.h"

namespace mapcontrol {

// The rectangle the widget really shows for a requested one: the same centre, one side grown so
// that map units per pixel are equal in x and y. Sides keep their orientation (a rectangle whose
// top lies below its bottom stays that way). A size without pixels leaves the rectangle as it is.
Rectangle FitToAspect(const Rectangle& requested, QSize pixels);

// Map units <-> pixels for one view; pixel (0, 0) is the top-left corner of the top-left pixel.
class ViewTransform {
  public:
    ViewTransform(const Rectangle& extent, QSize pixels);

    QPointF ToPixel(double x, double y) const { return {(x - left_) * sx_, (top_ - y) * sy_}; }
    Point ToMap(double px, double py) const;
    // Pixels per map unit along x; the fitted views used for drawing have the same along y.
    double PixelsPerUnit() const { return sx_; }
    const Rectangle& Extent() const { return extent_; }
    double Left() const { return left_; }
    double Top() const { return top_; }
    double ScaleX() const { return sx_; }
    double ScaleY() const { return sy_; }
    QSize Size() const { return pixels_; }

  private:
    Rectangle extent_;
    QSize pixels_;
    double left_, top_, sx_, sy_;
};

}  // namespace mapcontrol

#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "mapcontrol/mouse_codes.h"

// The picture box that stands in for the live map while a remote picture, a memory screen or
// the distance tool is shown. Its picture is drawn unscaled from the top-left corner.
//
// The mouse handlers are plain replaceable functions, because the distance tool and the
// connection windows swap the mouse-down handler while the program runs. Their arguments follow
// the map widget's events: buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    using MouseHandler = std::function<void(int button, int shift, int x, int y)>;

    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    // Replaces the picture and repaints.
    void SetPicture(const QImage& picture);
    // For drawing in place: paint on the returned image, then call update().
    QImage& Canvas() { return picture_; }
    // Stretched pictures fill the box; otherwise they are drawn at their own size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;
    std::function<void()> OnDblClick;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
    bool stretch_ = false;
};

// The map widget's codes for a mouse button and for the keyboard modifiers.
using mapcontrol::MouseButtonCode;
using mapcontrol::ShiftCode;

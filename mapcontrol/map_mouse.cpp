// Mouse events of the map and its two modal tools, the rubber band and the pan.
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

#include "mapcontrol/map.h"
#include "mapcontrol/mouse_codes.h"

namespace mapcontrol {

void Map::mousePressEvent(QMouseEvent* event) {
    if (tracking_ != Tracking::None) {
        return;
    }
    lastPress_ = event->position().toPoint();
    pressOnSelf_ = true;
    emit MouseDown(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), lastPress_.x(),
                   lastPress_.y());
}

void Map::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (tracking_ != Tracking::None) {
        if (!trackingLive_) {
            return;  // moves queued behind the release must not change the result
        }
        trackNow_ = at;
        if (tracking_ == Tracking::Rectangle && rubberBand_ != nullptr) {
            rubberBand_->setGeometry(QRect(trackStart_, trackNow_).normalized());
        } else {
            update();
        }
        return;
    }
    emit MouseMove(MouseButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(),
                   at.y());
}

void Map::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (tracking_ != Tracking::None) {
        if (trackingLive_) {
            trackNow_ = at;  // the release ends the tool and goes no further
        }
        EndTracking();
        return;
    }
    pressOnSelf_ = false;
    emit MouseUp(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void Map::mouseDoubleClickEvent(QMouseEvent*) {
    if (tracking_ == Tracking::None) {
        emit DblClick();
    }
}

void Map::keyPressEvent(QKeyEvent* event) {
    if (tracking_ != Tracking::None && event->key() == Qt::Key_Escape) {
        if (trackingLive_) {
            trackNow_ = trackStart_;
        }
        EndTracking();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Map::hideEvent(QHideEvent* event) {
    EndTracking();  // a hidden map gets no release; the tool must not wait for one
    QWidget::hideEvent(event);
}

QPoint Map::TrackingStart() const {
    // The press usually reached this map (its MouseDown handler starts the tool); when it came
    // through another widget, the cursor is where the drag starts.
    return pressOnSelf_ ? lastPress_ : mapFromGlobal(QCursor::pos());
}

void Map::RunTrackingLoop(Tracking mode) {
    tracking_ = mode;
    trackingLive_ = true;
    trackStart_ = trackNow_ = TrackingStart();
    if (mode == Tracking::Rectangle) {
        if (rubberBand_ == nullptr) {
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
        }
        rubberBand_->setGeometry(QRect(trackStart_, QSize()));
        rubberBand_->show();
    } else {
        setCursor(Qt::ClosedHandCursor);
    }
    grabMouse();
    QPointer<Map> self(this);
    QEventLoop loop;
    trackingLoop_ = &loop;
    loop.exec();
    if (!self) {
        return;
    }
    trackingLoop_ = nullptr;
    releaseMouse();
    if (rubberBand_ != nullptr) {
        rubberBand_->hide();
    }
    tracking_ = Tracking::None;
    pressOnSelf_ = false;
    SetMousePointer(mousePointer_);
}

void Map::EndTracking() {
    trackingLive_ = false;
    if (trackingLoop_ != nullptr) {
        trackingLoop_->quit();
    }
}

Rectangle Map::TrackRectangle() {
    if (tracking_ != Tracking::None || !isVisible()) {
        return Rectangle{};  // nothing to drag on: an empty rectangle, which SetExtent ignores
    }
    QPointer<Map> self(this);
    RunTrackingLoop(Tracking::Rectangle);
    if (!self) {
        return Rectangle{};
    }
    const Point a = ToMapPoint(trackStart_.x(), trackStart_.y());
    const Point b = ToMapPoint(trackNow_.x(), trackNow_.y());
    Rectangle r;
    r.left = std::min(a.x, b.x);
    r.right = std::max(a.x, b.x);
    r.bottom = std::min(a.y, b.y);
    r.top = std::max(a.y, b.y);
    return r;
}

void Map::Pan() {
    if (tracking_ != Tracking::None || !isVisible()) {
        return;
    }
    QPointer<Map> self(this);
    RunTrackingLoop(Tracking::Pan);
    if (!self) {
        return;
    }
    const QPoint moved = trackNow_ - trackStart_;
    if (moved.isNull()) {
        update();
        return;
    }
    const Rectangle view = Extent();
    const double dx = -moved.x() * (view.right - view.left) / std::max(1, width());
    const double dy = moved.y() * (view.top - view.bottom) / std::max(1, height());
    Rectangle shifted = view;
    shifted.left += dx;
    shifted.right += dx;
    shifted.top += dy;
    shifted.bottom += dy;
    SetExtent(shifted);
}

}  // namespace mapcontrol

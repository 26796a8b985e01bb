/*
 * A widget that paints a held image and forwards mouse events to replaceable handlers. SetPicture
 * and SetStretch store their value and repaint. paintEvent fills the background, then draws the
 * image either stretched to the widget or at its own size from the top-left corner. Each mouse
 * event becomes the map widget's button and shift codes and goes to its handler, when one is set.
 */
#include "viewer/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    // Opaque painting fits because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (picture_.isNull()) {
        return;
    }
    if (stretch_) {
        painter.drawImage(rect(), picture_);
    } else {
        painter.drawImage(0, 0, picture_);
    }
}

namespace {
void Dispatch(const PictureBox::MouseHandler& handler, const QMouseEvent* event,
              Qt::MouseButtons buttons) {
    if (handler) {
        const QPoint p = event->position().toPoint();
        handler(MouseButtonCode(buttons), ShiftCode(event->modifiers()), p.x(), p.y());
    }
}
}  // namespace

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Press and release pass the one button that changed; a move passes every button held.
    Dispatch(OnMouseDown, event, event->button());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    Dispatch(OnMouseMove, event, event->buttons());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    Dispatch(OnMouseUp, event, event->button());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnDblClick) {
        OnDblClick();
    }
}

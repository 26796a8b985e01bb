/*
 * A framed Qt panel that can paint a centred caption. Changing the caption or its painting switch
 * repaints; paintEvent draws the frame first, then the caption.
 */
#include "viewer/panel.h"

#include <QPainter>

Panel::Panel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
}

void Panel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::SetCaptionPainted(bool painted) {
    captionPainted_ = painted;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // An empty caption draws nothing, even with painting on.
    if (captionPainted_ && !caption_.isEmpty()) {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    }
}

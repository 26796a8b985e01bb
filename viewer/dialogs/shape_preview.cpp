/*
 * A fixed 40 by 25 swatch that paints its brush colour inside a black outline and repaints on each
 * colour change.
 */
#include "viewer/dialogs/shape_preview.h"

#include <QPainter>

ShapePreview::ShapePreview(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(40, 25);
}

void ShapePreview::SetBrushColor(const QColor& color) {
    brushColor_ = color;
    update();
}

void ShapePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brushColor_);
    // The -1 keeps the right and bottom outline edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

#pragma once

#include <QColor>
#include <QWidget>

// The colour preview of the symbol editors: a rectangle with a black outline, filled with the
// brush colour.
class ShapePreview : public QWidget {
    Q_OBJECT
  public:
    explicit ShapePreview(const QString& name, QWidget* parent = nullptr);

    const QColor& BrushColor() const { return brushColor_; }
    void SetBrushColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brushColor_ = Qt::white;
};

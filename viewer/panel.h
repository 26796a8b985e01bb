#pragma once

#include <QFrame>
#include <QString>

// A framed panel with an optional caption drawn in its middle, under any child controls
// (the scale bar writes its length there).
class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(const QString& name, QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};

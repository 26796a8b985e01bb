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
    // Whether the panel paints its caption; off where a child shows it instead (the scale bar's
    // picture), so no stray bit of it shows between the children.
    void SetCaptionPainted(bool painted);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    bool captionPainted_ = true;
};

#pragma once

#include <QLineEdit>
#include <QStringList>

// A line edit sized for the widest of the texts it is meant to show. That width is only its
// preferred one: a layout short of room shrinks it, so no box holds its window wider than the
// screen.
class FittedEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FittedEdit(const QString& name, QWidget* parent = nullptr);

    // The texts whose widest one the box should show whole.
    void SetWidestTexts(const QStringList& samples);

    QSize sizeHint() const override;

  private:
    QStringList samples_;
};

// Puts the text in the box and shows it from its first character, as a box too narrow for it
// should: the sign and the leading digits matter more than the last decimals.
void ShowFromStart(QLineEdit& box, const QString& text);

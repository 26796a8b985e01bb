#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QVBoxLayout;

// A captioned box of radio buttons addressed by position. ItemIndex is -1 when no item is
// chosen. Clicked() is emitted for the user's clicks only; SetItemIndex from code is silent, so
// handlers never run because another handler changed the choice.
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& name, const QString& caption, QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    QStringList Items() const;
    int Count() const { return static_cast<int>(group_.buttons().size()); }
    int ItemIndex() const { return group_.checkedId(); }
    void SetItemIndex(int index);

  signals:
    void Clicked();

  private:
    QButtonGroup group_;
    QVBoxLayout* layout_;
};

#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QGridLayout;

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
    // The items run down the columns, as many in each as the first needs (7 items in 2
    // columns: 4 and 3). One column at creation.
    void SetColumns(int columns);
    int Columns() const { return columns_; }

  signals:
    void Clicked();

  private:
    QButtonGroup group_;
    void PlaceItems();

    QGridLayout* layout_;
    int columns_ = 1;
};

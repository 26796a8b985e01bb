#pragma once

#include <QStyledItemDelegate>

// Gives every row of a list a fixed height (0 keeps the style's height) and at least a given
// width, so a list scrolls sideways over that width as its texts need.
class ListExtentDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit ListExtentDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void SetItemHeight(int pixels) { itemHeight_ = pixels; }
    int ItemHeight() const { return itemHeight_; }
    void SetHorizontalExtent(int pixels) { horizontalExtent_ = pixels; }
    int HorizontalExtent() const { return horizontalExtent_; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (itemHeight_ > 0) {
            size.setHeight(itemHeight_);
        }
        size.setWidth(std::max(size.width(), horizontalExtent_));
        return size;
    }

  private:
    int itemHeight_ = 0;
    int horizontalExtent_ = 0;
};

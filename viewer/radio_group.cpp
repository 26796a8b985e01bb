/*
 * A group box of radio buttons numbered by position. SetItems replaces the buttons, giving each
 * its index as its group id, and PlaceItems lays them out down the columns. The group's idClicked
 * is forwarded as Clicked(). SetItemIndex only calls setChecked, which does not emit it.
 */
#include "viewer/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>

#include <QGridLayout>
#include <algorithm>

RadioGroup::RadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(this), layout_(new QGridLayout(this)) {
    setObjectName(name);
    layout_->setContentsMargins(8, 4, 8, 4);
    layout_->setVerticalSpacing(2);
    layout_->setHorizontalSpacing(6);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int) { emit Clicked(); });
}

void RadioGroup::SetItems(const QStringList& items) {
    for (QAbstractButton* button : group_.buttons()) {
        group_.removeButton(button);
        layout_->removeWidget(button);
        button->hide();
        // Old buttons are hidden and deleted later, so a button still inside one of its own event
        // calls is not freed under it.
        button->deleteLater();
    }
    int id = 0;
    for (const QString& text : items) {
        group_.addButton(new QRadioButton(text, this), id++);
    }
    PlaceItems();
}

void RadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    PlaceItems();
}

void RadioGroup::PlaceItems() {
    const int count = Count();
    // Rows are the count divided by the columns, rounded up. With 7 items in 2 columns there are 4
    // rows, so item 5 goes to row 1, column 1. With no items the loop never divides by zero rows.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        QAbstractButton* button = group_.button(i);
        layout_->removeWidget(button);
        layout_->addWidget(button, i % rows, i / rows);
    }
}

QStringList RadioGroup::Items() const {
    QStringList texts;
    for (int i = 0; i < Count(); ++i) {
        texts << group_.button(i)->text();
    }
    return texts;
}

void RadioGroup::SetItemIndex(int index) {
    // An index with no button, such as -1 or one past the end, falls through to clearing every
    // mark.
    if (QAbstractButton* button = group_.button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: an exclusive group will not uncheck its last button, so lift the rule briefly.
    group_.setExclusive(false);
    for (QAbstractButton* button : group_.buttons()) {
        button->setChecked(false);
    }
    group_.setExclusive(true);
}

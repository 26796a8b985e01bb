#pragma once

// Where the style draws a list entry's check box, for tests that press it as a user does.

#include <QListWidget>
#include <QRect>
#include <QStyle>
#include <QStyleOptionViewItem>

inline QRect CheckBoxOf(QListWidget& list, QListWidgetItem& item) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualItemRect(&item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
}

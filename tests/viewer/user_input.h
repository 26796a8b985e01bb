#pragma once

// Presses on lists and tabs as a user presses them, through the window (see
// support/user_input.h).

#include <QListWidget>
#include <QTabWidget>

#include "list_check_box.h"
#include "support/user_input.h"

namespace viewer_tests {

// A click on the shown part of a list entry (a wide entry may run under a neighbour of the list),
// scrolled into view first.
inline void ClickListRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QRect shown =
        list->visualItemRect(item) & list->viewport()->visibleRegion().boundingRect();
    support::Click(list->viewport(), shown.center());
}

// A click on the check box of a list entry.
inline void ClickListCheckBox(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    support::Click(list->viewport(), CheckBoxOf(*list, *item).center());
}

inline void ClickTab(QTabWidget* tabs, int index) {
    support::Click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
}

}  // namespace viewer_tests

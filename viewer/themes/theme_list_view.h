#pragma once

// Keeps a list widget in step with the theme list: one row per theme, its item text and check
// mark, in the model's order. The widget's signals are blocked while it follows the model, so its
// own signals mean a user's click. Themes coming or going rebuild the rows (no row stays
// selected); a move carries its row along, a change of text or check mark keeps the rows.

#include "viewer/model/theme_list.h"

class QListWidget;

class ThemeListView final : public ThemeListObserver {
  public:
    ThemeListView(ThemeList& themes, QListWidget& list);
    ~ThemeListView() override;
    ThemeListView(const ThemeListView&) = delete;
    ThemeListView& operator=(const ThemeListView&) = delete;

    // The check mark the user left on each row, top first.
    std::vector<bool> CheckMarks() const;
    // The last selected row; -1 when none is.
    int SelectedRow() const;
    // Selects the row alone (a row that holds no theme changes nothing).
    void Select(int row);

    void ThemesReset() override;
    void ThemeMoved(int from, int to) override;
    void ThemeChanged(int row) override;

  private:
    ThemeList& themes_;
    QListWidget& list_;
};

#pragma once

// The themes on the map, top first: each with its file's path, its display text, its check
// mark, its statistical flag, what the labels and classification windows attach, and the layer
// object that sits in both maps. A plain model: it shows nothing and says nothing; its checks
// return what they found, and one observer (the list widget's adapter) hears of every change.
// ThemeMaps keeps both maps in step with it.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "viewer/model/theme_items.h"

namespace mapcontrol {
class Layer;
}  // namespace mapcontrol

// What the labels window attaches to a theme; defined by that window.
struct ThemeLabels;
// What the classification window attaches to a theme; defined by that window.
struct ThemeClassification;

struct Theme {
    QString path;
    std::optional<QString> displayText;  // none: the list shows the path alone
    bool checked = true;
    int statistical = 0;  // the theme was classified statistically
    std::shared_ptr<mapcontrol::Layer> layer;
    std::shared_ptr<ThemeLabels> labels;
    std::shared_ptr<ThemeClassification> classification;

    ThemeEntry Entry() const { return {path, checked, displayText}; }
};

// Whether a theme file may join the list, and if not, why.
enum class ThemeAdmission { Accepted, Duplicate, UnknownKind, Full };
// The message that tells the user why a theme was refused; empty for an accepted one.
QString AdmissionMessage(ThemeAdmission admission);

// Hears of the model's changes, after they are made.
class ThemeListObserver {
  public:
    virtual ~ThemeListObserver() = default;
    // Themes came or went: every row is to be shown anew.
    virtual void ThemesReset() = 0;
    virtual void ThemeMoved(int from, int to) = 0;
    // The theme's display text or check mark changed.
    virtual void ThemeChanged(int row) = 0;
};

class ThemeList {
  public:
    ThemeList() = default;
    ThemeList(const ThemeList&) = delete;
    ThemeList& operator=(const ThemeList&) = delete;

    // The one observer, or none (null).
    void SetObserver(ThemeListObserver* observer) { observer_ = observer; }

    int Count() const { return static_cast<int>(themes_.size()); }
    bool Empty() const { return themes_.empty(); }
    const Theme& At(int row) const { return themes_.at(static_cast<size_t>(row)); }
    std::vector<ThemeEntry> Entries() const;
    QStringList Paths() const;
    // The statistical flag of a row; 0 for a row that holds no theme.
    int Statistical(int row) const { return row >= 0 && row < Count() ? At(row).statistical : 0; }

    // Refused: a theme of the same base name, a file that is no theme, a full list.
    ThemeAdmission Admission(const QString& path) const;

    // Changes of rows and check marks; ThemeMaps makes them, keeping the maps in step. A row
    // that holds no theme changes nothing (false).
    void Insert(int row, Theme theme);
    bool Remove(int row);
    void Replace(std::vector<Theme> themes);
    void Clear() { Replace({}); }
    // Moves one theme to another row (those between move up or down by one).
    bool Move(int from, int to);
    bool SetChecked(int row, bool checked);

    // The display text a user gave; none shows the path alone.
    void SetDisplayText(int row, std::optional<QString> displayText);
    void SetStatistical(int row, int value);
    void SetLabels(int row, std::shared_ptr<ThemeLabels> labels);
    void SetClassification(int row, std::shared_ptr<ThemeClassification> classification);

  private:
    bool Holds(int row) const { return row >= 0 && row < Count(); }
    Theme& Row(int row) { return themes_[static_cast<size_t>(row)]; }

    std::vector<Theme> themes_;
    ThemeListObserver* observer_ = nullptr;
};

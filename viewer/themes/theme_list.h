#pragma once

// The themes on the map, one entry each: the list text, the check mark, the statistical flag,
// what the labels and classification windows attach, and the layer object that sits in both
// maps. The theme list widget and the two maps are views of it: every operation here changes
// them together, so entry i is always row i of the list and layer i of both maps, its check mark
// that layer's visibility.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "viewer/model/theme_items.h"

class QListWidget;

namespace mapcontrol {
class Layer;
class Map;
}  // namespace mapcontrol

// What the labels window attaches to a theme; defined by that window.
struct ThemeLabels;
// What the classification window attaches to a theme; defined by that window.
struct ThemeClassification;

struct Theme {
    QString item;  // the list text: a path alone, or a display text, "," and the path
    bool checked = true;
    int statistical = 0;  // the theme was classified statistically
    std::shared_ptr<mapcontrol::Layer> layer;
    std::shared_ptr<ThemeLabels> labels;
    std::shared_ptr<ThemeClassification> classification;
};

inline const QString kCannotAddThemeMessage = QStringLiteral("Nao posso adicionar tema");
inline const QString kReloadImageRefusedMessage = QStringLiteral("Non puede adicionar tema");
inline const QString kReloadShapefileRefusedMessage = QStringLiteral("Nao posso  adicionar tema");

class ThemeList {
  public:
    // How a layer that has just joined both maps was coloured: from its own palette, with the
    // default colours (its statistical flag is then cleared by a reload), or not at all because
    // the user cancelled (the layer then leaves both maps, as if never added).
    enum class Colours { Own, Default, Cancelled };
    using LayerLoaded = std::function<Colours(mapcontrol::Layer& layer, const QString& path)>;

    // The list widget may be absent (no window); its signals are blocked while it follows the
    // themes, so its own signals mean a user's click. Adding, removing, loading and clearing
    // rebuild its rows (no row stays selected); the other operations keep them.
    ThemeList(mapcontrol::Map& map1, mapcontrol::Map& map2, QListWidget* view = nullptr);

    void SetLayerLoaded(LayerLoaded loaded) { layerLoaded_ = std::move(loaded); }

    int Count() const { return static_cast<int>(themes_.size()); }
    bool Empty() const { return themes_.empty(); }
    const Theme& At(int index) const { return themes_.at(static_cast<size_t>(index)); }
    std::vector<ThemeEntry> Entries() const;
    QStringList Items() const;
    // The statistical flag of an entry; 0 for a position that holds no theme.
    int Statistical(int index) const {
        return index >= 0 && index < Count() ? At(index).statistical : 0;
    }

    // A theme chosen by the user goes on top. The file is read outside the window thread, with a
    // progress window after half a second. Refused, with the message shown and nothing
    // changed: a theme of the same name, a file that is no theme, a full list, or a file the
    // maps cannot open; a read the user cancels changes nothing either, without a message.
    bool Add(const QString& path);
    // Every layer made anew from the entries, entry 0 on top; an entry whose file cannot be
    // opened is dropped with a message, one whose read the user cancels without one (every later
    // entry stays with its layer).
    void Reload();
    // The entries of a project replace the themes (nothing of the old themes carries over) and
    // their layers are loaded. Entries past the list's capacity are left out, with a message.
    void LoadProject(std::vector<ThemeEntry> entries);
    void Remove(int index);
    void Clear();
    // Moves one theme to another position (those between move up or down by one).
    void Move(int from, int to);
    void SetChecked(int index, bool checked);
    void SetAllChecked(bool checked);
    void SetItemText(int index, const QString& item);
    void SetStatistical(int index, int value);
    void SetLabels(int index, std::shared_ptr<ThemeLabels> labels);
    void SetClassification(int index, std::shared_ptr<ThemeClassification> classification);

  private:
    enum class Load { Refused, Cancelled, Loaded, DefaultColours };
    Load LoadLayer(Theme& theme, bool reloading);
    void RebuildView();

    mapcontrol::Map& map1_;
    mapcontrol::Map& map2_;
    QListWidget* view_;
    LayerLoaded layerLoaded_;
    std::vector<Theme> themes_;
};

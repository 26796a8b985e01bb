#pragma once

// The one place that keeps both maps in step with the theme list: entry i of the model is layer
// i of Map1 and of the overview map, its check mark that layer's visibility. Themes join, leave
// and move through here; a layer is read once and the same object sits in both maps.

#include <QString>
#include <functional>
#include <vector>

#include "viewer/model/theme_list.h"
#include "viewer/model/theme_load_report.h"

namespace mapcontrol {
class Layer;
class Map;
}  // namespace mapcontrol

inline const QString kCannotAddThemeMessage = QStringLiteral("Nao posso adicionar tema");
inline const QString kReloadImageRefusedMessage = QStringLiteral("Non puede adicionar tema");
inline const QString kReloadShapefileRefusedMessage = QStringLiteral("Nao posso  adicionar tema");

class ThemeMaps {
  public:
    // How a layer that has just joined both maps was coloured: from its own palette, with the
    // default colours (its statistical flag is then cleared by a reload), or not at all because
    // the user cancelled (the layer then leaves both maps, as if never added).
    enum class Colours { Own, Default, Cancelled };
    using LayerLoaded = std::function<Colours(mapcontrol::Layer& layer, const QString& path)>;

    // What an add did; `message` tells the user why a theme was refused (empty otherwise).
    struct AddResult {
        enum class Outcome { Added, Refused, Cancelled } outcome = Outcome::Added;
        QString message;

        bool Added() const { return outcome == Outcome::Added; }
    };

    ThemeMaps(ThemeList& themes, mapcontrol::Map& map1, mapcontrol::Map& map2);

    void SetLayerLoaded(LayerLoaded loaded) { layerLoaded_ = std::move(loaded); }

    // A theme chosen by the user goes on top. The file is read outside the window thread, with a
    // progress window after half a second. Refused with nothing changed: a theme the list does
    // not admit, or a file the maps cannot open; a read the user cancels changes nothing either,
    // without a message.
    AddResult Add(const QString& path);
    // Every layer made anew from the entries, entry 0 on top; an entry whose file cannot be
    // opened is dropped and reported, one whose read the user cancels is dropped without a word
    // (every later entry stays with its layer). The caller tells the user what the report holds.
    ThemeLoadReport Reload();
    // The entries of a project replace the themes (nothing of the old themes carries over) and
    // their layers are loaded. Entries past the list's capacity are left out, and reported.
    ThemeLoadReport LoadProject(std::vector<ThemeEntry> entries);
    void Remove(int row);
    void Clear();
    // Moves one theme to another row; the maps show the new order at their next drawing.
    void Move(int from, int to);
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);

  private:
    enum class Load { Refused, Cancelled, Loaded, DefaultColours };
    Load LoadLayer(Theme& theme, bool reloading, QString& refusal);

    ThemeList& themes_;
    mapcontrol::Map& map1_;
    mapcontrol::Map& map2_;
    LayerLoaded layerLoaded_;
};

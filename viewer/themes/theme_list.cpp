/*
 * Keeps the theme entries, the layers of both maps and the list widget's rows in the same order.
 * Add and Reload go through LoadLayer, which reads the file under a progress window, adds one
 * layer object to map2 and then map1, and lets the layerLoaded_ callback colour the layer or
 * cancel. Remove, Move and SetChecked change the entry, both maps and the row at one index.
 * RebuildView refills the widget from themes_ with its signals blocked.
 */
#include "viewer/themes/theme_list.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "viewer/model/layer_failures.h"
#include "viewer/model/project_file.h"

namespace {

QListWidgetItem* NewRow(const Theme& theme) {
    auto* row = new QListWidgetItem(theme.item);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(theme.checked ? Qt::Checked : Qt::Unchecked);
    return row;
}

void ShowMessage(const QString& message) {
    platform::Messages().ShowMessage(message);
}

enum class Read { Opened, Failed, Cancelled };

// Reads the layer's file outside the window thread; the progress window names the file and
// counts its records. A read the user cancels leaves the layer closed.
Read ReadLayer(mapcontrol::Layer& layer) {
    bool opened = false;
    const QString name = mapcontrol::FileNameOf(layer.File());
    const auto end = platform::RunLongWork(
        QStringLiteral("Abrindo o tema %1").arg(name), [&](platform::LongWorkControl& control) {
            // The callback returns whether the read should go on: false once the user has
            // cancelled.
            opened = layer.OpenWithProgress([&control](qint64 done, qint64 total) {
                control.SetProgress(done, total);
                control.SetText(QStringLiteral("%L1 de %L2 registros lidos").arg(done).arg(total));
                return !control.Cancelled();
            });
        });
    if (end == platform::LongWorkEnd::Cancelled) {
        layer.SetFile(layer.File());  // closes it, should the read have ended all the same
        return Read::Cancelled;
    }
    return opened ? Read::Opened : Read::Failed;
}

}  // namespace

ThemeList::ThemeList(mapcontrol::Map& map1, mapcontrol::Map& map2, QListWidget* view)
    : map1_(map1), map2_(map2), view_(view) {}

std::vector<ThemeEntry> ThemeList::Entries() const {
    std::vector<ThemeEntry> entries;
    entries.reserve(themes_.size());
    for (const Theme& theme : themes_) {
        entries.push_back({theme.item, theme.checked});
    }
    return entries;
}

QStringList ThemeList::Items() const {
    QStringList items;
    for (const Theme& theme : themes_) {
        items << theme.item;
    }
    return items;
}

ThemeList::Load ThemeList::LoadLayer(Theme& theme, bool reloading) {
    const QString path = ThemePathOfItem(theme.item);
    const ThemeKind kind = ThemeKindOf(path);
    if (kind == ThemeKind::Unknown) {
        ShowMessage(kUnknownThemeKindMessage);
        return Load::Refused;
    }
    std::shared_ptr<mapcontrol::Layer> layer;
    // Any kind other than Shapefile or Unknown gets an image layer.
    if (kind == ThemeKind::Shapefile) {
        layer = mapcontrol::CreateMapLayer();
    } else {
        layer = mapcontrol::CreateImageLayer();
    }
    layer->SetFile(platform::ToNativePath(path));
    layer->SetVisible(theme.checked);

    // The layer is read once, before either map sees it; a refusal by either map leaves neither
    // with it.
    const Read read = ReadLayer(*layer);
    if (read == Read::Cancelled) {
        return Load::Cancelled;
    }
    // A failed read skips both maps. Map2 is tried first, and map1 only when map2 accepted the
    // layer.
    bool added = read == Read::Opened && map2_.Layers().Add(layer);
    if (added && !map1_.Layers().Add(layer)) {
        // Map2 took the new layer at index 0, so Remove(0) takes back exactly that layer.
        map2_.Layers().Remove(0);
        added = false;
    }
    if (!added) {
        // A first add shows kCannotAddThemeMessage, and a reload shows the text for its kind. The
        // layer's reason is added to the message.
        const QString& message = !reloading                 ? kCannotAddThemeMessage
                                 : kind == ThemeKind::Image ? kReloadImageRefusedMessage
                                                            : kReloadShapefileRefusedMessage;
        ShowMessage(viewer::WithLayerReason(message, *layer));
        return Load::Refused;
    }
    // With no callback set, the layer keeps its own colours.
    const Colours colours = layerLoaded_ ? layerLoaded_(*layer, path) : Colours::Own;
    if (colours == Colours::Cancelled) {
        // Both maps hold the new layer at index 0 here, so Remove(0) on each undoes the add.
        map1_.Layers().Remove(0);
        map2_.Layers().Remove(0);
        return Load::Cancelled;
    }
    theme.layer = layer;
    return colours == Colours::Default ? Load::DefaultColours : Load::Loaded;
}

bool ThemeList::Add(const QString& path) {
    // The checks run in order: a duplicate name, then an unknown kind, then the kMaxThemes limit.
    // Each refusal shows its message and changes nothing.
    if (IsDuplicateTheme(Items(), path)) {
        ShowMessage(kDuplicateThemeMessage);
        return false;
    }
    if (ThemeKindOf(path) == ThemeKind::Unknown) {
        ShowMessage(kUnknownThemeKindMessage);
        return false;
    }
    if (Count() >= kMaxThemes) {
        ShowMessage(kTooManyThemesMessage);
        return false;
    }
    Theme theme;
    theme.item = ThemeItem(path);
    const Load load = LoadLayer(theme, false);
    if (load == Load::Refused || load == Load::Cancelled) {
        return false;
    }
    // The entry goes to index 0, matching the layer LoadLayer placed at index 0 of both maps.
    themes_.insert(themes_.begin(), theme);
    RebuildView();
    return true;
}

void ThemeList::Reload() {
    map1_.Layers().Clear();
    map2_.Layers().Clear();
    // From the last entry to the first, so that entry 0 ends on top (index 0).
    for (int i = Count() - 1; i >= 0; --i) {
        // Each loaded layer goes on top, so loading in reverse leaves layer i matching entry i.
        // With entries A, B, C, C is loaded first, then B, then A, and the maps end as A, B, C.
        // Erasing entry i does not shift the entries still to visit.
        Theme& theme = themes_[static_cast<size_t>(i)];
        theme.layer.reset();
        const Load load = LoadLayer(theme, true);
        if (load == Load::Refused || load == Load::Cancelled) {
            themes_.erase(themes_.begin() + i);
        } else if (load == Load::DefaultColours) {
            theme.statistical = 0;
        }
    }
    RebuildView();
}

void ThemeList::LoadProject(std::vector<ThemeEntry> entries) {
    // When KeepWithinThemeLimit reports true, the too-many message is shown; loading then goes on
    // with the entries as it left them.
    if (KeepWithinThemeLimit(entries)) {
        ShowMessage(kTooManyThemesMessage);
    }
    themes_.clear();
    for (const ThemeEntry& entry : entries) {
        Theme theme;
        theme.item = entry.item;
        theme.checked = entry.checked;
        themes_.push_back(std::move(theme));
    }
    // Reload clears both maps and builds every layer from the new entries.
    Reload();
}

void ThemeList::Remove(int index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    themes_.erase(themes_.begin() + index);
    // The same index is used in both maps because entry i is layer i of each.
    map1_.Layers().Remove(index);
    map2_.Layers().Remove(index);
    RebuildView();
}

void ThemeList::Clear() {
    themes_.clear();
    map1_.Layers().Clear();
    map2_.Layers().Clear();
    RebuildView();
}

void ThemeList::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) {
        return;
    }
    // The entry is copied before erase destroys it. For example, Move(0, 2) on A, B, C erases A to
    // give B, C, then inserts it at 2 to give B, C, A.
    const Theme moving = themes_[static_cast<size_t>(from)];
    themes_.erase(themes_.begin() + from);
    themes_.insert(themes_.begin() + to, moving);
    map1_.Layers().MoveTo(from, to);
    map2_.Layers().MoveTo(from, to);
    if (view_ != nullptr) {
        // Only the moved row is taken and put back, so the other rows keep their state. Blocking
        // keeps the widget's own signals for user clicks.
        const QSignalBlocker blocker(view_);
        QListWidgetItem* row = view_->takeItem(from);
        view_->insertItem(to, row);
    }
}

void ThemeList::SetChecked(int index, bool checked) {
    if (index < 0 || index >= Count()) {
        return;
    }
    Theme& theme = themes_[static_cast<size_t>(index)];
    theme.checked = checked;
    // An entry with no loaded layer only keeps the flag.
    if (theme.layer) {
        theme.layer->SetVisible(checked);  // one layer object in both maps
    }
    // The count check covers a widget that holds fewer rows than there are entries.
    if (view_ != nullptr && index < view_->count()) {
        const QSignalBlocker blocker(view_);
        view_->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void ThemeList::SetAllChecked(bool checked) {
    for (int i = 0; i < Count(); ++i) {
        SetChecked(i, checked);
    }
}

void ThemeList::SetItemText(int index, const QString& item) {
    if (index < 0 || index >= Count()) {
        return;
    }
    themes_[static_cast<size_t>(index)].item = item;
    if (view_ != nullptr && index < view_->count()) {
        const QSignalBlocker blocker(view_);
        view_->item(index)->setText(item);
    }
}

void ThemeList::SetStatistical(int index, int value) {
    // Out-of-range indices are ignored, as in the other setters.
    if (index >= 0 && index < Count()) {
        themes_[static_cast<size_t>(index)].statistical = value;
    }
}

void ThemeList::SetLabels(int index, std::shared_ptr<ThemeLabels> labels) {
    if (index >= 0 && index < Count()) {
        themes_[static_cast<size_t>(index)].labels = std::move(labels);
    }
}

void ThemeList::SetClassification(int index, std::shared_ptr<ThemeClassification> classification) {
    if (index >= 0 && index < Count()) {
        themes_[static_cast<size_t>(index)].classification = std::move(classification);
    }
}

void ThemeList::RebuildView() {
    // Without a widget, the themes and maps still change; only the rows are skipped.
    if (view_ == nullptr) {
        return;
    }
    const QSignalBlocker blocker(view_);
    // Clearing and re-adding every row drops any selection.
    view_->clear();
    for (const Theme& theme : themes_) {
        view_->addItem(NewRow(theme));
    }
}

/*
 * Keeps the theme list and two maps in step: every layer is created and read once, then added to
 * both maps at index 0 and stored in its theme, so theme i and layer i of each map stay the same
 * object. LoadLayer does the work for both Add, which puts one user-chosen theme on top, and
 * Reload, which rebuilds every layer from the entries from last to first. LoadProject replaces the
 * entries and then calls Reload. Remove, Move and SetChecked change the model first and touch the
 * maps only when the model accepts the change.
 */
#include "viewer/themes/theme_maps.h"

#include <algorithm>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "viewer/model/layer_failures.h"
#include "viewer/model/project_file.h"

namespace {

// The outcome of a read: the file opened, could not be opened, or the user stopped it.
enum class Read { Opened, Failed, Cancelled };

// Reads the layer's file outside the window thread; the progress window names the file and
// counts its records. A read the user cancels leaves the layer closed.
Read ReadLayer(mapcontrol::Layer& layer) {
    bool opened = false;
    const QString name = mapcontrol::FileNameOf(layer.File());
    const auto end = platform::RunLongWork(
        QStringLiteral("Abrindo o tema %1").arg(name), [&](platform::LongWorkControl& control) {
            // The callback returns false once the user cancels, which is how the read is asked to
            // stop early.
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

ThemeMaps::ThemeMaps(ThemeList& themes, mapcontrol::Map& map1, mapcontrol::Map& map2)
    : themes_(themes), map1_(map1), map2_(map2) {}

// Chooses the layer type from the path, reads the file, adds the layer to both maps, then lets the
// optional LayerLoaded callback colour it. Only on success is the layer stored in the theme; every
// other outcome leaves both maps as they were and, when refused, puts the user's message in
// refusal.
ThemeMaps::Load ThemeMaps::LoadLayer(Theme& theme, bool reloading, QString& refusal) {
    const ThemeKind kind = ThemeKindOf(theme.path);
    if (kind == ThemeKind::Unknown) {
        refusal = kUnknownThemeKindMessage;
        return Load::Refused;
    }
    std::shared_ptr<mapcontrol::Layer> layer;
    if (kind == ThemeKind::Shapefile) {
        layer = mapcontrol::CreateMapLayer();
    } else {
        layer = mapcontrol::CreateImageLayer();
    }
    layer->SetFile(platform::ToNativePath(theme.path));
    layer->SetVisible(theme.checked);

    // The layer is read once, before either map sees it; a refusal by either map leaves neither
    // with it.
    const Read read = ReadLayer(*layer);
    if (read == Read::Cancelled) {
        return Load::Cancelled;
    }
    // map2 is tried first; when the read failed, neither map is tried.
    bool added = read == Read::Opened && map2_.Layers().Add(layer);
    if (added && !map1_.Layers().Add(layer)) {
        // Both maps' Add put the layer at index 0, so Remove(0) takes back exactly the layer just
        // added to map2.
        map2_.Layers().Remove(0);
        added = false;
    }
    if (!added) {
        // A first add always gets the same message; a reload picks its message by the kind of
        // file.
        const QString& message = !reloading                 ? kCannotAddThemeMessage
                                 : kind == ThemeKind::Image ? kReloadImageRefusedMessage
                                                            : kReloadShapefileRefusedMessage;
        refusal = viewer::WithLayerReason(message, *layer);
        return Load::Refused;
    }
    // With no callback set, the layer counts as coloured from its own palette.
    const Colours colours = layerLoaded_ ? layerLoaded_(*layer, theme.path) : Colours::Own;
    if (colours == Colours::Cancelled) {
        // The layer was added to both maps above, so it is taken out of both at index 0.
        map1_.Layers().Remove(0);
        map2_.Layers().Remove(0);
        return Load::Cancelled;
    }
    theme.layer = layer;
    return colours == Colours::Default ? Load::DefaultColours : Load::Loaded;
}

ThemeMaps::AddResult ThemeMaps::Add(const QString& path) {
    using Outcome = AddResult::Outcome;
    // The admission check runs before any file is read, so a refused path costs no I/O.
    const ThemeAdmission admission = themes_.Admission(path);
    if (admission != ThemeAdmission::Accepted) {
        return {Outcome::Refused, AdmissionMessage(admission)};
    }
    const ThemeEntry entry = NewThemeEntry(path);
    Theme theme;
    theme.path = entry.path;
    theme.displayText = entry.displayText;
    QString refusal;
    switch (LoadLayer(theme, false, refusal)) {
        case Load::Refused:
            return {Outcome::Refused, refusal};
        case Load::Cancelled:
            return {Outcome::Cancelled, {}};
        case Load::Loaded:
        case Load::DefaultColours:
            break;
    }
    // The theme goes in at model row 0 only after its layer sits at index 0 of both maps, so row
    // and layer index agree.
    themes_.Insert(0, std::move(theme));
    return {};
}

ThemeLoadReport ThemeMaps::Reload() {
    map1_.Layers().Clear();
    map2_.Layers().Clear();
    std::vector<Theme> kept;
    ThemeLoadReport report;
    // From the last entry to the first, so that entry 0 ends on top (index 0).
    for (int i = themes_.Count() - 1; i >= 0; --i) {
        Theme theme = themes_.At(i);
        // The copy still holds the old layer; dropping it means a theme that fails to load keeps
        // no layer.
        theme.layer.reset();
        QString refusal;
        const Load load = LoadLayer(theme, true, refusal);
        if (load == Load::Refused) {
            report.refused.push_back({theme.path, refusal});
            continue;
        }
        if (load == Load::Cancelled) {
            continue;
        }
        if (load == Load::DefaultColours) {
            // A theme coloured with the defaults loses its statistical flag, as the Colours enum
            // describes.
            theme.statistical = 0;
        }
        // Inserting at the front undoes the backward walk, so kept keeps the list's order.
        kept.insert(kept.begin(), std::move(theme));
    }
    themes_.Replace(std::move(kept));
    std::reverse(report.refused.begin(), report.refused.end());  // the list's order, top first
    return report;
}

ThemeLoadReport ThemeMaps::LoadProject(std::vector<ThemeEntry> entries) {
    // The count is taken before KeepWithinThemeLimit trims the entries, so the report can say how
    // many were named; 25 entries against a limit of 20 would report 25 and 5 left out.
    const int named = static_cast<int>(entries.size());
    const bool tooMany = KeepWithinThemeLimit(entries);
    std::vector<Theme> themes;
    themes.reserve(entries.size());
    for (ThemeEntry& entry : entries) {
        Theme theme;
        theme.path = std::move(entry.path);
        theme.displayText = std::move(entry.displayText);
        theme.checked = entry.checked;
        themes.push_back(std::move(theme));
    }
    // The old themes are replaced before Reload clears the maps and loads these entries.
    themes_.Replace(std::move(themes));
    ThemeLoadReport report = Reload();
    if (tooMany) {
        report.projectThemes = named;
        report.leftOut = named - kMaxThemes;
    }
    return report;
}

void ThemeMaps::Remove(int row) {
    if (themes_.Remove(row)) {
        // The same row index serves both maps because each map's layer i is theme i.
        map1_.Layers().Remove(row);
        map2_.Layers().Remove(row);
    }
}

void ThemeMaps::Clear() {
    themes_.Clear();
    map1_.Layers().Clear();
    map2_.Layers().Clear();
}

void ThemeMaps::Move(int from, int to) {
    if (themes_.Move(from, to)) {
        // The maps move only when the model accepts the move, so the three orders never drift
        // apart.
        map1_.Layers().MoveTo(from, to);
        map2_.Layers().MoveTo(from, to);
    }
}

void ThemeMaps::SetChecked(int row, bool checked) {
    if (!themes_.SetChecked(row, checked)) {
        return;
    }
    // A theme whose layer was never loaded has a null pointer and only its check mark changes.
    if (const auto& layer = themes_.At(row).layer) {
        layer->SetVisible(checked);  // one layer object in both maps
    }
}

void ThemeMaps::SetAllChecked(bool checked) {
    // Each row goes through SetChecked, so rows the model refuses leave their layer's visibility
    // untouched.
    for (int i = 0; i < themes_.Count(); ++i) {
        SetChecked(i, checked);
    }
}

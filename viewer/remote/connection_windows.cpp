/*
 * Answers the remote pictures' questions and display calls from the connection windows, making
 * none of them through Made. Each getter reads its window when that window is made, and otherwise
 * returns a fixed start-up value. These are -1 for the source or mineral layer, 0 for the imagery
 * kind, empty lists, RasterMode::And and default box edits. Each display call does nothing until
 * its window exists, except the two guarded by Available.
 */
#include "viewer/remote/connection_windows.h"

#include <QLineEdit>

#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/up_down.h"

namespace remote {

// Only the references are kept; no window is touched here.
ConnectionWindows::ConnectionWindows(ConnectionWindowPeers windows) : windows_(windows) {}

// ---- Choices -------------------------------------------------------------------------------

int ConnectionWindows::BuiltInSource() const {
    // A window not made yet has no source chosen: asking must not make it.
    return windows_.Form23.Made() ? windows_.Form23->SourceChoice() : -1;
}

int ConnectionWindows::ImageryKind() const {
    // "Pan" is chosen at start.
    return windows_.Form23.Made() ? windows_.Form23->radiogroup5->ItemIndex() : 0;
}

// Returns -1 before the built-in sources window exists, the same value BuiltInSource gives.
int ConnectionWindows::TakeMineralLayer() {
    return windows_.Form23.Made() ? windows_.Form23->TakeMineralLayer() : -1;
}

QStringList ConnectionWindows::WmsServices() const {
    return windows_.Form24.Made() ? windows_.Form24->ServiceAddresses() : QStringList();
}

std::vector<CheckedEntry> ConnectionWindows::WmsLayerEntries() const {
    return windows_.Form24.Made() ? windows_.Form24->LayerEntries() : std::vector<CheckedEntry>();
}

RasterMode ConnectionWindows::WmsRasterMode() const {
    return windows_.Form25.Made() ? windows_.Form25->Mode() : RasterMode::And;
}

WmsBoxEdits ConnectionWindows::WmsBoxTexts() const {
    if (!windows_.Form24.Made()) {
        return {};
    }
    TForm24& w = *windows_.Form24;
    // The edits are taken in Edit2, Edit3, Edit4, Edit5 order into WmsBoxEdits' members.
    return {w.Edit2->text(), w.Edit3->text(), w.Edit4->text(), w.Edit5->text()};
}

// ---- Display -------------------------------------------------------------------------------

void ConnectionWindows::StartAnimation() {
    if (windows_.Form23.Made()) {
        windows_.Form23->StartAnimation();
    }
}

void ConnectionWindows::StopAnimation(bool hide) {
    if (windows_.Form23.Made()) {
        windows_.Form23->StopAnimation(hide);
    }
}

void ConnectionWindows::HideAnimation() {
    if (windows_.Form23.Made()) {
        windows_.Form23->HideAnimation();
    }
}

void ConnectionWindows::HideMineralLayers() {
    if (windows_.Form23.Made()) {
        windows_.Form23->HideMineralLayers();
    }
}

void ConnectionWindows::ShowSourceChoice() {
    if (windows_.Form23.Made()) {
        windows_.Form23->ShowSourceChoice();
    }
}

void ConnectionWindows::EnableSourceControls() {
    if (windows_.Form23.Made()) {
        windows_.Form23->EnableSourceControls();
    }
}

void ConnectionWindows::EnableWmsOpacity() {
    // The built-in sources window's control also blends the memory screens: it is made for it.
    if (windows_.Form23.Available()) {
        windows_.Form23->SetOpacityEnabled(true);
    }
    // The WMS window's up-down is enabled only if that window already exists; the built-in
    // window's control above uses the Available guard instead.
    if (windows_.Form24.Made()) {
        windows_.Form24->up1->setEnabled(true);
    }
}

bool ConnectionWindows::ShowLegend(const QImage& legend) {
    // Returns false, with nothing shown, when the legend window is not available; returns true
    // once the legend has been passed to it.
    if (!windows_.Form19.Available()) {
        return false;
    }
    windows_.Form19->ShowLegend(legend);
    return true;
}

void ConnectionWindows::ShowSourcesWindow() {
    if (windows_.Form23.Made()) {
        // The window is shown but not raised, unlike in
        // ConnectedSources::ShowBuiltInSourcesWindow.
        windows_.Form23->show();
    }
}

void ConnectionWindows::ShowExtentCorners(const mapcontrol::Rectangle& extent) {
    // Nothing is kept for a coordinate window made later; only an existing one shows the corners.
    if (windows_.Form14.Made()) {
        windows_.Form14->ShowExtentCorners(extent);
    }
}

}  // namespace remote

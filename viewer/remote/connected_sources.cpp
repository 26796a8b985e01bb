/*
 * Implements RemoteSources by forwarding each call to a lazily made window or to RemotePictures.
 * Steps guarded by Made do nothing, or return a start-up value, until their window exists; the
 * others are guarded by Available instead. Refreshes and fetches of pictures go to pictures_,
 * which reads the windows' choices and reports progress through connection_ and composes through
 * host_. Identify requests go to free functions along with the record pages, source legend and WMS
 * windows.
 */
#include "viewer/remote/connected_sources.h"

#include <QLineEdit>

#include "viewer/main_window_roles.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/tracking_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/state/remote_source.h"

namespace remote {

// Members are built in declaration order, so host_ and connection_ exist before pictures_ receives
// them; connection_ is passed for two of its parameters. host_ is given *this while this object is
// still under construction.
ConnectedSources::ConnectedSources(const RemoteSourceContext& context,
                                   ConnectedSourcesPeers windows)
    : context_(context),
      windows_(windows),
      host_(context, *this),
      connection_({windows.Form14, windows.Form19, windows.Form23, windows.Form24, windows.Form25}),
      pictures_(context, host_, connection_, connection_) {}

RemoteSourcesFactory ConnectedSourcesFactory(ConnectedSourcesPeers windows) {
    // The lambda copies the peers struct, whose members are references, so every ConnectedSources
    // it makes forwards to the same lazy windows.
    return [windows](const RemoteSourceContext& context) {
        return std::make_unique<ConnectedSources>(context, windows);
    };
}

RemoteIdentifyWindows ConnectedSources::IdentifyWindows() const {
    return {windows_.Form16, windows_.Form19, windows_.Form24};
}

// ---- Built-in sources window ---------------------------------------------------------------

int ConnectedSources::BuiltInSourceChoice() const {
    // This is -1 until the built-in sources window is made, as ConnectionWindows answers.
    return connection_.BuiltInSource();
}

// The callers pass the source choice, which is -1 (nothing to fetch) while the built-in sources
// window was never made.
void ConnectedSources::RefreshSourcePicture(int source, const mapcontrol::Rectangle& before) {
    pictures_.RefreshSourcePicture(source, before);
}

void ConnectedSources::RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& before) {
    pictures_.RefreshZoomWindowSource(source, before);
}

// A fetch is the built-in sources window's "Conecta": nothing before the window was made.
void ConnectedSources::RefetchBuiltInSourcePicture() {
    if (windows_.Form23.Made())
        pictures_.FetchSourcePicture();
}

void ConnectedSources::FetchBuiltInSourcePicture() {
    if (windows_.Form23.Made())
        pictures_.FetchSourcePicture();
}

// Drawn where a built-in sources window is or can be, without making it.
void ConnectedSources::RefreshResearchPoints() {
    if (windows_.Form23.Available())
        pictures_.RefreshResearchPoints();
}

void ConnectedSources::EnableBuiltInSourceConnect() {
    if (windows_.Form23.Made())
        windows_.Form23->SetConnectEnabled(true);
}

void ConnectedSources::DisableBuiltInSourceConnect() {
    if (windows_.Form23.Made())
        windows_.Form23->SetConnectEnabled(false);
}

void ConnectedSources::DisableOpacityControl() {
    if (windows_.Form23.Made())
        windows_.Form23->SetOpacityEnabled(false);
}

void ConnectedSources::EnableOpacityControl() {
    if (windows_.Form23.Available())
        windows_.Form23->SetOpacityEnabled(true);
}

void ConnectedSources::ShowBuiltInSourcesWindow() {
    if (windows_.Form23.Available()) {
        // An open window behind another one comes to the front; the focus stays where the user
        // types (a map line typed into the main window's list also shows this window).
        windows_.Form23->show();
        windows_.Form23->raise();
    }
}

void ConnectedSources::StopConnectionAnimation(bool hide) {
    if (windows_.Form23.Made())
        windows_.Form23->StopAnimation(hide);
}

void ConnectedSources::EnableSourceSwitch() {
    if (windows_.Form23.Made())
        windows_.Form23->EnableSwitch();
}

void ConnectedSources::ClearSourceChoice() {
    if (windows_.Form23.Made())
        windows_.Form23->ClearSourceChoice();
}

void ConnectedSources::SwitchPictureAndMap() {
    if (windows_.Form23.Made())
        windows_.Form23->SwitchPictureAndMap();
}

void ConnectedSources::ShowConnectionControls() {
    if (windows_.Form23.Available())
        windows_.Form23->ShowConnectionControls();
}

void ConnectedSources::RequestBedrockFeatureInfo() {
    // Each identify request passes the shared context and the same three windows from
    // IdentifyWindows.
    IdentifyOnBedrockGeology(context_, IdentifyWindows());
}

void ConnectedSources::RequestMapGeneratorIdentify() {
    IdentifyOnMapGroup(context_, IdentifyWindows());
}

// ---- WMS window ----------------------------------------------------------------------------

int ConnectedSources::WmsIdentifyChoice() const {
    // Returns 1 until the WMS window is made.
    return windows_.Form24.Made() ? windows_.Form24->RadioGroup2->ItemIndex() : 1;
}

std::optional<WmsBoxTexts> ConnectedSources::WmsWindowBoxTexts() const {
    if (!windows_.Form24.Made())
        return std::nullopt;
    // The struct is filled from Edit5, Edit4, Edit2, Edit3 in that order, while
    // ConnectionWindows::WmsBoxTexts starts at Edit2. Which edit lands in which field follows each
    // struct's member order.
    return WmsBoxTexts{windows_.Form24->Edit5->text(), windows_.Form24->Edit4->text(),
                       windows_.Form24->Edit2->text(), windows_.Form24->Edit3->text()};
}

// The services and layers are the WMS window's: nothing to refresh before it was made.
void ConnectedSources::RefreshWmsPicture() {
    if (windows_.Form24.Made())
        pictures_.RefreshWmsPicture();
}

void ConnectedSources::ShowCheckedWmsLayers() {
    if (windows_.Form24.Available())
        windows_.Form24->ShowCheckedLayers();
}

void ConnectedSources::DisconnectWms() {
    // Without the window, the picture view is told directly to return from WMS.
    if (windows_.Form24.Made())
        windows_.Form24->Disconnect();
    else
        context_.PictureView.ReturnFromWms();
}

void ConnectedSources::ShowWmsWindow() {
    if (windows_.Form24.Available())
        windows_.Form24->ShowForMainWindow();
}
void ConnectedSources::ShowSourceLegendWindow() {
    if (windows_.Form19.Available()) {
        windows_.Form19->show();
        windows_.Form19->raise();
    }
}
void ConnectedSources::RequestWmsFeatureInfo() {
    IdentifyOnWmsLayer(context_, IdentifyWindows());
}

void ConnectedSources::LookUpIndexSheet() {
    LookUpIndexSheetServices(context_, IdentifyWindows());
}

// ---- Field-team tracking -------------------------------------------------------------------

void ConnectedSources::PauseCollectorTimer() {
    // The timer is paused whenever the tracking window exists. Resuming below also needs
    // CollectorTimerOn to be 1, so with the flag off a pause is not undone here.
    if (windows_.Form21.Made())
        windows_.Form21->PauseTimer();
}

void ConnectedSources::ResumeCollectorTimer() {
    if (windows_.Form21.Made() && context_.RemoteSource.CollectorTimerOn == 1)
        windows_.Form21->ResumeTimer();
}

}  // namespace remote

#include "viewer/remote/connected_sources.h"

#include <QLineEdit>

#include "viewer/main_window_commands.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/remote_identify.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/tracking_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/state/remote_source.h"

namespace remote {

ConnectedSources::ConnectedSources(const RemoteSourceContext& context) : context_(context) {}

RemoteSourcesFactory ConnectedSourcesFactory() {
    return [](const RemoteSourceContext& context) {
        return std::make_unique<ConnectedSources>(context);
    };
}

// ---- Built-in sources window ---------------------------------------------------------------

int ConnectedSources::BuiltInSourceChoice() const {
    return Form23 ? Form23->SourceChoice() : -1;
}

void ConnectedSources::RefreshSourcePicture(int source, const mapcontrol::Rectangle& before) {
    if (Form23)
        Form23->RefreshSourcePicture(source, before);
}

void ConnectedSources::RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& before) {
    if (Form23)
        Form23->RefreshZoomWindowSource(source, before);
}

void ConnectedSources::RefetchBuiltInSourcePicture() {
    if (Form23)
        Form23->SpeedButton37Click();
}

void ConnectedSources::ClickBuiltInSourceConnect() {
    if (Form23)
        Form23->SpeedButton37Click();
}

void ConnectedSources::RefreshResearchPoints() {
    if (Form23)
        Form23->RefreshResearchPoints();
}

void ConnectedSources::EnableBuiltInSourceConnect() {
    if (Form23)
        Form23->SetConnectEnabled(true);
}

void ConnectedSources::DisableBuiltInSourceConnect() {
    if (Form23)
        Form23->SetConnectEnabled(false);
}

void ConnectedSources::DisableOpacityControl() {
    if (Form23)
        Form23->SetOpacityEnabled(false);
}

void ConnectedSources::EnableOpacityControl() {
    if (Form23)
        Form23->SetOpacityEnabled(true);
}

void ConnectedSources::ShowBuiltInSourcesWindow() {
    if (Form23) {
        // An open window behind another one comes to the front; the focus stays where the user
        // types (a map line typed into the main window's list also shows this window).
        Form23->show();
        Form23->raise();
    }
}

void ConnectedSources::StopConnectionAnimation(bool hide) {
    if (Form23)
        Form23->StopAnimation(hide);
}

void ConnectedSources::EnableSourceSwitch() {
    if (Form23)
        Form23->EnableSwitch();
}

void ConnectedSources::ClearSourceChoice() {
    if (Form23)
        Form23->ClearSourceChoice();
}

void ConnectedSources::SwitchPictureAndMap() {
    if (Form23)
        Form23->trocaClick();
}

void ConnectedSources::ShowConnectionControls() {
    if (Form23)
        Form23->ShowConnectionControls();
}

void ConnectedSources::RequestBedrockFeatureInfo() {
    IdentifyOnBedrockGeology(context_);
}

void ConnectedSources::RequestMapGeneratorIdentify() {
    IdentifyOnMapGroup(context_);
}

// ---- WMS window ----------------------------------------------------------------------------

int ConnectedSources::WmsIdentifyChoice() const {
    return Form24 ? Form24->RadioGroup2->ItemIndex() : 1;
}

std::optional<WmsBoxTexts> ConnectedSources::WmsWindowBoxTexts() const {
    if (!Form24)
        return std::nullopt;
    return WmsBoxTexts{Form24->Edit5->text(), Form24->Edit4->text(), Form24->Edit2->text(),
                       Form24->Edit3->text()};
}

void ConnectedSources::RefreshWmsPicture() {
    if (Form24)
        Form24->RefreshWmsPicture();
}

void ConnectedSources::ShowCheckedWmsLayers() {
    if (Form24)
        Form24->SpeedButton1Click();
}

void ConnectedSources::DisconnectWms() {
    if (Form24)
        Form24->SpeedButton4Click();
    else
        context_.Main.ReturnFromWms();
}

void ConnectedSources::ShowWmsWindow() {
    if (Form24)
        Form24->ShowForMainWindow();
}
void ConnectedSources::ShowSourceLegendWindow() {
    if (Form19) {
        Form19->show();
        Form19->raise();
    }
}
void ConnectedSources::RequestWmsFeatureInfo() {
    IdentifyOnWmsLayer(context_);
}

void ConnectedSources::LookUpIndexSheet() {
    LookUpIndexSheetServices(context_);
}

// ---- Field-team tracking -------------------------------------------------------------------

void ConnectedSources::PauseCollectorTimer() {
    if (Form21)
        Form21->PauseTimer();
}

void ConnectedSources::ResumeCollectorTimer() {
    if (Form21 && context_.RemoteSource.CollectorTimerOn == 1)
        Form21->ResumeTimer();
}

}  // namespace remote

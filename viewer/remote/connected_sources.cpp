#include "viewer/remote/connected_sources.h"

#include <QLineEdit>

#include "viewer/main_window_commands.h"
#include "viewer/radio_group.h"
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
    return -1;
}

void ConnectedSources::RefreshSourcePicture(int, const mapcontrol::Rectangle&) {}
void ConnectedSources::RefreshZoomWindowSource(int, const mapcontrol::Rectangle&) {}
void ConnectedSources::RefetchBuiltInSourcePicture() {}
void ConnectedSources::ClickBuiltInSourceConnect() {}
void ConnectedSources::RefreshResearchPoints() {}
void ConnectedSources::EnableBuiltInSourceConnect() {}
void ConnectedSources::DisableBuiltInSourceConnect() {}
void ConnectedSources::DisableOpacityControl() {}
void ConnectedSources::EnableOpacityControl() {}
void ConnectedSources::ShowBuiltInSourcesWindow() {}
void ConnectedSources::StopConnectionAnimation(bool) {}
void ConnectedSources::EnableSourceSwitch() {}
void ConnectedSources::ClearSourceChoice() {}
void ConnectedSources::SwitchPictureAndMap() {}
void ConnectedSources::RequestBedrockFeatureInfo() {}
void ConnectedSources::RequestMapGeneratorIdentify() {}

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

void ConnectedSources::RefreshWmsPicture() {}

void ConnectedSources::DisconnectWms() {
    context_.Main.ReturnFromWms();
}
void ConnectedSources::RequestWmsFeatureInfo() {}
void ConnectedSources::LookUpIndexSheet() {}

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

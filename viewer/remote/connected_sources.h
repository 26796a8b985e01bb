#pragma once

// The program's remote sources: the connection windows (built-in sources, WMS services, field-team
// tracking) behind the one interface the main window is given. Each step forwards to the window
// that owns it when that window exists; before the windows are made, a step does what the window
// would do in its start-up state.

#include "viewer/remote/remote_sources.h"

namespace remote {

class ConnectedSources final : public RemoteSources {
  public:
    explicit ConnectedSources(const RemoteSourceContext& context);

    int BuiltInSourceChoice() const override;
    int WmsIdentifyChoice() const override;
    std::optional<WmsBoxTexts> WmsWindowBoxTexts() const override;

    void RefreshWmsPicture() override;
    void ShowCheckedWmsLayers() override;
    void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) override;
    void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore) override;
    void RefetchBuiltInSourcePicture() override;
    void ClickBuiltInSourceConnect() override;
    void RefreshResearchPoints() override;

    void EnableBuiltInSourceConnect() override;
    void DisableBuiltInSourceConnect() override;
    void DisableOpacityControl() override;
    void EnableOpacityControl() override;
    void ShowBuiltInSourcesWindow() override;
    void DisconnectWms() override;
    void ShowWmsWindow() override;
    void ShowSourceLegendWindow() override;
    void ShowConnectionControls() override;
    void StopConnectionAnimation(bool hide) override;
    void EnableSourceSwitch() override;
    void ClearSourceChoice() override;

    void SwitchPictureAndMap() override;
    void RequestWmsFeatureInfo() override;
    void RequestBedrockFeatureInfo() override;
    void LookUpIndexSheet() override;
    void RequestMapGeneratorIdentify() override;

    void PauseCollectorTimer() override;
    void ResumeCollectorTimer() override;

  private:
    RemoteSourceContext context_;
};

RemoteSourcesFactory ConnectedSourcesFactory();

}  // namespace remote

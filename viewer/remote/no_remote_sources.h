#pragma once

// The remote sources of a program without connection windows: no source is chosen, the WMS
// identify choice is the local shape, there is no WMS box, and every step does nothing. These
// are the connection windows' states at start-up. Leaving WMS (the memory screens' "XM") still
// gives the main window its local map back.

#include "viewer/remote/remote_sources.h"

namespace remote {

class NoRemoteSources final : public RemoteSources {
  public:
    explicit NoRemoteSources(PictureViewHost& pictureView) : pictureView_(pictureView) {}

    int BuiltInSourceChoice() const override { return -1; }
    int WmsIdentifyChoice() const override { return 1; }
    std::optional<WmsBoxTexts> WmsWindowBoxTexts() const override { return std::nullopt; }

    void RefreshWmsPicture() override {}
    void ShowCheckedWmsLayers() override {}
    void RefreshSourcePicture(int, const mapcontrol::Rectangle&) override {}
    void RefreshZoomWindowSource(int, const mapcontrol::Rectangle&) override {}
    void RefetchBuiltInSourcePicture() override {}
    void FetchBuiltInSourcePicture() override {}
    void RefreshResearchPoints() override {}

    void EnableBuiltInSourceConnect() override {}
    void DisableBuiltInSourceConnect() override {}
    void DisableOpacityControl() override {}
    void EnableOpacityControl() override {}
    void ShowBuiltInSourcesWindow() override {}
    void DisconnectWms() override;
    void ShowWmsWindow() override {}
    void ShowSourceLegendWindow() override {}
    void ShowConnectionControls() override {}
    void StopConnectionAnimation(bool) override {}
    void EnableSourceSwitch() override {}
    void ClearSourceChoice() override {}

    void SwitchPictureAndMap() override {}
    void RequestWmsFeatureInfo() override {}
    void RequestBedrockFeatureInfo() override {}
    void LookUpIndexSheet() override {}
    void RequestMapGeneratorIdentify() override {}

    void PauseCollectorTimer() override {}
    void ResumeCollectorTimer() override {}

  private:
    PictureViewHost& pictureView_;
};

// The factory of the main window's default.
RemoteSourcesFactory NoRemoteSourcesFactory();

}  // namespace remote

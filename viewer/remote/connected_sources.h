#pragma once

// The program's remote sources: the remote pictures (RemotePictures, owned here) and the
// connection windows (built-in sources, WMS services, field-team tracking) behind the one
// interface the main window is given. A new picture for a new extent is asked of the remote
// pictures, which read the windows' choices; the other steps forward to the window that owns
// them when that window exists; before the windows are made, a step does what the window would
// do in its start-up state.

#include "viewer/lazy_window.h"
#include "viewer/remote/connection_windows.h"
#include "viewer/remote/remote_identify.h"
#include "viewer/remote/remote_pictures.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/window_composition_host.h"

class TForm14;
class TForm16;
class TForm19;
class TForm21;
class TForm23;
class TForm24;
class TForm25;

namespace remote {

// The windows the remote sources forward to: the coordinate window, the record pages, the source
// legend window, the tracking window, the built-in sources window, the WMS window and the overlay
// mode window.
struct ConnectedSourcesPeers {
    LazyWindow<TForm14>& Form14;
    LazyWindow<TForm16>& Form16;
    LazyWindow<TForm19>& Form19;
    LazyWindow<TForm21>& Form21;
    LazyWindow<TForm23>& Form23;
    LazyWindow<TForm24>& Form24;
    LazyWindow<TForm25>& Form25;
};

class ConnectedSources final : public RemoteSources {
  public:
    ConnectedSources(const RemoteSourceContext& context, ConnectedSourcesPeers windows);

    int BuiltInSourceChoice() const override;
    int WmsIdentifyChoice() const override;
    std::optional<WmsBoxTexts> WmsWindowBoxTexts() const override;

    void RefreshWmsPicture() override;
    void ShowCheckedWmsLayers() override;
    void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) override;
    void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore) override;
    void RefetchBuiltInSourcePicture() override;
    void FetchBuiltInSourcePicture() override;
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
    RemoteIdentifyWindows IdentifyWindows() const;

    RemoteSourceContext context_;
    ConnectedSourcesPeers windows_;
    WindowCompositionHost host_;
    ConnectionWindows connection_;
    RemotePictures pictures_;
};

RemoteSourcesFactory ConnectedSourcesFactory(ConnectedSourcesPeers windows);

}  // namespace remote

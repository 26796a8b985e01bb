#pragma once

// The connection windows as the remote pictures see them: the choices they hold and what they
// show of a fetch, forwarded to each window when it is made; a window not made yet answers as it
// would at start-up and shows nothing.

#include "viewer/lazy_window.h"
#include "viewer/remote/remote_pictures.h"

class TForm14;
class TForm19;
class TForm23;
class TForm24;
class TForm25;

namespace remote {

// The coordinate window, the source legend window, the built-in sources window, the WMS window
// and the overlay mode window.
struct ConnectionWindowPeers {
    LazyWindow<TForm14>& Form14;
    LazyWindow<TForm19>& Form19;
    LazyWindow<TForm23>& Form23;
    LazyWindow<TForm24>& Form24;
    LazyWindow<TForm25>& Form25;
};

class ConnectionWindows final : public PictureChoices, public ConnectionDisplay {
  public:
    explicit ConnectionWindows(ConnectionWindowPeers windows);

    int BuiltInSource() const override;
    int ImageryKind() const override;
    int TakeMineralLayer() override;
    QStringList WmsServices() const override;
    std::vector<CheckedEntry> WmsLayerEntries() const override;
    RasterMode WmsRasterMode() const override;
    WmsBoxEdits WmsBoxTexts() const override;

    void StartAnimation() override;
    void StopAnimation(bool hide) override;
    void HideAnimation() override;
    void HideMineralLayers() override;
    void ShowSourceChoice() override;
    void EnableSourceControls() override;
    void EnableWmsOpacity() override;
    bool ShowLegend(const QImage& legend) override;
    void ShowSourcesWindow() override;
    void ShowExtentCorners(const mapcontrol::Rectangle& extent) override;

  private:
    ConnectionWindowPeers windows_;
};

}  // namespace remote

#pragma once

// Everything the viewer asks of the remote sources (the WMS services, the built-in sources of
// the map generator, the public imagery service and the geology and relief servers, field-team
// tracking and the research points). The main window is given one implementation when it is
// made and reaches the remote sources only through it.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "mapcontrol/geometry.h"

class WindowPlacement;
class ThemeListAccess;
class ScaleDisplay;
class PictureViewHost;
class SourceFetchHost;
class WmsModeHost;
class PictureBox;
struct IdentifyState;
struct NavigationState;
struct RemoteSourceState;

namespace mapcontrol {
class Map;
}

namespace remote {

// The WMS window's extent boxes as typed.
struct WmsBoxTexts {
    QString left;
    QString right;
    QString top;
    QString bottom;

    bool operator==(const WmsBoxTexts&) const = default;
};

class RemoteSources {
  public:
    virtual ~RemoteSources() = default;

    // ---- What the connection windows hold -------------------------------------------------
    // The built-in sources window's source choice: -1 none, 0 map groups, 1 imagery,
    // 2 geology, 3 and 4 relief, 5 mineral interest.
    virtual int BuiltInSourceChoice() const = 0;
    // The WMS window's identify choice: 0 the WMS layer, 1 the local shape.
    virtual int WmsIdentifyChoice() const = 0;
    // The WMS window's extent boxes; none while no WMS window is open.
    virtual std::optional<WmsBoxTexts> WmsWindowBoxTexts() const = 0;

    // ---- A new picture for a new extent ---------------------------------------------------
    // The chosen WMS services' picture, fetched and composed for the main map's extent.
    virtual void RefreshWmsPicture() = 0;
    // The WMS window's "Exibe mapa layer selecionado (s)": WMS mode on, the checked layers'
    // picture fetched anew (with the research points of a search drawn over it).
    virtual void ShowCheckedWmsLayers() = 0;
    // The chosen built-in source's picture after a zoom; the extent before the zoom goes back
    // on the map when the imagery download fails.
    virtual void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) = 0;
    // The same after the zoom window's rubber band.
    virtual void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore) = 0;
    // The built-in source's picture again for a typed scale.
    virtual void RefetchBuiltInSourcePicture() = 0;
    // The chosen built-in source's picture fetched anew for the main map's extent (full extent,
    // a map group chosen, a search), as its "Conecta" does.
    virtual void FetchBuiltInSourcePicture() = 0;
    // The research points drawn again over the new extent.
    virtual void RefreshResearchPoints() = 0;

    // ---- The connection windows' own controls ---------------------------------------------
    virtual void EnableBuiltInSourceConnect() = 0;
    // The built-in sources serve pictures in degrees only: a projected map disables them.
    virtual void DisableBuiltInSourceConnect() = 0;
    virtual void DisableOpacityControl() = 0;
    // The opacity control of the built-in sources window, which also blends the memory screens.
    virtual void EnableOpacityControl() = 0;
    // The built-in sources window, whose opacity control blends the memory screens anew.
    virtual void ShowBuiltInSourcesWindow() = 0;
    // The WMS window's "Desconecta": WMS and memory screens left, the local map back.
    virtual void DisconnectWms() = 0;
    // The WMS window shown, modeless, with identify answering from the WMS layer.
    virtual void ShowWmsWindow() = 0;
    // The legend window of the map generator's picture, with the legend it holds.
    virtual void ShowSourceLegendWindow() = 0;
    // The "Conexões" menu and the main window's double click: the connection window's source
    // choice, connect, opacity, switch, coordinate zoom and "Vetor" become visible.
    virtual void ShowConnectionControls() = 0;
    // The connection animation; hidden as well when asked.
    virtual void StopConnectionAnimation(bool hide) = 0;
    // A theme was added: the switch between source and map may be used.
    virtual void EnableSourceSwitch() = 0;
    // The last theme was deleted: no source stays chosen.
    virtual void ClearSourceChoice() = 0;

    // ---- A press on the map ---------------------------------------------------------------
    // The fetched picture and the live map swap places.
    virtual void SwitchPictureAndMap() = 0;
    // Identify answers of the remote sources at the latest press (NavigationState::ClickMapX,
    // ClickMapY).
    virtual void RequestWmsFeatureInfo() = 0;
    virtual void RequestBedrockFeatureInfo() = 0;
    virtual void LookUpIndexSheet() = 0;
    virtual void RequestMapGeneratorIdentify() = 0;

    // ---- Field-team tracking --------------------------------------------------------------
    // The tracking timer stops while a command uses the picture and starts again after it.
    virtual void PauseCollectorTimer() = 0;
    virtual void ResumeCollectorTimer() = 0;
};

// What an implementation is given when the main window makes it: the shared state it reads and
// writes, the maps and the picture box it fetches for and draws on, and the roles of the main
// window the remote sources and their windows use. Every reference outlives the implementation.
struct RemoteSourceContext {
    NavigationState& Navigation;
    RemoteSourceState& RemoteSource;
    IdentifyState& Identify;
    mapcontrol::Map& Map1;
    mapcontrol::Map& Map2;
    PictureBox& Image1;
    WindowPlacement& Placement;
    ThemeListAccess& Themes;
    ScaleDisplay& Scale;
    PictureViewHost& PictureView;
    SourceFetchHost& SourceFetch;
    WmsModeHost& WmsMode;
};

using RemoteSourcesFactory =
    std::function<std::unique_ptr<RemoteSources>(const RemoteSourceContext&)>;

}  // namespace remote

#pragma once

// The remote picture of the main map's view: planned, fetched and composed for the WMS services
// and for the viewer's own sources (the map generator's map groups, the public imagery, the
// geology, relief and mineral-interest servers), with the research points of a search drawn over
// it. No window is needed: what the connection windows hold comes in through PictureChoices, what
// they show of a fetch goes out through ConnectionDisplay, and the picture reaches the picture
// box through the CompositionHost.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "mapcontrol/geometry.h"
#include "platform/download.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_picture.h"

namespace remote {

class CompositionHost;
struct MapGroupSelection;

// What the connection windows hold that a picture is made of; a window not made yet answers as
// it would at start-up.
class PictureChoices {
  public:
    virtual ~PictureChoices() = default;

    // -1 none, 0 map groups, 1 imagery, 2 geology, 3 and 4 relief, 5 mineral interest.
    virtual int BuiltInSource() const = 0;
    // The imagery's kind: 0 "Pan", 1 "Composta", 2 "Daily planet" (-1 none).
    virtual int ImageryKind() const = 0;
    // The mineral-interest layer chosen (-1 none); the shown choice is cleared by asking.
    virtual int TakeMineralLayer() = 0;
    // The WMS services in list order and the layer entries with their check marks.
    virtual QStringList WmsServices() const = 0;
    virtual std::vector<CheckedEntry> WmsLayerEntries() const = 0;
    // How each WMS reply is drawn over the ones before it.
    virtual RasterMode WmsRasterMode() const = 0;
    // The WMS box as typed (Top, Bottom, Right, Left).
    virtual WmsBoxEdits WmsBoxTexts() const = 0;
};

// What the connection windows show of a fetch; nothing where a window is not made.
class ConnectionDisplay {
  public:
    virtual ~ConnectionDisplay() = default;

    virtual void StartAnimation() = 0;
    // The animation stopped; hidden as well when asked.
    virtual void StopAnimation(bool hide) = 0;
    // Only the busy bar put away, as a fetch of the built-in sources ends.
    virtual void HideAnimation() = 0;
    // The mineral-interest layers put away as a built-in source's fetch starts.
    virtual void HideMineralLayers() = 0;
    // The source choice shown again after the imagery's picture.
    virtual void ShowSourceChoice() = 0;
    // Connect, opacity and switch of the built-in sources usable (a map of a group is shown).
    virtual void EnableSourceControls() = 0;
    // The opacity controls of both connection windows usable (a WMS picture is coming).
    virtual void EnableWmsOpacity() = 0;
    // The map generator's legend in the legend window; false when there is no legend window.
    virtual bool ShowLegend(const QImage& legend) = 0;
    // The built-in sources window shown, as after a legend came.
    virtual void ShowSourcesWindow() = 0;
    // The coordinate window's corners follow an extent put back.
    virtual void ShowExtentCorners(const mapcontrol::Rectangle& extent) = 0;
};

class RemotePictures final {
  public:
    // Every reference outlives the object.
    RemotePictures(const RemoteSourceContext& context, CompositionHost& host,
                   PictureChoices& choices, ConnectionDisplay& display);

    // The checked layers of every WMS service for the main map's extent, stacked and composed
    // with the live map in the picture box. Nothing outside WMS mode.
    void RefreshWmsPicture();
    // The chosen built-in source's picture for the main map's extent ("Conecta"); also the WMS
    // picture in WMS mode.
    void FetchSourcePicture();
    // A new picture of `source` after zoom in or zoom out; `extentBefore` is the main map's
    // extent before the zoom, put back when the imagery's picture does not come.
    void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore);
    // The same after the zoom window's rubber band.
    void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore);
    // The points of the last search drawn again over the picture for the map's extent.
    void RefreshResearchPoints();

  private:
    // ---- Built-in WMS and imagery sources (remote_pictures_builtin.cpp) ----------------------
    // The request of `source` for the main map's extent now.
    QString SourceRequest(int source, bool afterZoom);
    // Downloads into "temp.jpg"; a download that raised an error below it counts as a failure
    // and says so when `reportError` is set.
    bool DownloadPicture(const QString& request, bool reportError);
    void PutReplyInPlace(const LatitudeFit& fit) const;
    void FetchWmsSource(int source);
    void FetchImagery();
    // The downloaded picture composed with the map and drawn in the picture box; false when the
    // composition refused it. Without themes it is half-faded all the same when asked.
    bool ShowComposedPicture(bool fadeWithoutThemes);
    // The message of a fetch that gave no picture; empty when nothing is left to say.
    QString FailureMessage() const;
    void ShowNoConnection() const;
    // The imagery refetch that failed: the view before the zoom comes back.
    void PutBackExtent(const mapcontrol::Rectangle& extentBefore);

    // ---- Map groups (remote_pictures_map_group.cpp) -------------------------------------------
    MapOptions MapGroupOptions(const MapGroupSelection& selection) const;
    void FetchMapGroup();
    void RefreshMapGroup(bool zoomIn);
    // The map generator's picture composed (or the white one after a failure), then its legend.
    bool ComposeMapGroupPicture(bool downloaded, const QString& legendRequest);
    // False when its download raised an error below it.
    bool FetchLegend(const QString& request);

    RemoteSourceContext context_;
    CompositionHost& host_;
    PictureChoices& choices_;
    ConnectionDisplay& display_;
    // Set by a request for only the part of the view between the poles; the next download puts
    // its reply in place.
    std::optional<LatitudeFit> replyFit_;
    // How the last picture download ended, and whether its reply was refused as no picture
    // (the refusal already said so).
    platform::DownloadResult download_;
    bool pictureRefused_ = false;
    // The mineral-interest layer of the shown picture, asked for again after a zoom although the
    // displayed choice is cleared.
    QString veskLayer_;
};

}  // namespace remote

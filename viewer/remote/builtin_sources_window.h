#pragma once

// The built-in sources window: the choice of one of the viewer's own remote sources (the map
// generator's map groups, the public imagery, the geology, relief and mineral-interest WMS), the
// fetch of its picture for the main map's view, the opacity of the map over it, the switch
// between picture and map, and the geology features' WFS request. The main window's navigation
// reaches it through the remote sources to fetch the picture again for a new extent.

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "mapcontrol/geometry.h"
#include "platform/download.h"
#include "viewer/lazy_window.h"
#include "viewer/model/map_group_selection.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/source_requests.h"

class QLabel;
class QProgressBar;
class RadioGroup;
class SpeedButton;
class UpDown;
class TForm5;
class TForm14;
class TForm19;
class TForm24;

// The windows the built-in sources window reaches: the query window it closes, the coordinate
// window it opens, the source legend window and the WMS window.
struct BuiltInSourcesPeers {
    LazyWindow<TForm5>& Form5;
    LazyWindow<TForm14>& Form14;
    LazyWindow<TForm19>& Form19;
    LazyWindow<TForm24>& Form24;
};

namespace remote {
class CompositionHost;
struct ComposeVariant;
}  // namespace remote

class TForm23 : public QDialog {
    Q_OBJECT

  public:
    // `sources` is the main window's remote sources, which the composition's way back to the
    // map goes through.
    TForm23(const remote::RemoteSourceContext& context, remote::RemoteSources& sources,
            BuiltInSourcesPeers windows, QWidget* parent = nullptr);
    ~TForm23() override;

    // ---- Handlers ------------------------------------------------------------------------------
    void RadioGroup2Click();
    void SpeedButton37Click();  // the picture producer
    void upChanging(int positionBefore);
    void trocaClick();
    void SpeedButton40Click();
    void SpeedButton41Click();  // "Vetor"
    void SpeedButton1Click();   // "Volta" of the mineral-interest layers
    void radiogroup5Click();

    // ---- What the main window and the WMS window ask, through the remote sources ---------------
    int SourceChoice() const;
    // The chosen source's picture fetched for the main map's extent and shown ("Conecta").
    void FetchSourcePicture();
    // The fetched picture and the live map swap places.
    void SwitchPictureAndMap();
    // The map server's vector features of the main map's extent handed to the browser.
    void OpenVectorFeatures();
    // A new picture of the chosen source after zoom in or zoom out; `extentBefore` is the main
    // map's extent before the zoom.
    void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore);
    // The same after the zoom window's rubber band.
    void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore);
    // The points of the last search drawn again over the picture for the map's extent.
    void RefreshResearchPoints();
    void ShowConnectionControls();
    void SetConnectEnabled(bool enabled);
    void SetOpacityEnabled(bool enabled);
    // The connection animation shown and running (the WMS window's fetches use it too).
    void StartAnimation();
    void StopAnimation(bool hide);
    void EnableSwitch();
    void ClearSourceChoice();

    QLabel* Label1 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    RadioGroup* radiogroup5 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Image1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton37 = nullptr;
    SpeedButton* troca = nullptr;
    SpeedButton* SpeedButton40 = nullptr;
    SpeedButton* SpeedButton41 = nullptr;
    UpDown* up = nullptr;
    QProgressBar* a1 = nullptr;

  protected:
    // The first showing puts the window on the map's bottom-right corner, clear of the tool
    // buttons and of the map-group panel at the map's top.
    void showEvent(QShowEvent* event) override;
    // Resized by the user or grown by a larger font, the window stays inside the screen.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildComponents();
    QWidget* ChoiceArea();
    void ConnectHandlers();
    // The built-in WMS and imagery sources' request for the main map's extent now.
    QString SourceRequest(int source, bool afterZoom);
    // Downloads into "temp.jpg"; a download that raised an error below it counts as a failure
    // and says so when `reportError` is set.
    bool DownloadPicture(const QString& request, bool reportError);
    void PutReplyInPlace(const remote::LatitudeFit& fit) const;
    void FetchWmsSource(int source);
    void FetchImagery();
    void FetchMapGroup();
    // The downloaded picture composed with the map and drawn in the picture box; false when the
    // composition refused it. Without themes it is half-faded all the same when asked.
    bool ShowComposedPicture(bool fadeWithoutThemes);
    // The map generator's picture composed (or the white one after a failure), then its legend.
    bool ComposeMapGroupPicture(bool downloaded, const QString& legendRequest);
    // False when its download raised an error below it.
    bool FetchLegend(const QString& request);
    remote::MapOptions MapGroupOptions(const remote::MapGroupSelection& selection) const;
    // The imagery refetch that failed: the view before the zoom comes back.
    void PutBackExtent(const mapcontrol::Rectangle& extentBefore);

    remote::RemoteSourceContext context_;
    remote::RemoteSources& sources_;
    BuiltInSourcesPeers windows_;
    std::unique_ptr<remote::CompositionHost> host_;
    // Set by a request for only the part of the view between the poles; the next download puts
    // its reply in place.
    std::optional<remote::LatitudeFit> replyFit_;
    // How the last picture download ended, and whether its reply was refused as no picture
    // (the refusal already said so).
    platform::DownloadResult download_;
    bool pictureRefused_ = false;
    // The message of a fetch that gave no picture; empty when nothing is left to say.
    QString FailureMessage() const;
    void ShowNoConnection() const;
    // The mineral-interest layer of the shown picture, asked for again after a zoom although the
    // displayed choice is cleared.
    QString veskLayer_;
    bool placed_ = false;
};

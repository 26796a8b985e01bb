#pragma once

// The built-in sources window: the choice of one of the viewer's own remote sources (the map
// generator's map groups, the public imagery, the geology, relief and mineral-interest WMS), its
// "Conecta", the opacity of the map over the picture, the switch between picture and map, and the
// geology features' WFS request. The picture itself is fetched and composed by the remote
// sources' RemotePictures, which read this window's choices and run its busy bar.

#include <QDialog>
#include <QString>
#include <memory>

#include "viewer/lazy_window.h"
#include "viewer/remote/remote_sources.h"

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
}  // namespace remote

class TForm23 : public QDialog {
    Q_OBJECT

  public:
    // `sources` is the main window's remote sources: "Conecta" asks them for the picture, and
    // the opacity's re-blend goes back to the map through them.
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

    // ---- What the remote sources ask of the window ---------------------------------------------
    int SourceChoice() const;
    // The fetched picture and the live map swap places.
    void SwitchPictureAndMap();
    // The map server's vector features of the main map's extent handed to the browser.
    void OpenVectorFeatures();
    void ShowConnectionControls();
    void SetConnectEnabled(bool enabled);
    void SetOpacityEnabled(bool enabled);
    // The connection animation shown and running (the WMS window's fetches use it too).
    void StartAnimation();
    void StopAnimation(bool hide);
    // Only the busy bar put away.
    void HideAnimation();
    void EnableSwitch();
    void ClearSourceChoice();
    // The mineral-interest layers put away as a fetch starts.
    void HideMineralLayers();
    // The source choice shown again (after the imagery's picture).
    void ShowSourceChoice();
    // Connect, opacity and switch usable.
    void EnableSourceControls();
    // The mineral-interest layer chosen (-1 none); the shown choice is cleared.
    int TakeMineralLayer();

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

    remote::RemoteSourceContext context_;
    remote::RemoteSources& sources_;
    BuiltInSourcesPeers windows_;
    // The opacity control re-blends the picture box's pictures through it.
    std::unique_ptr<remote::CompositionHost> host_;
    bool placed_ = false;
};

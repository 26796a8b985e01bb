#pragma once

// The WMS window: the user's WMS services, the catalogue of services offered by the map
// generator, the layers read from the services' capabilities, the box of the picture and the
// buttons that show, blend and leave the WMS picture.

#include <QDialog>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

#include "mapcontrol/geometry.h"
#include "platform/download.h"
#include "viewer/dialog_components.h"
#include "viewer/lazy_window.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_session_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class RadioGroup;
class SpeedButton;
class UpDown;
class TForm14;
class TForm18;
class TForm23;
class TForm25;

// The windows the WMS window reaches: the coordinate window, the page window of legends and
// search results, the built-in sources window and its animation, and the overlay mode window.
struct WmsWindowPeers {
    LazyWindow<TForm14>& Form14;
    LazyWindow<TForm18>& Form18;
    LazyWindow<TForm23>& Form23;
    LazyWindow<TForm25>& Form25;
};

namespace remote {
class CompositionHost;
}

class TForm24 : public QDialog {
    Q_OBJECT

  public:
    // The lists, the scan and the macro files alone; the picture buttons need the main window.
    explicit TForm24(WmsWindowPeers windows, QWidget* parent = nullptr);
    // With the main window's state, maps and picture box: the WMS picture too.
    TForm24(const remote::RemoteSourceContext& context, remote::RemoteSources& sources,
            WmsWindowPeers windows, QWidget* parent = nullptr);
    ~TForm24() override;

    // ---- Service list and catalogue ----------------------------------------------------------
    void FormCreate();
    void SpeedButton12Click();  // "Atualiza a lista por donwload"
    void SpeedButton14Click();  // "Anexa serviço"
    void SpeedButton13Click();  // "Apaga endereço - ativo"
    void SpeedButton5Click();   // "Anexa endereço ativo na lista WMS"
    void ListBox1Click();
    void CheckListBox1Click();
    void SpeedButton17Click();  // "Apaga serv. selecionado da lista WMS"
    void SpeedButton3Click();   // "Apaga endereço"
    void SpeedButton6Click();   // "Apaga a lista toda WMS"
    void SpeedButton18Click();  // "Apaga layer"

    // ---- Capabilities scan and macro files ---------------------------------------------------
    void SpeedButton2Click();   // "Exibe lista de layers do serviço "
    void SpeedButton8Click();   // "Grava arquivo macro"
    void SpeedButton9Click();   // "Le arquivo macro"
    void SpeedButton11Click();  // "Exibe legenda -selecionado"

    // ---- Index map, picture button and "Vetor" (wms_window_index_map.cpp) --------------------
    void SpeedButton16Click();  // "Mapa indice"
    void SpeedButton10Click();  // the coordinate zoom window with its georeferenced export
    void SpeedButton19Click();  // "Vetor"

    // ---- WMS picture (wms_window_picture.cpp) --------------------------------------------------
    void SpeedButton1Click();  // "Exibe mapa layer selecionado (s)"
    void SpeedButton4Click();  // "Desconecta"
    void SpeedButton7Click();  // "Configura"
    void up1Changing(int positionBefore);
    // "Exibe mapa layer selecionado (s)": WMS mode on and the checked layers' picture fetched
    // for the box or the view, with the research points of a search over it.
    void ShowCheckedLayers();
    // "Desconecta": WMS mode and the memory screens left, the local map back.
    void Disconnect();
    // The main window's openers: identify answers from the WMS layer, the window shown.
    void ShowForMainWindow();

    // The main map's extent, which the box edits follow; null until the main window hands it in.
    void UseCurrentExtent(mapcontrol::Rectangle* currentExtent) { currentExtent_ = currentExtent; }

    // The window's set-up as a macro file holds it, and its restoring.
    remote::WmsSession Session() const;
    void RestoreLists(const remote::WmsSession& session);

    // The lists as values.
    QStringList ServiceAddresses() const;
    std::vector<remote::CheckedEntry> LayerEntries() const;
    void AddLayerEntry(const QString& entry, bool checked = false);

    SpeedButton* SpeedButton12 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    SpeedButton* SpeedButton14 = nullptr;
    SpeedButton* SpeedButton13 = nullptr;
    SpeedButton* SpeedButton16 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* ListBox1 = nullptr;
    SpeedButton* SpeedButton17 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    SpeedButton* SpeedButton18 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label2 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLineEdit* Edit2 = nullptr;  // Top
    QLineEdit* Edit3 = nullptr;  // Bottom
    QLineEdit* Edit4 = nullptr;  // Right
    QLineEdit* Edit5 = nullptr;  // Left
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton11 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton10 = nullptr;
    SpeedButton* SpeedButton19 = nullptr;
    UpDown* up1 = nullptr;
    FileDialogComponent OpenDialog1;
    FileDialogComponent SaveDialog1;

  protected:
    // The first showing puts the window on the map's top-right corner, clear of the tool
    // buttons and the theme list that the user needs beside it.
    void showEvent(QShowEvent* event) override;

  private:
    // Shortens the window to the room between the map's top and the screen's bottom, as far as
    // its smallest height allows.
    void FitBelowMapTop(const QRect& mapArea);
    void BuildComponents();
    // A button's click calls the handler.
    void ConnectClick(SpeedButton* button, void (TForm24::*handler)());
    void ConnectHandlers();
    void FillCatalogue();
    // Fetches and reads every service's capabilities as one long work and lists their layers;
    // nothing when the user cancelled (the layer list is then empty).
    std::optional<std::vector<remote::CapabilitiesOutcome>> ReadAndListLayers(
        const QStringList& services, const QSet<QString>& checked);
    void ShowBox(const remote::WmsBoxEdits& texts);
    // After a macro: the identify service and layer become the first checked layer of the lists
    // read, unless the chosen one is still listed under the same service.
    void ChooseIdentifyLayerOfSession();
    // The box the edits hold (Top, Bottom, Right, Left).
    mapcontrol::Rectangle BoxOfEdits() const;
    void ConnectPictureHandlers();
    // The box of the edits on both maps; when asked, first widened to hold the themes and kept
    // inside latitudes -90..90, and written back into the edits.
    void PutBoxOnMaps(bool widenToThemes);
    // The box as the extent, the whole area of both maps and the current extent, redrawn.
    void ShowBoxOnMaps(const mapcontrol::Rectangle& box);
    void RemoveSearchResult();
    void ConnectIndexMapHandlers();
    // The index box on both maps, widened to hold the themes' view when there are themes.
    void PutIndexBoxOnMaps();
    // The index map into the working reply file; false when it did not arrive.
    platform::DownloadResult DownloadIndexMap();

    mapcontrol::Rectangle* currentExtent_ = nullptr;
    std::optional<remote::RemoteSourceContext> context_;
    remote::RemoteSources* sources_ = nullptr;
    WmsWindowPeers windows_;
    std::unique_ptr<remote::CompositionHost> host_;
    bool placed_ = false;
};

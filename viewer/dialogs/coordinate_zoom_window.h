#pragma once

// The coordinate window: the two corners of a rectangle in degrees, minutes and seconds (or in
// decimal degrees), the zoom to them, the zoom-rectangle file and the picture with its world
// file. The navigation handlers of the main window keep its corner boxes filled.

#include <QDialog>
#include <optional>

#include "mapcontrol/geometry.h"
#include "viewer/dialog_components.h"
#include "viewer/main_window_roles.h"
#include "viewer/state/modes.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace mapcontrol {
class Map;
}

class QLabel;
class QLineEdit;
class RadioGroup;
class SpeedButton;

class TForm14 : public QDialog {
    Q_OBJECT

  public:
    TForm14(NavigationState& navigation, ModeState& modes, RemoteSourceState& remoteSource,
            mapcontrol::Map& map1, ToolModes& tools, ScaleDisplay& scale,
            PictureViewHost& pictureView, QWidget* parent = nullptr);
    ~TForm14() override;

    // The corner boxes in degrees, minutes and seconds of the main map's extent.
    void ShowExtentCorners(const mapcontrol::Rectangle& extent);
    // After a zoom the window comes up when its "after zoom" choice asks for it.
    void ShowAfterZoom();

    // The picture save dialogs that the main window's picture menus borrow: the chosen name,
    // none when cancelled.
    std::optional<QString> ChooseTifPictureName();
    std::optional<QString> ChooseBmpPictureName();

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void RadioGroup3Click();

    QLabel* TitleLabel = nullptr;  // "Area de zoom - GMS"
    // Upper-left corner: latitude (Edit1-3) and longitude (Edit7-9).
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    // Lower-right corner: latitude (Edit4, Edit13, Edit14) and longitude (Edit10-12).
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    // Decimal degrees: top, left, bottom, right; hidden while the boxes show degrees.
    QLineEdit* Edit15 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit18 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;  // "Valores"
    RadioGroup* RadioGroup2 = nullptr;  // "Quanto a operação de  zoom"
    RadioGroup* RadioGroup1 = nullptr;  // "Esta_janela_na_tela_apos_zoom"
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    FileDialogComponent SavePictureDialog1;
    FileDialogComponent SavePictureDialog2;
    FileDialogComponent SaveDialog1;
    FileDialogComponent OpenDialog1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildComponents();
    void ConnectHandlers();
    // The four corners typed in the degree boxes.
    mapcontrol::Rectangle TypedCorners() const;
    void FillDegreeBoxesFromDecimalBoxes();
    void FillDecimalBoxesFromDegreeBoxes();

    NavigationState& navigation_;
    ModeState& modes_;
    RemoteSourceState& remoteSource_;
    mapcontrol::Map& map1_;
    ToolModes& tools_;
    ScaleDisplay& scale_;
    PictureViewHost& pictureView_;
};

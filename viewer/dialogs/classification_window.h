#pragma once

// The classification window: gives the selected shapefile theme one class per distinct value of
// a field, or classes of a numeric field one standard deviation apart, coloured along a ramp.

#include <QWidget>

#include "viewer/dialog_components.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class PictureBox;
class SpeedButton;
class WindowPlacement;
class ThemeListAccess;
class MapLook;
class ToolModes;
struct ClassificationState;

namespace mapcontrol {
class Map;
}

class TForm4 : public QWidget {
    Q_OBJECT

  public:
    TForm4(ClassificationState& classification, mapcontrol::Map& map1, WindowPlacement& placement,
           ThemeListAccess& themes, MapLook& look, ToolModes& tools, QWidget* parent = nullptr);
    ~TForm4() override;

    // Opening by the main window's classification tool: the field boxes are emptied first, then
    // (with a theme on the map) the selected theme's fields are listed and the window shown.
    void ClearFieldBoxes();
    // False, with the reason shown and the tool's button up, when no shapefile theme is selected.
    bool OpenForSelectedTheme();

    void ListBox1Click();
    void ListBox2Click();
    void Image1Click();
    void Image2Click();
    void SpeedButton1Click();  // unique values
    void SpeedButton2Click();  // statistics
    void SpeedButton3Click();  // "Volta"
    void SpeedButton4Click();  // "Volta"
    void FormClose();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "VALOR UNICO"
    QWidget* TabSheet2 = nullptr;  // "ESTATISTICA"
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    QLabel* Label4 = nullptr;    // "No classes", hidden
    QLineEdit* Edit3 = nullptr;  // the step count, hidden
    ColorDialogComponent ColorDialog1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildUniqueValuesTab();
    void BuildStatisticsTab();
    void ClearFieldLists();
    void PaintSwatches();
    void PickColor(QColor& color, PictureBox* swatch);
    // The steps after either classification: redraw, tool up, legend.
    void FinishClassification();

    ClassificationState& classification_;
    mapcontrol::Map& map1_;
    WindowPlacement& placement_;
    ThemeListAccess& themes_;
    MapLook& look_;
    ToolModes& tools_;
};

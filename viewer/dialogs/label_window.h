#pragma once

// The label window: writes one field's values as text on the selected shapefile theme, or takes
// every theme's labels away.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class SpeedButton;
class WindowPlacement;
class ThemeListAccess;
class MapLook;
class ToolModes;

namespace mapcontrol {
class Map;
}

class TForm13 : public QWidget {
    Q_OBJECT

  public:
    TForm13(mapcontrol::Map& map1, WindowPlacement& placement, ThemeListAccess& themes,
            MapLook& look, ToolModes& tools, QWidget* parent = nullptr);
    ~TForm13() override;

    // Opening by the main window's label command: false, with the reason shown, when no
    // shapefile theme is selected.
    bool OpenForSelectedTheme();

    void FormShow();
    void ListBox1Click();
    void SpeedButton1Click();  // "Adiciona texto"
    void SpeedButton2Click();  // "Remove texto"

    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    mapcontrol::Map& map1_;
    WindowPlacement& placement_;
    ThemeListAccess& themes_;
    MapLook& look_;
    ToolModes& tools_;
};

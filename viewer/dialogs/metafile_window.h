#pragma once

// The metafile export window: the map saved as an EMF drawn at a chosen scale.

#include <QDialog>

#include "viewer/dialog_components.h"
#include "viewer/main_window_roles.h"

class QComboBox;
class QLabel;
class SpeedButton;

namespace mapcontrol {
class Map;
}

class TForm10 : public QDialog {
    Q_OBJECT

  public:
    TForm10(mapcontrol::Map& map1, ScaleDisplay& scale, QWidget* parent = nullptr);
    ~TForm10() override;

    void SpeedButton1Click();  // "Exporta metafile"

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    FileDialogComponent SaveDialog1;

  private:
    mapcontrol::Map& map1_;
    ScaleDisplay& scale_;
};

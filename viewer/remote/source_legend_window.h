#pragma once

// The legend window of a map-group picture: the legend the map generator drew for the chosen
// map, which the user may save as a bitmap.

#include <QDialog>
#include <QImage>

#include "viewer/dialog_components.h"

class QLabel;
class QScrollArea;
class SpeedButton;

class TForm19 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm19(QWidget* parent = nullptr);
    ~TForm19() override;

    // Shows a new legend: the picture is cleared to white, takes the legend's height and shows
    // the legend from its top-left corner; then the window comes up.
    void ShowLegend(const QImage& legend);
    void SpeedButton1Click();  // "Gravar legenda - bmp"

    // The picture of Image1 as it would be saved.
    const QImage& Picture() const { return picture_; }

    QScrollArea* ScrollBox = nullptr;
    QLabel* Image1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    FileDialogComponent SavePictureDialog1;

  private:
    QImage picture_;
};

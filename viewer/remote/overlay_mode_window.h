#pragma once

// The WMS window's overlay mode: how the second and every later service picture is drawn over
// the ones before it. The choice is read by the next refresh; choosing does nothing by itself.

#include <QDialog>

#include "viewer/remote/wms_picture.h"

class RadioGroup;
class SpeedButton;

class TForm25 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm25(QWidget* parent = nullptr);
    ~TForm25() override;

    void SpeedButton1Click();  // "Volta"
    remote::RasterMode Mode() const;

    RadioGroup* RadioGroup1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
};

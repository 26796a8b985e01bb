#pragma once

// A browser window whose page can be saved as a GeoSciML file.

#include "viewer/remote/browser_windows.h"

class QPlainTextEdit;
class SpeedButton;

class TForm22 : public BrowserWindow {
    Q_OBJECT

  public:
    explicit TForm22(QWidget* parent = nullptr);
    ~TForm22() override;

    void SpeedButton1Click();  // "Gravar arquivo GeoSciML"

    QPlainTextEdit* Memo1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
};

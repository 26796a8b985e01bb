#pragma once

// The polygon symbol editor: fill colour, fill style and outline of one class of the checked
// theme, reached from a class entry of the legend.

#include "viewer/dialogs/symbol_editor_window.h"

class QLabel;
class QLineEdit;
class RadioGroup;

class TForm11 : public SymbolEditorWindow {
    Q_OBJECT

  public:
    TForm11(SymbolEditorState& state, mapcontrol::Map& map1, WindowPlacement& placement,
            ThemeListAccess& themes, MapLook& look, QWidget* parent = nullptr);
    ~TForm11() override;

    void SpeedButton1Click();  // fill colour
    void SpeedButton2Click();  // "Executa"

    QLabel* Label1 = nullptr;  // "Polígonos"
    SpeedButton* SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr;  // "Estilo do preenchimento"
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Label3 = nullptr;  // "Espessura - contorno ==>"
    QLineEdit* Edit1 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
};

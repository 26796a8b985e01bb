#pragma once

// The point and line symbol editor: marker, size, line style and colour of one class of the
// checked theme, reached from a class entry of the legend.

#include "viewer/dialogs/symbol_editor_window.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TForm9 : public SymbolEditorWindow {
    Q_OBJECT

  public:
    TForm9(SymbolEditorState& state, mapcontrol::Map& map1, WindowPlacement& placement,
           ThemeListAccess& themes, MapLook& look, QWidget* parent = nullptr);
    ~TForm9() override;

    void SpeedButton1Click();  // "CIRCULO"
    void SpeedButton6Click();  // "QUADRADO"
    void SpeedButton2Click();  // "TRIANGULO"
    void SpeedButton3Click();  // "CRUZ"
    void SpeedButton4Click();  // colour
    void SpeedButton5Click();  // "Executa "

    QLabel* Label1 = nullptr;  // "PONTOS"
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;  // "Tamanho"
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label2 = nullptr;  // "LINHAS"
    QComboBox* ComboBox1 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
};

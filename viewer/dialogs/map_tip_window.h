#pragma once

// The field chooser of the map tips: the user picks the field whose value the tip shows.

#include <QDialog>
#include <QStringList>

#include "viewer/main_window_roles.h"
#include "viewer/state/modes.h"

class QComboBox;
class QLabel;
class SpeedButton;

class TForm8 : public QDialog {
    Q_OBJECT

  public:
    TForm8(ModeState& modes, ToolModes& tools, QWidget* parent = nullptr);
    ~TForm8() override;

    // The chooser comes up with the theme's fields, in table order.
    void ChooseField(const QStringList& fields);
    // The field list's text: empty until a field is chosen or typed.
    QString FieldText() const;
    void ClearFieldText();

    void SpeedButton1Click();  // "Executa - mensagem"
    void SpeedButton2Click();  // "Volta"

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    QLabel* Label2 = nullptr;

  private:
    ModeState& modes_;
    ToolModes& tools_;
};

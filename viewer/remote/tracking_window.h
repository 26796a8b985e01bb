#pragma once

// The field-team tracking window: the list of field teams with their colours, and the timer
// that downloads every team's positions from the map server and draws them on the main window's
// picture box.

#include <QColor>
#include <QDialog>
#include <QPoint>

#include "viewer/dialog_components.h"

class ToolModes;
class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class RadioGroup;
class SpeedButton;
struct RemoteSourceState;

namespace mapcontrol {
class Map;
}

class TForm21 : public QDialog {
    Q_OBJECT

  public:
    TForm21(RemoteSourceState& remote, ToolModes& tools, mapcontrol::Map& map1, PictureBox& image1,
            QWidget* parent = nullptr);
    ~TForm21() override;

    void FormShow();
    void SpeedButton5Click();  // "Côr"
    void SpeedButton6Click();  // "Cadastra"
    void SpeedButton7Click();  // "Limpa"
    void SpeedButton8Click();  // "Grava-lista"
    void SpeedButton9Click();  // "Lê arquivo"
    void SpeedButton2Click();  // "Conecta"
    void SpeedButton3Click();  // "Desconecta"
    void Timer1Timer();
    void SpeedButton1Click();  // one tracking cycle
    void SpeedButton4Click();  // the two test position files

    // The list's lines as the user sees them.
    QStringList ListLines() const;
    // Other commands stop the ticks while they use the picture and start them again after.
    void PauseTimer();
    void ResumeTimer();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    QFrame* Shape2 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    QProgressBar* Animate1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;  // "Linha entre pontos"
    RadioGroup* RadioGroup2 = nullptr;  // "Plota-pontos"
    QTimer* Timer1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    FileDialogComponent SaveDialog1;
    FileDialogComponent OpenDialog1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildComponents();
    void ApplyInterval();
    void WarnAboutRefusedPrefixes();
    void DrawTeam(const QString& positionFile, const QString& colourText);
    void SetAnimation(bool running);

    RemoteSourceState& remote_;
    ToolModes& tools_;
    mapcontrol::Map& map1_;
    PictureBox& image1_;
    QColor picked_{0, 0, 0};
    // The canvas's drawing state, kept from one position, team and cycle to the next.
    QColor penColour_{Qt::black};
    int penWidth_ = 1;
    QColor brushColour_{Qt::white};
    QColor lineColour_{255, 0, 0};
    QPoint penPosition_;
    bool cycleRunning_ = false;
    QString warnedList_;
};

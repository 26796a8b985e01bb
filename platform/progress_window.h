#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {

class LongWorkControl;

// The small window of a long work: it names the work, shows how far it got and offers
// "Cancelar"; Escape and its close box cancel too. It stays open until the job has ended.
class ProgressWindow final : public QDialog {
  public:
    ProgressWindow(const QString& what, LongWorkControl& control, QWidget* parent);

    // Takes the job's latest text and progress.
    void Update();

  protected:
    void reject() override;  // Escape and the close box

  private:
    void AskToStop();
    void FitLabel();

    LongWorkControl& control_;
    QString what_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace platform

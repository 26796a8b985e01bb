#pragma once


// The about window: the program, its version and who made it.

#include <QWidget>

class QLabel;
class QToolButton;

class TForm6 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    void SpeedButton1Click();  // "Voltar"

    QLabel* Label1 = nullptr;  // the program and its version
    QLabel* Label2 = nullptr;  // what it is for and who made it
    QToolButton* SpeedButton1 = nullptr;
};

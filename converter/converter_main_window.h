#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The converter's main window: the grid's description typed from the raster's ASCII export,
// and the buttons that convert a point table, show the usage text and end the program. It has
// no border icons, so "Sair" is the way out.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);

    // Asks for the point table and the cell file, converts, and writes the description file
    // beside the cell file.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton2 = nullptr;

  protected:
    // The window manager's close is refused: "Sair" is the way out.
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateComponents();

    // What each dialog proposes: the table dialog first "*.txt" in its name box, then the last
    // file chosen in it; the cell file dialog nothing, then the last file chosen in it.
    QString lastTablePath_ = QStringLiteral("*.txt");
    QString lastCellPath_;
};

extern TForm1* Form1;

#pragma once


// The area window: the area of the polygon identified last, in squared map units.

#include <QWidget>

struct IdentifyState;
class QLabel;
class QLineEdit;
class QRect;

class TForm15 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm15(IdentifyState& identify, QWidget* parent = nullptr);
    ~TForm15() override;

    // The area of the identified polygon, in squared map units, unconverted.
    void ShowArea(double area);
    // Closing the window withdraws the area until the next polygon identify.
    void FormClose();
    // Shows the window; the first time on the bottom-right corner of the map at `mapArea`
    // (global coordinates), later where the user left it.
    void ShowBesideMap(const QRect& mapArea);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    IdentifyState& identify_;
    bool placed_ = false;
};

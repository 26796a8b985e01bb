#pragma once


// The help window: a keyword index of the help pages in the boot drive's "ruzerorav" folder,
// the chosen page shown inside the window at once, and the same page in the user's web browser.

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class HelpPageView;

class TForm7 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    void FormCreate();
    void Edit1Change();
    void ListBox2Click();
    void SpeedButton2Click();  // the page in the external browser
    void SpeedButton1Click();  // "Voltar"
    // Refills the keyword list with the index rows that contain the text.
    void FilterHelpTopics(const QString& text);

    // The page of the keyword clicked last ("29.HTM"); empty before the first click.
    QString HelpPageName;

    QLineEdit* Edit1 = nullptr;
    QListWidget* ListBox2 = nullptr;  // the keywords shown, sorted
    QListWidget* ListBox1 = nullptr;  // hidden: the whole index
    HelpPageView* WebBrowser1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Image1 = nullptr;  // logo
    QLabel* Label1 = nullptr;  // "Ulvena"
    QLabel* Label2 = nullptr;  // "Orbasca"

  private:
    void BuildComponents();
    void ConnectHandlers();
};

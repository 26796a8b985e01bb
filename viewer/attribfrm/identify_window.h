#pragma once

// The identify window: the records that the identify tool found (or the raster cell it read),
// the lines of the chosen record, and the commands on that record: print, save, photo, film or
// sound, document, area and the record page of the geoscience database.

#include <QWidget>

#include "viewer/dialog_components.h"
#include "viewer/lazy_window.h"

class WindowPlacement;
class MapLook;
class ToolModes;
namespace viewer {
struct IdentifyResult;
}
struct IdentifyState;
class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QToolButton;
class TForm12;
class TForm15;
class TForm16;
class TForm18;

// The windows the identify window opens: the media viewer, the area window, the record pages
// and the page window.
struct IdentifyWindowPeers {
    LazyWindow<TForm12>& Form12;
    LazyWindow<TForm15>& Form15;
    LazyWindow<TForm16>& Form16;
    LazyWindow<TForm18>& Form18;
};

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    // Shows what the identify state holds and asks the main window for the rest.
    TForm2(IdentifyState& identify, WindowPlacement& placement, MapLook& look, ToolModes& tools,
           IdentifyWindowPeers windows, QWidget* parent = nullptr);
    ~TForm2() override;

    void FormCreate();
    void ListBox3Click();
    void Imprime1Click();
    void Gravaarquivo1Click();
    void SpeedButton1Click();    // "Voltar"
    void SpeedButton3Click();    // "Foto"
    void SpeedButton2Click();    // "Filme/Som"
    void SpeedButton6Click();    // "Doc/Legenda"
    void SpeedButton4Click();    // "Area"
    void SpeedButton5Click() {}  // "Tabela": no action
    void varentaClick();         // "Busca Varenta"

    // The lines of ListBox2, as shown.
    QStringList ShownLines() const;
    // The records of a shapefile identify: their numbers, the first one's lines and the media
    // buttons it calls for. The window shows when something was found, unless record pages are
    // on (the record-page step decides then).
    void ShowIdentifyResult(const viewer::IdentifyResult& result, bool recordPagesOn);
    // "Busca Varenta" for several records found: the button and the window; or the button hidden.
    void OfferRecordPageSearch(bool offered);
    // After a raster identify the entries are a cell's row and column: they have no record to
    // show or flash, and no media.
    void ShowRasterCell(const QStringList& positionLines, const QString& valueLine);
    bool ShowsRasterCell = false;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Gravaarquivo1 = nullptr;
    QLabel* Label1 = nullptr;         // "Ident. Registro"
    QLabel* Label2 = nullptr;         // "(Clique)"
    QLabel* Label3 = nullptr;         // "Pesq. encontrada"
    QListWidget* ListBox1 = nullptr;  // hidden: every line of every record, numbered
    QListWidget* ListBox2 = nullptr;  // lines of the shown record
    QListWidget* ListBox3 = nullptr;  // one entry per record
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* varenta = nullptr;
    FileDialogComponent SaveDialog1;
    // Empty: "Imprime" prints on the default printer. A file name: it prints to that PDF file
    // instead (machines without a printer).
    QString PrinterFile;

  protected:
    // The first showing puts the window on the map's top-right corner; later ones leave it
    // where the user put it.
    void showEvent(QShowEvent* event) override;

  private:
    IdentifyState& identify_;
    WindowPlacement& placement_;
    MapLook& look_;
    ToolModes& tools_;
    IdentifyWindowPeers windows_;
    bool placed_ = false;

    void BuildComponents();
    void ConnectHandlers();
    QToolButton* AddButton(const char* name, const QString& caption);
};

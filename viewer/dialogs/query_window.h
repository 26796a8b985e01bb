#pragma once

// The query window: an attribute expression built from the fields, operators and distinct
// values of one shapefile theme, the search that draws the matches in yellow on the main map,
// the report of the matches with its printing and saving, and the zoom to them.

#include <QWidget>
#include <memory>
#include <optional>

#include "mapcontrol/geometry.h"
#include "viewer/dialog_components.h"
#include "viewer/main_window_roles.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class RadioGroup;
class SpeedButton;

namespace mapcontrol {
class MapLayer;
}

inline const QString kQueryRepeatMessage = QStringLiteral("Realize a pesquisa novamente");
inline const QString kEmptyReportTableMessage = QStringLiteral(
    "O relatório da pesquisa está vazio: não há tabela para gravar. Escolha "
    "\"Pesquisa com relatório\" e realize a pesquisa antes de gravar a tabela.");

class TForm5 : public QWidget {
    Q_OBJECT

  public:
    TForm5(WindowPlacement& placement, ThemeListAccess& themes, QueryHost& query, ToolModes& tools,
           QWidget* parent = nullptr);
    ~TForm5() override;

    // ---- Operations of the main window ------------------------------------------------------
    // Fills the field list with the layer's fields for the theme at that position.
    void PrepareForTheme(int position, const mapcontrol::MapLayer& layer);
    // Empties the field and value lists and the report box.
    void ClearLists();
    // Shows the window (in front) with its zoom button off until the next search.
    void ShowForQuery();
    // "Pesquisa com relatório" is chosen.
    bool ReportRequested() const;
    QStringList ReportLines() const;

    // ---- Handlers ---------------------------------------------------------------------------
    void FormShow();
    void FormClose();
    void ListBox1Click();
    void ListBox2Click();
    void OperatorClick(const QString& text);
    void SpeedButton13Click();  // "========>": distinct values
    void SpeedButton21Click();  // "Apaga query"
    void SpeedButton7Click();   // "Realiza pesquisa"
    void RadioGroup1Click();
    void SpeedButton15Click();  // "Imprime pesquisa"
    void SpeedButton17Click();  // "Grava arquivo texto"
    void SpeedButton14Click();  // "Grava tabela ASC"
    void SpeedButton16Click();  // "Grava a lista"
    void SpeedButton19Click();  // zoom to the result
    void SpeedButton18Click();  // "Volta"

    // The field last clicked is numeric (type 3 or 5).
    quint8 QueryFieldNumeric = 0;

    QListWidget* ListBox1 = nullptr;  // fields
    SpeedButton* SpeedButton13 = nullptr;
    QListWidget* ListBox2 = nullptr;  // distinct values, sorted
    QListWidget* ListBox3 = nullptr;  // hidden scratch list of the distinct values
    QLineEdit* Edit1 = nullptr;       // the expression
    QLineEdit* Edit2 = nullptr;       // hidden: theme-list position of the theme
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    SpeedButton* SpeedButton10 = nullptr;
    SpeedButton* SpeedButton11 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton12 = nullptr;
    SpeedButton* SpeedButton20 = nullptr;
    SpeedButton* SpeedButton21 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // the report
    SpeedButton* SpeedButton15 = nullptr;
    SpeedButton* SpeedButton17 = nullptr;
    SpeedButton* SpeedButton14 = nullptr;
    SpeedButton* SpeedButton16 = nullptr;
    SpeedButton* SpeedButton19 = nullptr;
    SpeedButton* SpeedButton18 = nullptr;
    FileDialogComponent SaveDialog1;
    // Empty: "Imprime pesquisa" prints on the default printer. A file name: it prints to that
    // PDF file instead (machines without a printer).
    QString PrinterFile;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildComponents();
    void ConnectHandlers();
    std::shared_ptr<mapcontrol::MapLayer> ThemeLayer() const;
    // The save dialog's file; none when the user cancels.
    std::optional<QString> ChooseSaveFile();
    void AppendToExpression(const QString& text);

    WindowPlacement& placement_;
    ThemeListAccess& themes_;
    QueryHost& query_;
    ToolModes& tools_;
};

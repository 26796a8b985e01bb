/*
 * Builds and runs the query window: field and value lists and operator buttons append text to the
 * expression line, while the searches, zooms and theme lookups go through QueryHost. The main
 * window first calls PrepareForTheme, which stores the theme's position in the hidden Edit2 and
 * fills the field list, then ShowForQuery. A search writes its report lines into Memo1, and
 * printing, the text file and the ";" table are all made from it. The zoom button is enabled only
 * by a search and goes off after one zoom, on each show and on close. FormClose empties every list
 * and Edit2, so a theme must be prepared again after the window closes.
 */
#include "viewer/dialogs/query_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mapcontrol/fields.h"
#include "mapcontrol/map_layer.h"
#include "platform/dialogs.h"
#include "platform/text_file.h"
#include "platform/window_position.h"
#include "viewer/attribfrm/text_printing.h"
#include "viewer/model/query_expression.h"
#include "viewer/model/query_report.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_icons.h"

namespace {

// Text-only button that widens with its column but keeps its height; every captioned button of the
// window is made this way.
SpeedButton* CaptionButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new SpeedButton(QString::fromLatin1(name), parent);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QListWidget* List(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Texts of all entries in list order, used to save the value list one entry per line.
QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// The entry the user clicked last: the current one while it is selected.
int LastSelectedRow(const QListWidget* list) {
    // Gives -1 when nothing is selected; when the current row is not selected, it falls back to
    // the row of the last item that selectedItems() returns.
    const int row = list->currentRow();
    if (row >= 0 && list->item(row)->isSelected()) {
        return row;
    }
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.back());
}

}  // namespace

TForm5::TForm5(WindowPlacement& placement, ThemeListAccess& themes, QueryHost& query,
               ToolModes& tools, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      placement_(placement),
      themes_(themes),
      query_(query),
      tools_(tools) {
    setObjectName("Form5");
    platform::CentreOnFirstShow(*this, [this] { return placement_.WindowFrameOnScreen(); });
    // BuildComponents must run first: ConnectHandlers connects the pointers it fills and finds the
    // operator buttons it creates by name.
    BuildComponents();
    ConnectHandlers();
}

TForm5::~TForm5() = default;

void TForm5::BuildComponents() {
    setWindowTitle(QStringLiteral("Realizando pesquisas"));
    auto* column = new QVBoxLayout(this);

    // Fields, the distinct values of the chosen one and the operators.
    auto* builder = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Campos"), this));
    ListBox1 = List("ListBox1", this);
    fields->addWidget(ListBox1);
    builder->addLayout(fields, 2);

    SpeedButton13 = CaptionButton("SpeedButton13", QStringLiteral("========>"), this);
    SpeedButton13->setToolTip(QStringLiteral("Lista os valores do campo selecionado"));
    SpeedButton13->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    builder->addWidget(SpeedButton13, 0, Qt::AlignVCenter);

    auto* values = new QVBoxLayout;
    values->addWidget(new QLabel(QStringLiteral("Valores"), this));
    ListBox2 = List("ListBox2", this);
    values->addWidget(ListBox2);
    SpeedButton16 = CaptionButton("SpeedButton16", QStringLiteral("Grava a lista"), this);
    values->addWidget(SpeedButton16);
    builder->addLayout(values, 2);

    auto* operators = new QGridLayout;
    int index = 0;
    // One button per QueryOperators() entry, two per grid row; for example, the entry at index 5
    // goes to row 2, column 1.
    for (const viewer::QueryOperator& op : viewer::QueryOperators()) {
        SpeedButton* button = CaptionButton(op.button, QString::fromUtf8(op.caption), this);
        operators->addWidget(button, index / 2, index % 2);
        ++index;
    }
    builder->addLayout(operators, 1);
    // The named operator fields are looked up by object name among the buttons just made; a name
    // that no QueryOperators() entry uses leaves its field null.
    const auto button = [this](const char* name) {
        return findChild<SpeedButton*>(QString::fromLatin1(name));
    };
    SpeedButton1 = button("SpeedButton1");
    SpeedButton8 = button("SpeedButton8");
    SpeedButton9 = button("SpeedButton9");
    SpeedButton10 = button("SpeedButton10");
    SpeedButton11 = button("SpeedButton11");
    SpeedButton2 = button("SpeedButton2");
    SpeedButton3 = button("SpeedButton3");
    SpeedButton4 = button("SpeedButton4");
    SpeedButton5 = button("SpeedButton5");
    SpeedButton6 = button("SpeedButton6");
    SpeedButton12 = button("SpeedButton12");
    SpeedButton20 = button("SpeedButton20");
    column->addLayout(builder, 3);

    // ListBox3 and Edit2 stay hidden and outside every layout; Edit2 carries the theme position as
    // text for ThemeLayer.
    ListBox3 = List("ListBox3", this);
    ListBox3->hide();
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->hide();

    // The expression and the search.
    column->addWidget(new QLabel(QStringLiteral("Query"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    column->addWidget(Edit1);

    auto* run = new QHBoxLayout;
    SpeedButton21 = CaptionButton("SpeedButton21", QStringLiteral("Apaga query"), this);
    SpeedButton7 = CaptionButton("SpeedButton7", QStringLiteral("Realiza pesquisa"), this);
    SpeedButton19 = new SpeedButton(QStringLiteral("SpeedButton19"), this);
    SpeedButton19->setToolTip(QStringLiteral("Zoom na pesquisa"));
    SpeedButton19->setIcon(ToolIcon(ToolGlyph::ZoomWindow));
    // Stays off until a search has run (SpeedButton7Click).
    SpeedButton19->setEnabled(false);
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Relatório"), this);
    RadioGroup1->SetItems(
        {QStringLiteral("Pesquisa sem relatório"), QStringLiteral("Pesquisa com relatório")});
    // Index 0, the mode with no report, matches the three output buttons that start disabled
    // below.
    RadioGroup1->SetItemIndex(0);
    run->addWidget(SpeedButton21);
    run->addWidget(SpeedButton7);
    run->addWidget(SpeedButton19);
    run->addWidget(RadioGroup1);
    column->addLayout(run);

    // The report and what can be done with it.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(Memo1, 4);

    auto* output = new QHBoxLayout;
    SpeedButton15 = CaptionButton("SpeedButton15", QStringLiteral("Imprime pesquisa"), this);
    SpeedButton17 = CaptionButton("SpeedButton17", QStringLiteral("Grava arquivo texto"), this);
    SpeedButton14 = CaptionButton("SpeedButton14", QStringLiteral("Grava tabela ASC"), this);
    SpeedButton14->setToolTip(
        QStringLiteral("Grava arq. texto com campos separados por ponto e vírgula"));
    SpeedButton18 = CaptionButton("SpeedButton18", QStringLiteral("Volta"), this);
    for (SpeedButton* b : {SpeedButton15, SpeedButton17, SpeedButton14}) {
        b->setEnabled(false);
        output->addWidget(b);
    }
    output->addWidget(SpeedButton18);
    column->addLayout(output);

    // Initial name only; ChooseSaveFile replaces it with each file that is chosen.
    SaveDialog1.FileName = QStringLiteral("*.txt");
    SaveDialog1.Filter = QStringLiteral("Texto (*.txt);;Todos (*)");
    resize(640, 560);
}

void TForm5::ConnectHandlers() {
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    for (const viewer::QueryOperator& op : viewer::QueryOperators()) {
        auto* button = findChild<SpeedButton*>(QString::fromLatin1(op.button));
        const QString text = QString::fromUtf8(op.text);
        // The operator's text is copied into the lambda, so each button appends its own text.
        connect(button, &QAbstractButton::clicked, this, [this, text] { OperatorClick(text); });
    }
    const std::pair<SpeedButton*, void (TForm5::*)()> buttons[] = {
        {SpeedButton13, &TForm5::SpeedButton13Click}, {SpeedButton21, &TForm5::SpeedButton21Click},
        {SpeedButton7, &TForm5::SpeedButton7Click},   {SpeedButton15, &TForm5::SpeedButton15Click},
        {SpeedButton17, &TForm5::SpeedButton17Click}, {SpeedButton14, &TForm5::SpeedButton14Click},
        {SpeedButton16, &TForm5::SpeedButton16Click}, {SpeedButton19, &TForm5::SpeedButton19Click},
        {SpeedButton18, &TForm5::SpeedButton18Click},
    };
    for (const auto& [button, click] : buttons) {
        // The init-capture copies the member pointer into the lambda, which outlives the loop's
        // structured binding.
        connect(button, &QAbstractButton::clicked, this,
                [this, click = click] { (this->*click)(); });
    }
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this] { RadioGroup1Click(); });
}

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm5::closeEvent(QCloseEvent* event) {
    // FormClose runs before the base handler, so the query tool ends and the lists empty whenever
    // the frame closes the window.
    FormClose();
    QWidget::closeEvent(event);
}

// ---- Operations of the main window ----------------------------------------------------------

void TForm5::PrepareForTheme(int position, const mapcontrol::MapLayer& layer) {
    // The position is kept as text in the hidden Edit2, and ThemeLayer reads it back with toInt.
    Edit2->setText(QString::number(position));
    ClearLists();
    const mapcontrol::TableDesc table = layer.Records().TableDesc();
    // Fields are added in table order, so a row of ListBox1 is also the field's index;
    // ListBox1Click relies on this.
    for (int i = 0; i < table.FieldCount(); ++i) {
        ListBox1->addItem(table.FieldName(i));
    }
}

void TForm5::ClearLists() {
    ListBox1->clear();
    ListBox2->clear();
    Memo1->clear();
}

void TForm5::ShowForQuery() {
    SpeedButton19->setEnabled(false);
    show();
    raise();
}

bool TForm5::ReportRequested() const {
    return RadioGroup1->ItemIndex() == 1;
}

QStringList TForm5::ReportLines() const {
    const QString text = Memo1->toPlainText();
    // An empty report gives no lines, rather than the single empty string that split would return.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// ---- Building the expression ------------------------------------------------------------------

std::shared_ptr<mapcontrol::MapLayer> TForm5::ThemeLayer() const {
    bool ok = false;
    // toInt fails on an empty or non-numeric text, and then no layer is looked up.
    const int position = Edit2->text().toInt(&ok);
    return ok ? query_.QueryThemeLayer(position) : nullptr;
}

void TForm5::AppendToExpression(const QString& text) {
    Edit1->setText(Edit1->text() + text);
}

void TForm5::ListBox1Click() {
    const int row = LastSelectedRow(ListBox1);
    if (row < 0) {
        return;
    }
    // The field name is appended before the type lookup, so it reaches the expression even when
    // the theme's layer is not found.
    AppendToExpression(ListBox1->item(row)->text());
    const auto layer = ThemeLayer();
    const mapcontrol::TableDesc table =
        layer ? layer->Records().TableDesc() : mapcontrol::TableDesc();
    // The row doubles as the field index. A row at or past FieldCount, or a non-numeric type,
    // gives 0. ListBox2Click reads this flag.
    QueryFieldNumeric =
        row < table.FieldCount() && viewer::IsNumericFieldType(table.FieldType(row)) ? 1 : 0;
}

void TForm5::ListBox2Click() {
    const int row = LastSelectedRow(ListBox2);
    if (row < 0) {
        return;
    }
    // The value is formatted by the type of the field clicked last in ListBox1.
    AppendToExpression(viewer::QueryValueText(ListBox2->item(row)->text(), QueryFieldNumeric == 1));
}

void TForm5::OperatorClick(const QString& text) {
    AppendToExpression(text);
}

void TForm5::SpeedButton13Click() {
    const int row = LastSelectedRow(ListBox1);
    if (row < 0) {
        return;  // no field chosen: there is nothing to list
    }
    ListBox2->clear();
    // The theme comes from the theme list's selection, not from Edit2; -1 (nothing selected)
    // becomes position 0.
    const int position = std::max(themes_.SelectedThemeIndex(), 0);
    const auto layer = query_.QueryThemeLayer(position);
    if (!layer) {
        return;
    }
    const QString field = ListBox1->item(row)->text();
    // The column is found by name; -1 when the field is absent, and the values are then treated as
    // non-numeric.
    const int column = layer->FieldIndex(field);
    const bool numeric =
        column >= 0 && viewer::IsNumericFieldType(layer->Records().TableDesc().FieldType(column));
    const QStringList distinct =
        viewer::DistinctSortedValues(viewer::FieldValues(*layer, field), numeric);
    ListBox3->clear();
    ListBox3->addItems(distinct);
    ListBox2->addItems(distinct);
    ListBox3->clear();
}

void TForm5::SpeedButton21Click() {
    Edit1->clear();
    Memo1->clear();
}

// ---- The search -------------------------------------------------------------------------------

void TForm5::SpeedButton7Click() {
    // Enabled before the search runs, even if it finds nothing; in that case SpeedButton19Click
    // returns early when the host keeps no full extent.
    SpeedButton19->setEnabled(true);
    Memo1->clear();  // a new search, a new report
    // No value, or an empty list, leaves the report empty. The lines are joined with newlines,
    // which ReportLines splits on again.
    const std::optional<QStringList> lines = query_.RunQuerySelection(Edit1->text());
    if (lines && !lines->isEmpty()) {
        Memo1->appendPlainText(lines->join(u'\n'));
    }
}

void TForm5::RadioGroup1Click() {
    // The no-report mode disables printing and both saves and shows the message; the report mode
    // only enables them again.
    if (RadioGroup1->ItemIndex() == 0) {
        for (SpeedButton* b : {SpeedButton15, SpeedButton17, SpeedButton14}) {
            b->setEnabled(false);
        }
        platform::Messages().ShowMessage(kQueryRepeatMessage);
    } else if (RadioGroup1->ItemIndex() == 1) {
        for (SpeedButton* b : {SpeedButton15, SpeedButton17, SpeedButton14}) {
            b->setEnabled(true);
        }
    }
}

void TForm5::SpeedButton19Click() {
    const std::optional<mapcontrol::Rectangle> extent =
        viewer::ResultRectangle(query_.QueryResultExtent());
    // With fewer than four extent lines kept by the host, there is nothing to zoom to, and the
    // button stays enabled.
    if (!extent) {
        return;  // no result to zoom to
    }
    // Disabled after one zoom; the next search enables it again.
    SpeedButton19->setEnabled(false);
    query_.ZoomToQueryResult(*extent);
}

// ---- Output -----------------------------------------------------------------------------------

std::optional<QString> TForm5::ChooseSaveFile() {
    const auto file = platform::Dialogs().SaveFileName(SaveDialog1.Title, SaveDialog1.Filter,
                                                       SaveDialog1.FileName);
    if (file) {
        // The chosen file becomes the default of the next save dialog, whichever of the three save
        // buttons opens it.
        SaveDialog1.FileName = *file;
    }
    return file;
}

void TForm5::SpeedButton15Click() {
    // Prints the report as the memo holds it now, including any edits made in the box.
    viewer::PrintReportLines(ReportLines(), PrinterFile);
}

void TForm5::SpeedButton17Click() {
    if (const auto file = ChooseSaveFile()) {
        platform::WriteTextLines(*file, ReportLines());
    }
}

void TForm5::SpeedButton14Click() {
    const QStringList table = viewer::QueryAscTableLines(ReportLines());
    // A report of one record, "A : 1", "B : 2" and the separator line, gives the table "A ;B " and
    // " 1; 2": two lines, so it is written.
    if (table.size() < 2) {
        // Only the header, or not even that: a file written now would hold no record.
        platform::Messages().ShowMessage(kEmptyReportTableMessage);
        return;
    }
    if (const auto file = ChooseSaveFile()) {
        platform::WriteTextLines(*file, table);
    }
}

void TForm5::SpeedButton16Click() {
    if (const auto file = ChooseSaveFile()) {
        // Saves the distinct-value list one value per line.
        platform::WriteTextLines(*file, ItemTexts(ListBox2));
    }
}

// ---- Closing ------------------------------------------------------------------------------------

void TForm5::FormShow() {
    // Each show starts with the zoom off, as ShowForQuery also does.
    SpeedButton19->setEnabled(false);
}

void TForm5::FormClose() {
    // The main window's query tool ends together with this window.
    tools_.EndQueryTool();
    SpeedButton19->setEnabled(false);
    Memo1->clear();
    Edit1->clear();
    ListBox1->clear();
    ListBox2->clear();
    // Clearing Edit2 drops the theme position, so ThemeLayer finds no layer until PrepareForTheme
    // runs again.
    Edit2->clear();
}

void TForm5::SpeedButton18Click() {
    // hide() sends no close event, so FormClose is called here to do what closing the window does.
    FormClose();
    hide();
}

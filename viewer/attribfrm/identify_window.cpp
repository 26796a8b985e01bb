/*
 * Builds the identify window as an always-on-top tool window. It fills the window's lists from an
 * IdentifyResult or a raster cell and carries out the commands on the shown record. ListBox3 holds
 * one entry per record, the hidden ListBox1 every numbered line, and ListBox2 the chosen record's
 * lines. A click on ListBox3 refills ListBox2 from ListBox1 and flashes that record's shape from
 * the shared IdentifyState. Print, save and the record-page search work on ListBox2's lines as
 * shown. Media, area and page commands go to peer windows, each checked for availability first.
 */
#include "viewer/attribfrm/identify_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/attribfrm/identify_media.h"
#include "viewer/attribfrm/identify_records.h"
#include "viewer/attribfrm/identify_result.h"
#include "viewer/attribfrm/text_printing.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/main_window_roles.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/record_pages.h"
#include "viewer/state/identify.h"
#include "viewer/window_placement.h"

namespace {

// Copies item texts in row order; it reads back both the shown and the hidden list.
QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

}  // namespace

TForm2::TForm2(IdentifyState& identify, WindowPlacement& placement, MapLook& look, ToolModes& tools,
               IdentifyWindowPeers windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      identify_(identify),
      placement_(placement),
      look_(look),
      tools_(tools),
      windows_(windows) {
    // Widgets are built before they are connected, because ConnectHandlers uses the pointers
    // BuildComponents sets.
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Atributos de consulta"));
    BuildComponents();
    ConnectHandlers();
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, so only the first show the program asks
    // for places the window. After that, placed_ keeps the window where it is.
    if (!placed_ && !event->spontaneous()) {
        viewer::PlaceOnMapCorner(*this, placement_.MapAreaOnScreen(), viewer::MapCorner::TopRight);
        placed_ = true;
    }
    QWidget::showEvent(event);
}

QToolButton* TForm2::AddButton(const char* name, const QString& caption) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void TForm2::BuildComponents() {
    MainMenu1 = new QMenuBar(this);
    Imprime1 = MainMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setObjectName("Imprime1");
    Gravaarquivo1 = MainMenu1->addAction(QStringLiteral("Grava_arquivo"));
    Gravaarquivo1->setObjectName("Gravaarquivo1");

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Ident. Registro"));
    Label2 = MakeLabel(this, "Label2", QStringLiteral("(Clique)"));
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Pesq. encontrada"));
    ListBox1 = MakeList(this, "ListBox1");
    // ListBox1 is never shown; it only stores the numbered lines that ListBox3Click filters.
    ListBox1->hide();
    ListBox2 = MakeList(this, "ListBox2");
    ListBox3 = MakeList(this, "ListBox3");

    SpeedButton1 = AddButton("SpeedButton1", QStringLiteral("Voltar"));
    SpeedButton3 = AddButton("SpeedButton3", QStringLiteral("Foto"));
    SpeedButton2 = AddButton("SpeedButton2", QStringLiteral("Filme/Som"));
    SpeedButton6 = AddButton("SpeedButton6", QStringLiteral("Doc/Legenda"));
    SpeedButton4 = AddButton("SpeedButton4", QStringLiteral("Area"));
    SpeedButton5 = AddButton("SpeedButton5", QStringLiteral("Tabela"));
    varenta = AddButton("varenta", QStringLiteral("Busca Varenta"));
    // ShowIdentifyResult and OfferRecordPageSearch reveal the media and search buttons later.
    // Nothing in this window reveals the table button.
    for (QToolButton* hidden : {SpeedButton3, SpeedButton2, SpeedButton6, SpeedButton5, varenta}) {
        hidden->hide();
    }
    SaveDialog1.Filter = QStringLiteral("dat (*)");

    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label3, 0, 1);
    lists->addWidget(ListBox3, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    lists->addWidget(Label2, 2, 0);
    // The record-lines column gets three times the width of the record-number column.
    lists->setColumnStretch(1, 3);
    lists->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* button : {SpeedButton1, SpeedButton3, SpeedButton2, SpeedButton6,
                                SpeedButton4, SpeedButton5, varenta}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(520, 320);
}

void TForm2::ConnectHandlers() {
    connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
    connect(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    connect(Gravaarquivo1, &QAction::triggered, this, [this] { Gravaarquivo1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(varenta, &QToolButton::clicked, this, [this] { varentaClick(); });
}

void TForm2::FormCreate() {
    // Long record lines scroll sideways instead of being cut.
    ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox2->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

QStringList TForm2::ShownLines() const {
    return ItemTexts(ListBox2);
}

void TForm2::ShowRasterCell(const QStringList& positionLines, const QString& valueLine) {
    // Clearing ListBox1 too keeps a later ListBox3 click from finding old record lines, and
    // ShowsRasterCell makes such clicks do nothing.
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    ListBox3->addItems(positionLines);
    ListBox2->addItem(valueLine);
    ShowsRasterCell = true;
    for (QToolButton* media : {SpeedButton3, SpeedButton2, SpeedButton6}) {
        media->hide();
    }
    show();
}

void TForm2::ShowIdentifyResult(const viewer::IdentifyResult& result, bool recordPagesOn) {
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    ShowsRasterCell = false;
    ListBox3->addItems(result.recordNumbers);
    ListBox2->addItems(result.shownLines);
    ListBox1->addItems(result.allLines);
    // A press that finds nothing has nothing to show: the window stays closed.
    if (!recordPagesOn) {
        setVisible(result.Found());
    }
    // Each media button shows only when the first record left a non-empty value for its kind. For
    // photos and films that value is the last name, so a list ending in an empty name hides the
    // button.
    SpeedButton3->setVisible(!result.photos.field.isEmpty());
    SpeedButton2->setVisible(!result.films.field.isEmpty());
    SpeedButton6->setVisible(!result.documentField.isEmpty());
}

void TForm2::OfferRecordPageSearch(bool offered) {
    varenta->setVisible(offered);
    if (offered) {
        show();
    }
}

void TForm2::ListBox3Click() {
    // Row n stands for record n + 1 because numbering starts at 1; the third row reads the lines
    // numbered "3,".
    const int position = ListBox3->currentRow();
    if (ShowsRasterCell || position < 0) {
        return;
    }
    const auto& shapes = identify_.IdentifiedShapes;
    // The row is bounds-checked against the shared shape list. A row past its end still refills
    // the lines but flashes nothing.
    if (static_cast<size_t>(position) < shapes.size()) {
        look_.FlashShape(shapes[static_cast<size_t>(position)]);
    }
    ListBox2->clear();
    ListBox2->addItems(viewer::LinesOfRecord(ItemTexts(ListBox1), position + 1));
}

void TForm2::Imprime1Click() {
    viewer::PrintReportLines(ShownLines(), PrinterFile);
}

void TForm2::Gravaarquivo1Click() {
    const auto file = platform::Dialogs().SaveFileName(SaveDialog1.Title, SaveDialog1.Filter,
                                                       SaveDialog1.FileName);
    if (!file) {
        return;
    }
    // The chosen name is kept so the next save dialog starts from it; a cancelled dialog changes
    // nothing.
    SaveDialog1.FileName = *file;
    platform::WriteTextLines(*file, ShownLines());
}

void TForm2::SpeedButton1Click() {
    // Hands the tool back before closing. The media viewer is closed only when Made() is true, so
    // going back never creates it.
    tools_.ReturnFromIdentify();
    close();
    if (windows_.Form12.Made()) {
        windows_.Form12->close();
    }
}

void TForm2::SpeedButton3Click() {
    if (windows_.Form12.Available()) {
        windows_.Form12->ShowNamedPhoto();
    }
}

void TForm2::SpeedButton2Click() {
    if (windows_.Form12.Available()) {
        // kFilmExtensions is tried in order: .avi, then .midi, then .wav. A sound file plays here
        // when no .avi exists.
        windows_.Form12->PlayNamedFilm(viewer::kFilmExtensions);
    }
}

void TForm2::SpeedButton6Click() {
    if (!windows_.Form12.Available() || !windows_.Form18.Available()) {
        return;
    }
    // The document name comes from the media viewer and opens in the page window as a native path;
    // nothing opens when no name is returned.
    if (const auto document = windows_.Form12->TakeNamedDocument()) {
        windows_.Form18->OpenLocalPage(platform::ToNativePath(*document));
    }
}

void TForm2::SpeedButton4Click() {
    // The area window opens only when the shared state's AreaAvailable equals 1.
    if (windows_.Form15.Available() && identify_.AreaAvailable == 1) {
        windows_.Form15->ShowBesideMap(placement_.MapAreaOnScreen());
    }
}

void TForm2::varentaClick() {
    if (!windows_.Form16.Available()) {
        return;
    }
    // ReadVarentaLines reads the shown lines into the stored record-page fields. The shape type,
    // kinds and key are written back to the shared state before the page opens, so the state
    // matches the address that is opened.
    viewer::RecordPageFields fields = viewer::RecordPageFieldsOf(identify_);
    viewer::ReadVarentaLines(ShownLines(), fields);
    identify_.FeatureShapeType = fields.shapeType;
    identify_.PointKind = fields.pointKind;
    identify_.PolygonKind = fields.polygonKind;
    identify_.VarentaRecordKey = fields.varentaRecordKey;
    windows_.Form16->OpenPage(viewer::VarentaPageAddress(fields, identify_.VarentaHost));
}

/*
 * Builds and runs the WMS window: a catalogue combo filled from a downloaded list file, an
 * active-address edit, a service list, a checkable layer list, the identify edits, two radio
 * groups, the box edits and the picture buttons. Each button is wired to a click handler that
 * works on these widgets directly. Layer entries refer to services by their row in the service
 * list through WmsEntryService, which is why removing a service clears the layer list. Macros save
 * and restore the box texts, services and checked entries through WmsSession. The second
 * constructor adds the context, sources and composition host that placement and the extent need.
 */
#include "viewer/remote/wms_window.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/check_list_press.h"
#include "viewer/main_window_roles.h"
#include "viewer/radio_group.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/server_text.h"
#include "viewer/remote/window_composition_host.h"
#include "viewer/remote/wms_refresh.h"
#include "viewer/speed_button.h"
#include "viewer/state/navigation.h"
#include "viewer/up_down.h"
#include "viewer/window_controls.h"
#include "viewer/window_placement.h"

namespace {

// Both files are kept in the program folder: SpeedButton12Click rewrites the catalogue and
// SpeedButton11Click rewrites the legend.
constexpr char kCatalogueFile[] = "listawms.txt";
constexpr char kLegendFile[] = "legendawms.jpg";
constexpr int kLayerListBatch = 1000;

// Wraps viewer::CaptionButton so the button stretches across its row and shows a bold teal
// caption.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = viewer::CaptionButton(name, caption, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet("font-weight: bold; color: teal;");
    return button;
}

QLabel* Heading(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setStyleSheet("font-weight: bold; color: red;");
    return label;
}

QLineEdit* Box(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// The selected row of a single-choice list, -1 when nothing is selected.
int SelectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // An item can stay current after the selection is cleared, so isSelected is checked as well.
    return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

// Widgets are built before handlers are connected, because the connections use them; the catalogue
// is filled last.
TForm24::TForm24(WmsWindowPeers windows, QWidget* parent) : QDialog(parent), windows_(windows) {
    setObjectName("Form24");
    BuildComponents();
    ConnectHandlers();
    FormCreate();
}

// currentExtent_ points into the navigation reached through the passed context, and sources_ is
// held by pointer, so both must outlive the window.
TForm24::TForm24(const remote::RemoteSourceContext& context, remote::RemoteSources& sources,
                 WmsWindowPeers windows, QWidget* parent)
    : TForm24(windows, parent) {
    context_.emplace(context);
    sources_ = &sources;
    host_ = std::make_unique<remote::WindowCompositionHost>(context, sources);
    currentExtent_ = &context.Navigation.CurrentExtent;
}

TForm24::~TForm24() = default;

// Only shrinks the window, never grows it, and never below its minimum size hint, so on a small
// screen it can still reach past the bottom.
void TForm24::FitBelowMapTop(const QRect& mapArea) {
    const QScreen* screen = QGuiApplication::screenAt(mapArea.center());
    if (screen == nullptr) {
        // Falls back to the window's own screen when no screen holds the map's centre.
        screen = this->screen();
    }
    // Before the window manager framed the window, a title bar and borders are allowed for.
    const int frame =
        frameGeometry().height() > height() ? frameGeometry().height() - height() : 32;
    // The room runs from the map's top to the bottom of the usable area, less the frame; for
    // example, bottom 727, map top 120 and frame 30 give 728 - 120 - 30 = 578.
    const int room = screen->availableGeometry().bottom() + 1 - mapArea.top() - frame;
    if (room < height()) {
        resize(width(), std::max(room, minimumSizeHint().height()));
    }
}

void TForm24::showEvent(QShowEvent* event) {
    // Done once, on the first show the program asks for; shows sent by the window system do not
    // move the window again.
    if (!placed_ && context_ && !event->spontaneous()) {
        // On a screen of 768 lines the window is shortened (the layer list gives up rows) so
        // that it opens on the map, below the main window's title bar and menus.
        const QRect mapArea = context_->Placement.MapAreaOnScreen();
        FitBelowMapTop(mapArea);
        // Fitted before it is placed, so the corner placement uses the final height.
        viewer::PlaceOnMapCorner(*this, mapArea, viewer::MapCorner::TopRight);
        placed_ = true;
    }
    QDialog::showEvent(event);
}

// Widgets are created first and added to the column afterwards, so the order of the column, not
// the order of creation, sets the layout from top to bottom.
void TForm24::BuildComponents() {
    setWindowTitle("Quintara - Serviço WMS ");
    resize(414, 736);  // 422 x 766 with its frame and title bar
    auto* column = new QVBoxLayout(this);
    // Tight enough that the whole window fits below the main window's menus on a screen of 768
    // lines.
    column->setSpacing(1);
    column->setContentsMargins(8, 3, 8, 3);

    SpeedButton12 = CaptionButton("SpeedButton12", "Atualiza a lista por donwload", this);
    Label3 = Heading("Label3", "Serviços WMS do VARENTA-disponíveis", this);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    auto* catalogueButtons = new QHBoxLayout;
    SpeedButton14 = CaptionButton("SpeedButton14", "Anexa serviço", this);
    SpeedButton13 = CaptionButton("SpeedButton13", "Apaga endereço - ativo", this);
    SpeedButton16 = CaptionButton("SpeedButton16", "Mapa indice", this);
    catalogueButtons->addWidget(SpeedButton14);
    catalogueButtons->addWidget(SpeedButton13);
    catalogueButtons->addWidget(SpeedButton16);
    Label1 = Heading("Label1", "Endereço - WMS - ativo", this);
    Edit1 = Box("Edit1", this);
    SpeedButton5 = CaptionButton("SpeedButton5", "Anexa endereço ativo na lista WMS", this);
    Label4 = Heading("Label4", "Lista  dos serviços WMS", this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Four services show whole, a horizontal scroll bar for long addresses below them.
    ListBox1->setMinimumHeight(4 * fontMetrics().height() + 30);
    // Equal minimum and maximum fix the service list's height, so it does not grow with the
    // window.
    ListBox1->setMaximumHeight(4 * fontMetrics().height() + 30);
    auto* serviceButtons = new QHBoxLayout;
    SpeedButton17 = CaptionButton("SpeedButton17", "Apaga serv. selecionado da lista WMS", this);
    SpeedButton6 = CaptionButton("SpeedButton6", "Apaga a lista toda WMS", this);
    serviceButtons->addWidget(SpeedButton17);
    serviceButtons->addWidget(SpeedButton6);
    SpeedButton2 = CaptionButton("SpeedButton2", "Exibe lista de layers do serviço ", this);
    Label5 = Heading("Label5", "Lista de layers ", this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    CheckListBox1->setMinimumHeight(48);
    // A service may offer many thousands of layers: the list lays its rows out a batch at a
    // time between events instead of all at once.
    CheckListBox1->setLayoutMode(QListView::Batched);
    CheckListBox1->setBatchSize(kLayerListBatch);
    // Checking a layer also chooses it for identify and legend.
    viewer::ChooseItemOnCheckPress(*CheckListBox1);
    SpeedButton18 = CaptionButton("SpeedButton18", "Apaga layer", this);
    Edit6 = Box("Edit6", this);
    Edit7 = Box("Edit7", this);
    auto* identifyEdits = new QHBoxLayout;
    // The 3:2 stretch gives the address edit three fifths of the row's spare width.
    identifyEdits->addWidget(Edit6, 3);
    identifyEdits->addWidget(Edit7, 2);
    Label2 = new QLabel("Endereço e layer  selecionado  para  a função identify e legenda", this);
    Label2->setObjectName("Label2");

    RadioGroup2 = new RadioGroup("RadioGroup2", "Função identifica (i)", this);
    RadioGroup2->SetItems(
        {"Responde ao layer WMS selecionado", "Responde  a shape local selecionada"});
    // Identify starts on item 1, the local shape.
    RadioGroup2->SetItemIndex(1);
    RadioGroup1 = new RadioGroup("RadioGroup1", "Contexto- da tela em Lat-Lon", this);
    RadioGroup1->SetItems({"Default - Lat e Lon  dos arquivos originais vindos através do  wms",
                           "Atual - coordenadas da tela em uso"});
    // Item 0 makes SpeedButton9Click take the macro's own box texts.
    RadioGroup1->SetItemIndex(0);

    auto* box = new QGridLayout;
    Edit2 = Box("Edit2", this);
    Edit3 = Box("Edit3", this);
    Edit4 = Box("Edit4", this);
    Edit5 = Box("Edit5", this);
    box->addWidget(new QLabel("Top", this), 0, 0);
    box->addWidget(Edit2, 0, 1);
    box->addWidget(new QLabel("Bottom", this), 0, 2);
    box->addWidget(Edit3, 0, 3);
    box->addWidget(new QLabel("Right", this), 1, 0);
    box->addWidget(Edit4, 1, 1);
    box->addWidget(new QLabel("Left", this), 1, 2);
    box->addWidget(Edit5, 1, 3);

    auto* pictureButtons = new QGridLayout;
    SpeedButton1 = CaptionButton("SpeedButton1", "Exibe mapa layer selecionado (s)", this);
    SpeedButton11 = CaptionButton("SpeedButton11", "Exibe legenda -selecionado", this);
    SpeedButton8 = CaptionButton("SpeedButton8", "Grava arquivo macro", this);
    SpeedButton9 = CaptionButton("SpeedButton9", "Le arquivo macro", this);
    SpeedButton7 = CaptionButton("SpeedButton7", "Configura", this);
    SpeedButton3 = CaptionButton("SpeedButton3", "Apaga endereço", this);
    SpeedButton4 = CaptionButton("SpeedButton4", "Desconecta", this);
    SpeedButton10 = new SpeedButton("SpeedButton10", this);
    SpeedButton10->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton19 = CaptionButton("SpeedButton19", "Vetor", this);
    up1 = new UpDown("up1", 0, 10, 5, this);
    up1->setToolTip("Controla a opacidade ");
    up1->setEnabled(false);
    up1->setFixedWidth(24);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(SpeedButton1, 1);
    showRow->addWidget(SpeedButton10);
    showRow->addWidget(SpeedButton19);
    pictureButtons->addLayout(showRow, 0, 0, 1, 2);
    pictureButtons->addWidget(SpeedButton11, 1, 0);
    pictureButtons->addWidget(SpeedButton7, 1, 1);
    pictureButtons->addWidget(SpeedButton8, 2, 0);
    pictureButtons->addWidget(SpeedButton9, 2, 1);
    pictureButtons->addWidget(SpeedButton3, 3, 0);
    pictureButtons->addWidget(SpeedButton4, 3, 1);
    // The opacity control spans all four button rows in the third column.
    pictureButtons->addWidget(up1, 0, 2, 4, 1);

    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton12, Label3, ComboBox3}) {
        column->addWidget(w);
    }
    column->addLayout(catalogueButtons);
    auto* activeAddress = new QHBoxLayout;
    activeAddress->addWidget(Label1);
    activeAddress->addWidget(Edit1, 1);
    column->addLayout(activeAddress);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, Label4, ListBox1}) {
        column->addWidget(w);
    }
    column->addLayout(serviceButtons);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton2, Label5, CheckListBox1, SpeedButton18}) {
        column->addWidget(w);
    }
    column->addLayout(identifyEdits);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, RadioGroup2, RadioGroup1}) {
        column->addWidget(w);
    }
    column->addLayout(box);
    column->addLayout(pictureButtons);

    // Each dialog's FileName starts as the pattern and later holds the last file chosen, so the
    // next dialog opens there.
    OpenDialog1.FileName = "*.end";
    OpenDialog1.Filter = "*.end (*.end)";
    SaveDialog1.FileName = "*.end";
    SaveDialog1.Filter = "*.end (*.end)";
}

void TForm24::ConnectClick(SpeedButton* button, void (TForm24::*handler)()) {
    // The member function is called on this, and this is the connection's context, so the
    // connection ends with the window.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

void TForm24::ConnectHandlers() {
    ConnectClick(SpeedButton12, &TForm24::SpeedButton12Click);
    ConnectClick(SpeedButton14, &TForm24::SpeedButton14Click);
    ConnectClick(SpeedButton13, &TForm24::SpeedButton13Click);
    ConnectClick(SpeedButton5, &TForm24::SpeedButton5Click);
    ConnectClick(SpeedButton17, &TForm24::SpeedButton17Click);
    ConnectClick(SpeedButton3, &TForm24::SpeedButton3Click);
    ConnectClick(SpeedButton6, &TForm24::SpeedButton6Click);
    ConnectClick(SpeedButton18, &TForm24::SpeedButton18Click);
    ConnectClick(SpeedButton2, &TForm24::SpeedButton2Click);
    ConnectClick(SpeedButton8, &TForm24::SpeedButton8Click);
    ConnectClick(SpeedButton9, &TForm24::SpeedButton9Click);
    ConnectClick(SpeedButton11, &TForm24::SpeedButton11Click);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(CheckListBox1, &QListWidget::itemClicked, this, [this] { CheckListBox1Click(); });
    ConnectPictureHandlers();
    ConnectIndexMapHandlers();
}

QStringList TForm24::ServiceAddresses() const {
    QStringList addresses;
    for (int i = 0; i < ListBox1->count(); ++i) {
        // In row order, which is the service index that layer entries use.
        addresses << ListBox1->item(i)->text();
    }
    return addresses;
}

std::vector<remote::CheckedEntry> TForm24::LayerEntries() const {
    std::vector<remote::CheckedEntry> entries;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        // Only a full check counts as checked; any other state reads as unchecked.
        entries.push_back({item->text(), item->checkState() == Qt::Checked});
    }
    return entries;
}

void TForm24::AddLayerEntry(const QString& entry, bool checked) {
    // Made whole before it joins the list, so the list hears of it once.
    auto* item = new QListWidgetItem(entry);
    // Without ItemIsUserCheckable the check box would still show, but the user could not toggle
    // it.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->addItem(item);
}

void TForm24::FillCatalogue() {
    // Cleared first, so a missing catalogue file leaves the combo empty rather than holding old
    // items.
    ComboBox3->clear();
    const QString file = platform::ProgramFile(kCatalogueFile);
    if (platform::FileExists(file)) {
        ComboBox3->addItems(remote::CatalogueItems(platform::ReadTextLines(file)));
    }
}

void TForm24::FormCreate() {
    FillCatalogue();
}

// The URL cache entry is dropped first so the list is downloaded again; the combo is refilled only
// when the download returns 0.
void TForm24::SpeedButton12Click() {
    const QString request = remote::MapServerHost() + QStringLiteral("/cgi-bin/servkvd1.exe/acao6");
    platform::DeleteUrlCacheEntry(request);
    if (platform::DownloadToFile(request, platform::ProgramFile(kCatalogueFile)) != 0) {
        platform::Messages().ShowMessage("Problemas com a conexão - verifique!");
        return;
    }
    FillCatalogue();
    platform::Messages().ShowMessage("Relação de mapas do Varenta atualizada");
}

void TForm24::SpeedButton14Click() {
    // With no catalogue item chosen, an empty text is passed to CatalogueAddress.
    Edit1->setText(remote::CatalogueAddress(
        ComboBox3->currentIndex() < 0 ? QString() : ComboBox3->currentText()));
}

void TForm24::SpeedButton13Click() {
    Edit1->clear();
}

void TForm24::SpeedButton5Click() {
    // Added as typed, even when it is empty or already listed.
    ListBox1->addItem(Edit1->text());
    Edit1->clear();
}

void TForm24::ListBox1Click() {
    const int row = SelectedRow(ListBox1);
    if (row >= 0) {
        Edit6->setText(ListBox1->item(row)->text());
    }
}

void TForm24::CheckListBox1Click() {
    const int row = SelectedRow(CheckListBox1);
    if (row < 0) {
        return;
    }
    const QString entry = CheckListBox1->item(row)->text();
    Edit7->setText(entry);
    const int service = remote::WmsEntryService(entry);
    // Edit6 is emptied when the entry's service is negative or is past the last service row.
    Edit6->setText(service >= 0 && service < ListBox1->count() ? ListBox1->item(service)->text()
                                                               : QString());
}

void TForm24::SpeedButton17Click() {
    const int row = SelectedRow(ListBox1);
    if (ListBox1->count() > 0 && row >= 0) {
        delete ListBox1->takeItem(row);
    }
    // The layer list is cleared even when no row was removed, since its entries point to service
    // rows by position.
    CheckListBox1->clear();
    Edit7->clear();
    Edit6->clear();
}

// Like SpeedButton17Click, but the identify edits are kept.
void TForm24::SpeedButton3Click() {
    const int row = SelectedRow(ListBox1);
    if (row >= 0) {
        delete ListBox1->takeItem(row);
    }
    CheckListBox1->clear();
}

// Clears both lists and both identify edits; the box edits and the active address stay.
void TForm24::SpeedButton6Click() {
    ListBox1->clear();
    CheckListBox1->clear();
    Edit6->clear();
    Edit7->clear();
}

// Removes only the selected layer, but the identify edits are cleared in every case.
void TForm24::SpeedButton18Click() {
    const int row = SelectedRow(CheckListBox1);
    if (CheckListBox1->count() > 0 && row >= 0) {
        delete CheckListBox1->takeItem(row);
    }
    Edit7->clear();
    Edit6->clear();
}

namespace {

// Why a downloaded legend cannot be shown; empty when it is a picture.
QString LegendFailure(const platform::DownloadResult& result, const QString& file) {
    // A failed download's own reason is returned, and the file is read only after a successful
    // one.
    if (!result.Ok()) {
        return result.reason;
    }
    QFile reply(platform::ToNativePath(file));
    // A file that cannot be opened reads as no bytes, which is not a picture, so NotAPictureReason
    // gives the text.
    const QByteArray bytes = reply.open(QIODevice::ReadOnly) ? reply.readAll() : QByteArray();
    if (!QImage::fromData(bytes).isNull()) {
        return {};
    }
    return remote::NotAPictureReason(bytes);
}

}  // namespace

void TForm24::ShowBox(const remote::WmsBoxEdits& texts) {
    Edit2->setText(texts.top);
    Edit3->setText(texts.bottom);
    Edit4->setText(texts.right);
    Edit5->setText(texts.left);
}

mapcontrol::Rectangle TForm24::BoxOfEdits() const {
    // The texts go in the order top, bottom, right, left, the same order ShowBox and WmsSession
    // use.
    return remote::BoxFromTexts({Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()});
}

remote::WmsSession TForm24::Session() const {
    // The box texts, the services in row order, then each layer entry with its check mark.
    remote::WmsSession session{Edit2->text(), Edit3->text(),      Edit4->text(),
                               Edit5->text(), ServiceAddresses(), {}};
    for (const remote::CheckedEntry& e : LayerEntries()) {
        session.entries.push_back({e.entry, e.checked});
    }
    return session;
}

void TForm24::RestoreLists(const remote::WmsSession& session) {
    // Both lists are cleared before they are refilled, so restoring twice gives the same lists.
    ListBox1->clear();
    CheckListBox1->clear();
    ListBox1->addItems(session.services);
    for (const remote::WmsSessionEntry& e : session.entries) {
        AddLayerEntry(e.entry, e.checked);
    }
}

void TForm24::SpeedButton8Click() {
    // A cancelled dialog gives no file and nothing is written.
    const std::optional<QString> file = platform::Dialogs().SaveFileName(
        SaveDialog1.Title, SaveDialog1.Filter, SaveDialog1.FileName);
    if (!file) {
        return;
    }
    SaveDialog1.FileName = *file;
    // Written to a temporary file and renamed, so a failed write keeps the previous file.
    platform::WriteTextLines(*file, remote::WmsSessionLines(Session()));
}

void TForm24::SpeedButton9Click() {
    const std::optional<QString> file = platform::Dialogs().OpenFileName(
        OpenDialog1.Title, OpenDialog1.Filter, OpenDialog1.FileName);
    if (!file) {
        return;  // a cancelled dialog leaves both lists as they are
    }
    OpenDialog1.FileName = *file;
    // Read whole before anything changes: a file that cannot be read leaves both lists as they
    // were.
    const remote::WmsSession session = remote::ParseWmsSession(platform::ReadTextLines(*file));
    // RestoreLists runs again after SpeedButton2Click, so the lists end as the file holds them,
    // check marks included, whatever that handler left in them.
    RestoreLists(session);
    SpeedButton2Click();
    RestoreLists(session);
    ChooseIdentifyLayerOfSession();
    // Item 0 shows the macro's box and also moves the current extent to it; item 1 only shows the
    // current extent's texts and leaves the extent as it is.
    if (RadioGroup1->ItemIndex() == 0) {
        const remote::WmsBoxEdits texts{session.top, session.bottom, session.right, session.left};
        ShowBox(texts);
        if (currentExtent_ != nullptr) {
            *currentExtent_ = remote::BoxFromTexts(texts);
        }
    } else if (RadioGroup1->ItemIndex() == 1 && currentExtent_ != nullptr) {
        ShowBox(remote::CurrentBoxTexts(*currentExtent_));
    }
}

// Identify asks the service and layer of Edit6 and Edit7: after a macro they must be of the
// macro's lists, or identify would still ask a service the user no longer sees.
void TForm24::ChooseIdentifyLayerOfSession() {
    // Edit6 and Edit7 stay when Edit7 names a listed entry whose service row holds exactly Edit6's
    // text. Otherwise the first checked entry is chosen, and both edits are cleared when no entry
    // is checked or its service row is missing.
    const std::vector<remote::CheckedEntry> entries = LayerEntries();
    const auto listed = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.entry == Edit7->text(); });
    // An entry that is not in the list gives -1, which fails the range test below.
    const int listedService = listed != entries.end() ? remote::WmsEntryService(listed->entry) : -1;
    if (listedService >= 0 && listedService < ListBox1->count() &&
        ListBox1->item(listedService)->text() == Edit6->text()) {
        return;
    }
    const auto chosen =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.checked; });
    const int service = chosen != entries.end() ? remote::WmsEntryService(chosen->entry) : -1;
    if (service < 0 || service >= ListBox1->count()) {
        Edit6->clear();
        Edit7->clear();
        return;
    }
    Edit7->setText(chosen->entry);
    Edit6->setText(ListBox1->item(service)->text());
}

void TForm24::SpeedButton11Click() {
    // No page means the address has no server part, and the message says so.
    const std::optional<QUrl> page = remote::LegendPage(Edit6->text(), Edit7->text());
    if (!page) {
        platform::Messages().ShowMessage("Endereço da legenda sem servidor - verifique!");
        return;
    }
    // Nothing happens when the legend window is not available.
    if (!windows_.Form18.Available()) {
        return;
    }
    // A REST legend is a page of its own; a GetLegendGraphic reply is fetched here first, so that
    // a service that fails is named with its reason instead of an error page in the window.
    if (!page->query().contains(QStringLiteral("GetLegendGraphic"))) {
        windows_.Form18->OpenPage(*page);
        return;
    }
    const QString file = platform::ProgramFile(kLegendFile);
    // Deleted first, so the file read afterwards is never an earlier legend.
    platform::DeleteFileIfExists(file);
    const platform::DownloadResult result =
        platform::Download(page->toString(QUrl::FullyEncoded), file, platform::ReplyKind::Picture);
    // A cancelled download shows no message.
    if (result.Cancelled()) {
        return;
    }
    const QString failure = LegendFailure(result, file);
    if (!failure.isEmpty()) {
        // A server that answered with something else than a picture is named with what it sent.
        platform::Messages().ShowMessage(
            result.Ok() ? result.host + QStringLiteral(": ") + failure
                        : remote::ServicesFailureMessage(
                              {remote::ServiceFailureLine(Edit6->text(), failure)}));
        return;
    }
    // Read from the file just written, after LegendFailure found that its bytes decode as a
    // picture.
    windows_.Form18->OpenPicture(QImage(platform::ToNativePath(file)));
}

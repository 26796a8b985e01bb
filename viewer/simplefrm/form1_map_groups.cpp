// The map-group panel of the map generator: the groups, the list of maps downloaded from the
// server, the choice of a map (its name, box and code), the list of the points of the last
// search, and the double click on the picture box that fetches the picture again.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <exception>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/map_list.h"
#include "viewer/remote/memory_screens.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/server_text.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

namespace {

constexpr char kMapListFile[] = "lista.txt";
const QString kConnectionProblem = QStringLiteral("Problemas com a conexão - verifique!");

QComboBox* EditableCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Narrow enough for the panel to fit the map of a 1024-pixel screen; the open list is as
    // wide as its longest line (WidenListToItems).
    combo->setMinimumContentsLength(24);
    // A chosen line shows from its start (the group's or map's title), not from its end.
    // Once the choice has settled (the text is set after the signal), so that it stays there.
    QObject::connect(combo, &QComboBox::activated, combo, [combo] {
        combo->lineEdit()->setCursorPosition(0);
        QTimer::singleShot(0, combo->lineEdit(),
                           [edit = combo->lineEdit()] { edit->setCursorPosition(0); });
    });
    return combo;
}

// The open list shows its lines whole, however narrow the box.
void WidenListToItems(QComboBox* combo) {
    QAbstractItemView* list = combo->view();
    list->setTextElideMode(Qt::ElideNone);
    list->setMinimumWidth(list->sizeHintForColumn(0) +
                          list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
}

// The group list's lines show the group's name; the blanks and the code after the "," stay in
// the item's text, which the panel reads when a group is chosen.
class GroupNameDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        const QString text = QStyledItemDelegate::displayText(value, locale);
        const qsizetype comma = text.indexOf(u',');
        return comma < 0 ? text : text.left(comma).trimmed();
    }
};

QCheckBox* Option(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* Heading(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

void TForm1::BuildMapGroupPanel() {
    auto* grid = new QGridLayout(Panel3);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    Label11 = Heading("Label11", "Temas do Varenta", Panel3);
    CheckBox3 = Option("CheckBox3", "Drenagens", Panel3);
    CheckBox4 = Option("CheckBox4", "Estrutural", Panel3);
    CheckBox5 = Option("CheckBox5", "Estradas", Panel3);
    CheckBox6 = Option("CheckBox6", "Cidades", Panel3);
    Label9 = Heading("Label9", "Grupo de mapas -varenta", Panel3);
    ComboBox2 = EditableCombo("ComboBox2", Panel3);
    ComboBox2->addItems(remote::MapGroupItems());
    ComboBox2->view()->setItemDelegate(new GroupNameDelegate(ComboBox2));
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText("ESCOLHA O GRUPO");
    WidenListToItems(ComboBox2);
    Label10 = Heading("Label10", "Mapas no VARENTA", Panel3);
    ComboBox3 = EditableCombo("ComboBox3", Panel3);
    RadioGroup3 = new RadioGroup("RadioGroup3", "Função (i) -efeito/VARENTA ", Panel3);
    RadioGroup3->SetItems({"Click no mapa", "Click em pontos pesq"});
    RadioGroup3->SetItemIndex(0);
    SpeedButton39 = viewer::CaptionButton("SpeedButton39", "Lista pesq/pontos realizada", Panel3);
    SpeedButton38 =
        viewer::CaptionButton("SpeedButton38", "Atualiza lista/mapas disponiveis", Panel3);

    grid->addWidget(Label11, 0, 0, 1, 2);
    grid->addWidget(CheckBox3, 1, 0);
    grid->addWidget(CheckBox4, 1, 1);
    grid->addWidget(CheckBox5, 2, 0);
    grid->addWidget(CheckBox6, 2, 1);
    grid->addWidget(Label9, 0, 2);
    grid->addWidget(ComboBox2, 1, 2);
    grid->addWidget(Label10, 2, 2);
    grid->addWidget(ComboBox3, 3, 2);
    grid->addWidget(RadioGroup3, 0, 3, 3, 1);
    grid->addWidget(SpeedButton39, 3, 0, 1, 2);
    grid->addWidget(SpeedButton38, 3, 3);
    Panel3->resize(Panel3->sizeHint());
}

void TForm1::ConnectMapGroupCommands() {
    connect(ComboBox2, &QComboBox::editTextChanged, this, [this] { ComboBox2Change(); });
    connect(ComboBox3, &QComboBox::editTextChanged, this, [this] { ComboBox3Change(); });
    connect(SpeedButton38, &QAbstractButton::clicked, this, [this] { SpeedButton38Click(); });
    connect(SpeedButton39, &QAbstractButton::clicked, this, [this] { SpeedButton39Click(); });
    Image1->OnDblClick = [this] { Image1DblClick(); };
}

bool TForm1::DownloadMapList() {
    const QString request = remote::MapListRequest(remote::MapServerHost());
    platform::DeleteUrlCacheEntry(request);
    // The list is replaced only when the whole of it came and it is a map list.
    const platform::DownloadReply reply =
        platform::DownloadAll({request}, platform::ReplyKind::Text).front();
    if (reply.Cancelled()) {
        return false;
    }
    // Which host was asked and why it failed: a host setting with a typing error shows here.
    if (!reply.Ok()) {
        platform::Messages().ShowMessage(kConnectionProblem + u'\n' + platform::FailureLine(reply));
        return false;
    }
    if (!remote::IsMapList(reply.body)) {
        const QString words = remote::ReplyWords(reply.body);
        platform::Messages().ShowMessage(
            kConnectionProblem + u'\n' + reply.host +
            QStringLiteral(": a resposta não é uma lista de mapas") +
            (words.isEmpty() ? QString() : QStringLiteral(" (") + words + u')'));
        return false;
    }
    const platform::SaveResult saved = platform::WriteWholeFile(
        platform::ToNativePath(platform::ProgramFile(kMapListFile)), reply.body);
    if (!saved) {
        platform::Messages().ShowMessage(platform::WithSaveFailureReason(
            QStringLiteral("Não foi possível gravar a lista de mapas em ") +
                platform::ProgramFile(kMapListFile),
            saved.reason));
        return false;
    }
    return true;
}

void TForm1::SpeedButton38Click() {
    if (!DownloadMapList()) {
        return;
    }
    // The chosen group shows the new list; the chosen map, when there is one and it is still
    // offered, is taken again.
    const QString chosenMap = ComboBox3->currentText();
    ComboBox2Change();
    if (!chosenMap.isEmpty() && ComboBox3->findText(chosenMap) >= 0) {
        ComboBox3->setEditText(chosenMap);
    }
    platform::Messages().ShowMessage("Relação de mapas do Varenta atualizada");
}

void TForm1::ComboBox2Change() {
    const QSignalBlocker quiet(ComboBox3);
    ComboBox3->clear();
    const remote::MapGroup group = remote::ParseMapGroup(ComboBox2->currentText());
    RemoteSource.MapGroupNumber = group.text;
    const QString list = platform::ProgramFile(kMapListFile);
    // Before the first list has come the map server is asked for it; a failure says why.
    if (!platform::FileExists(list) && !DownloadMapList()) {
        return;
    }
    ComboBox3->addItems(remote::MapsOfGroup(platform::ReadTextLines(list), group));
    WidenListToItems(ComboBox3);
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(QString());
}

void TForm1::ComboBox3Change() {
    RemoteSource.ResearchActive = 0;
    const remote::MapChoice map = remote::ParseMapChoice(ComboBox3->currentText());
    if (map.code) {
        RemoteSource.GroupMapCode = *map.code;
    }
    RemoteSource.GroupMapName = map.name;
    RemoteSource.RemoteTop = map.top;
    RemoteSource.RemoteLeft = map.left;
    RemoteSource.RemoteBottom = map.bottom;
    RemoteSource.RemoteRight = map.right;
    mapcontrol::Rectangle& box = Navigation.CurrentExtent;
    box.top = map.top;
    box.left = map.left;
    box.right = map.right;
    box.bottom = map.bottom;
    // A box without width or height (no map chosen) cannot be shown: the maps keep their view.
    if (box.right != box.left && box.top != box.bottom) {
        Map1->SetFullExtent(box);
        Map1->SetExtent(Map1->FullExtent());
        Map1->Refresh();
        Map2->SetFullExtent(box);
        Map2->SetExtent(box);
        Map2->Refresh();
    }
    // The picture itself comes with the connection window's connect button.
    RemoteSources().EnableBuiltInSourceConnect();
    RemoteSources().EnableOpacityControl();
    RemoteSources().EnableSourceSwitch();
    RemoteSources().ShowBuiltInSourcesWindow();
}

void TForm1::SpeedButton39Click() {
    if (RemoteSource.ResearchActive != 1 || !windows_.Form16.Available()) {
        return;
    }
    windows_.Form16->OpenPage(
        remote::SearchListPageAddress(remote::MapServerHost(), RemoteSource.ResearchFileName));
}

void TForm1::Image1DblClick() {
    if (SpeedButton13->Down()) {
        FinishDistanceMeasure();
        if (RemoteSource.MemoryBlendMode == 1) {
            // The two memory screens blended again over what the box shows.
            const QImage blend = remote::ReblendForOpacity(remote::OpacityPictures::Memory, 5);
            if (!blend.isNull()) {
                QImage& canvas = Image1->Canvas();
                if (canvas.isNull()) {
                    canvas = remote::PictureOfSize(Image1->size(), {}, remote::Placement::AtOrigin);
                }
                QPainter(&canvas).drawImage(0, 0, blend);
                Image1->update();
            }
        }
        // The map generator's and the imagery's picture come again as their connect button
        // fetches them, for the map's view and the chosen map line.
        const int source = RemoteSources().BuiltInSourceChoice();
        if (source == 0 || source == 1) {
            RemoteSources().FetchBuiltInSourcePicture();
        }
    }
    if (RemoteSource.CollectorTimerOn == 1) {
        RemoteSources().ResumeCollectorTimer();
    }
}

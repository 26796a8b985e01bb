#include "viewer/remote/builtin_sources_window.h"

#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/file_writer.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/map_list.h"
#include "viewer/remote/memory_screens.h"
#include "viewer/remote/opacity_reblend.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/research_points.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/window_composition_host.h"
#include "viewer/remote/wms_window.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/speed_button.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"
#include "viewer/up_down.h"
#include "viewer/window_placement.h"

namespace {

constexpr int kChoiceSpacing = 3;
constexpr char kReplyFile[] = "temp.jpg";
constexpr char kLegendFile[] = "legenda.jpg";
constexpr char kSearchPageFile[] = "parametro.txt";

enum Source { kMapGroups = 0, kImagery = 1, kGeology = 2, kRelief90 = 3, kRelief30 = 4, kVesk = 5 };

bool IsWmsSource(int source) {
    return source >= kGeology && source <= kVesk;
}

SpeedButton* Button(const QString& name, const QString& hint, QWidget* parent) {
    auto* button = new SpeedButton(name, parent);
    button->setToolTip(hint);
    return button;
}

// The small picture beside the mineral-interest layers: the three commodities in their colours.
QPixmap VeskPicture() {
    QPixmap picture(217, 89);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const struct {
        QColor colour;
        const char* text;
    } rows[] = {{QColor(230, 160, 40), "Minerais industriais"},
                {QColor(60, 140, 200), "Gemas"},
                {QColor(150, 60, 60), "Metais"}};
    int y = 6;
    for (const auto& row : rows) {
        painter.fillRect(8, y, 40, 20, row.colour);
        painter.drawRect(8, y, 40, 20);
        painter.drawText(56, y + 15, QString::fromUtf8(row.text));
        y += 28;
    }
    return picture;
}

void ShowMessages(const QStringList& messages) {
    for (const QString& message : messages) {
        if (!message.isEmpty()) {
            platform::Messages().ShowMessage(message);
        }
    }
}

}  // namespace

TForm23::TForm23(const remote::RemoteSourceContext& context, remote::RemoteSources& sources,
                 BuiltInSourcesPeers windows, QWidget* parent)
    : QDialog(parent),
      context_(context),
      sources_(sources),
      windows_(windows),
      host_(std::make_unique<remote::WindowCompositionHost>(context, sources)) {
    setObjectName("Form23");
    BuildComponents();
    ConnectHandlers();
}

TForm23::~TForm23() = default;

void TForm23::showEvent(QShowEvent* event) {
    if (!placed_ && !event->spontaneous()) {
        viewer::PlaceOnMapCorner(*this, context_.Placement.MapAreaOnScreen(),
                                 viewer::MapCorner::BottomRight);
        placed_ = true;
    }
    QDialog::showEvent(event);
}

void TForm23::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) {
        viewer::KeepInsideScreen(*this);
    }
}

void TForm23::BuildComponents() {
    setWindowTitle("Quintara  - Conexões - VARENTA");
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(253, 383);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(kChoiceSpacing);

    Label1 = new QLabel("Memória", this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("font-weight: bold;");

    RadioGroup2 = new RadioGroup("RadioGroup2", "Conexão-acervo via Internet", this);
    RadioGroup2->setToolTip("Acessa acervos através da INTERNET");
    RadioGroup2->setStyleSheet("color: red;");
    RadioGroup2->SetItems({"Ruzoz-orire", "Imagem-cont.", "Geol-mil-cont.", "Relevo 90m",
                           "Relevo 30m", QStringLiteral("VESK´s"), "Desconecta"});
    RadioGroup2->SetColumns(2);

    radiogroup5 = new RadioGroup("radiogroup5", "JPL-NASA-TIPO", this);
    radiogroup5->SetItems({"Pan", "Composta", "Daily planet", "Volta"});
    radiogroup5->SetItemIndex(0);

    RadioGroup1 = new RadioGroup("RadioGroup1", "Tipo-VESK", this);
    RadioGroup1->SetItems({"Modelo minerais industriais", "Gride 100.000 minerais industriais",
                           "Gride  250.000 minerais industriais", "Modelo gemas",
                           "Gride 100.000 gemas", "Gride 250.000 gemas", "Modelo metais",
                           "Gride 100.000 metais", "Gride 250.000 metais"});

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(217, 89);
    Image1->setScaledContents(true);
    Image1->setPixmap(VeskPicture());
    SpeedButton1 = new SpeedButton("SpeedButton1", this);
    SpeedButton1->setText("Volta");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* buttons = new QHBoxLayout;
    SpeedButton37 = Button("SpeedButton37",
                           "Conecta - Internet ao servidor escolhido pela conexão-acervo", this);
    SpeedButton37->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    troca = Button("troca", "Troca ambiente - shape local ou tela de conexão", this);
    troca->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton40 =
        Button("SpeedButton40", "Chama barra para realizar zoom com entrada de dados", this);
    SpeedButton40->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton41 = Button("SpeedButton41", "arquivo gml", this);
    SpeedButton41->setText("Vetor");
    SpeedButton41->setToolButtonStyle(Qt::ToolButtonTextOnly);
    up = new UpDown("up", 0, 10, 5, this);
    up->setToolTip("Controla a opacidade ");
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton37, troca, SpeedButton40, SpeedButton41, up}) {
        buttons->addWidget(w);
    }
    // The busy bar runs beside the buttons, in the room they leave.
    a1 = new QProgressBar(this);
    a1->setObjectName("a1");
    a1->setTextVisible(false);
    a1->setMaximumHeight(10);
    a1->setMinimumWidth(40);
    buttons->addWidget(a1, 1);
    buttons->addStretch(0);

    column->addWidget(Label1);
    column->addWidget(ChoiceArea());
    column->addLayout(buttons);
    column->addStretch(1);

    // At start only the title and the disabled opacity control show; the "Conexões" menu
    // reveals the rest.
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup2, radiogroup5, RadioGroup1, Image1,
                                                      SpeedButton1, SpeedButton37, troca,
                                                      SpeedButton40, SpeedButton41, a1}) {
        w->hide();
    }
    SpeedButton37->setEnabled(false);
    SpeedButton41->setEnabled(false);
    up->setEnabled(false);
}

// The source choice and its sub-choices take turns in one place of fixed height, so the buttons
// below never move when one group gives way to another. The source choice sits above the imagery
// kind (both show once an imagery picture came); the mineral-interest layers cover them both, with
// their picture and "Volta" below.
QWidget* TForm23::ChoiceArea() {
    auto* area = new QWidget(this);
    area->setObjectName("ChoiceArea");
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kChoiceSpacing);
    grid->addWidget(RadioGroup2, 0, 0);
    grid->addWidget(radiogroup5, 1, 0);
    grid->addWidget(RadioGroup1, 0, 0, 2, 1);
    grid->addWidget(Image1, 2, 0, Qt::AlignHCenter);
    grid->addWidget(SpeedButton1, 3, 0, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    // Opaque, so that a group left showing underneath does not show through; its nine layers
    // close together, so that they, their picture and "Volta" fit the window.
    RadioGroup1->setAutoFillBackground(true);
    RadioGroup1->layout()->setSpacing(0);
    RadioGroup1->layout()->setContentsMargins(4, 2, 4, 2);
    RadioGroup1->raise();

    const auto hint = [](QWidget* w) {
        w->ensurePolished();
        return w->sizeHint();
    };
    area->setMinimumWidth(std::max({hint(RadioGroup2).width(), hint(radiogroup5).width(),
                                    hint(RadioGroup1).width(), Image1->width()}));
    area->setFixedHeight(
        std::max(hint(RadioGroup2).height() + kChoiceSpacing + hint(radiogroup5).height(),
                 hint(RadioGroup1).height() + kChoiceSpacing + Image1->height() + kChoiceSpacing +
                     hint(SpeedButton1).height()));
    return area;
}

void TForm23::ConnectHandlers() {
    connect(RadioGroup2, &RadioGroup::Clicked, this, [this] { RadioGroup2Click(); });
    connect(radiogroup5, &RadioGroup::Clicked, this, [this] { radiogroup5Click(); });
    const auto on = [this](SpeedButton* button, void (TForm23::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(SpeedButton37, &TForm23::SpeedButton37Click);
    on(troca, &TForm23::trocaClick);
    on(SpeedButton40, &TForm23::SpeedButton40Click);
    on(SpeedButton41, &TForm23::SpeedButton41Click);
    on(SpeedButton1, &TForm23::SpeedButton1Click);
    up->OnChanging = [this](int positionBefore) { upChanging(positionBefore); };
}

int TForm23::SourceChoice() const {
    return RadioGroup2->ItemIndex();
}

// ---- Source choice ---------------------------------------------------------------------------

void TForm23::RadioGroup2Click() {
    const int n = SourceChoice();
    RemoteSourceState& remote = context_.RemoteSource;
    if (n != kVesk) {
        SpeedButton1->hide();
        Image1->hide();
    }
    SpeedButton41->setEnabled(n == kGeology);
    if (n == kVesk) {
        RadioGroup1->raise();
        RadioGroup1->show();
        Image1->show();
        SpeedButton1->show();
        RadioGroup2->hide();
    }
    if (n != -1) {
        remote.WmsMode = 0;
    }
    context_.SourceFetch.ShowTrackingButton(n == kMapGroups);
    if (n == kMapGroups) {
        context_.SourceFetch.EnterBuiltInSource(true);
        radiogroup5->hide();
        // The connect button waits for a map to be chosen in the map-group panel.
        SpeedButton37->setEnabled(!context_.SourceFetch.MapGroupSelection().mapLine.isEmpty());
        up->setEnabled(false);
    }
    if (n == kImagery) {
        radiogroup5->show();
        RadioGroup1->hide();
        RadioGroup2->hide();
    } else if (n >= kGeology && n <= kRelief30) {
        radiogroup5->hide();
    }
    if (n >= kImagery && n <= kVesk) {
        context_.SourceFetch.EnterBuiltInSource(false);
        remote.PictureMode = 0;
        SpeedButton37->setEnabled(true);
        up->setEnabled(true);
        if (windows_.Form24.Available()) {
            windows_.Form24->up1->setEnabled(true);
        }
        // A new source starts without pictures: the opacity control has nothing to blend.
        for (const char* name : {"temp.jpg", "temp.bmp", "temp1.bmp"}) {
            platform::DeleteFileIfExists(remote::WorkingFile(name));
        }
    }
    if (n == 6) {
        RadioGroup2->SetItemIndex(-1);
        SpeedButton37->setEnabled(false);
        up->setEnabled(false);
        radiogroup5->hide();
        remote.WmsMode = 0;
        context_.PictureView.ReturnFromWms();
        StopAnimation(true);
        if (windows_.Form5.Made()) {
            windows_.Form5->close();
        }
        return;
    }
    show();
}

void TForm23::SpeedButton1Click() {
    RadioGroup1->lower();
    Image1->hide();
    SpeedButton1->hide();
    RadioGroup1->hide();
    RadioGroup2->show();
    RadioGroup1->SetItemIndex(-1);
    RadioGroup2->SetItemIndex(-1);
}

void TForm23::radiogroup5Click() {
    if (radiogroup5->ItemIndex() != 3) {
        return;  // the kind is read by the next picture request
    }
    radiogroup5->hide();
    RadioGroup2->show();
    radiogroup5->SetItemIndex(-1);
    RadioGroup2->SetItemIndex(-1);
    RadioGroup1->SetItemIndex(-1);
}

// ---- Picture producer ------------------------------------------------------------------------

void TForm23::SpeedButton37Click() {
    FetchSourcePicture();
}

void TForm23::FetchSourcePicture() {
    const mapcontrol::OneDrawing oneDrawing;
    const int n = SourceChoice();
    const platform::BusyCursor busy;
    if (!RadioGroup1->isHidden()) {
        RadioGroup1->hide();
    }
    StartAnimation();
    context_.SourceFetch.BeginSourceFetch();
    // The map list and the tools come back however the fetch ends.
    const auto ended = qScopeGuard([this] {
        context_.SourceFetch.EndSourceFetch();
        a1->hide();
    });
    if (IsWmsSource(n)) {
        FetchWmsSource(n);
    }
    if (n == kMapGroups || n == kImagery) {
        context_.SourceFetch.ShowSourcePanel(n == kMapGroups);
    }
    if (context_.RemoteSource.WmsMode == 1) {
        sources_.RefreshWmsPicture();
    }
    if (n == kImagery) {
        FetchImagery();
    }
    if (n == kMapGroups) {
        FetchMapGroup();
    }
}

QString TForm23::SourceRequest(int source, bool afterZoom) {
    const mapcontrol::Rectangle& extent = context_.Navigation.CurrentExtent;
    const QSize box = context_.Image1.size();
    switch (source) {
        case kImagery:
            return remote::ImageryRequest(remote::ImageryWmsHost(), radiogroup5->ItemIndex(),
                                          extent, box);
        case kGeology: {
            // Only the part of the view between the poles is asked for; the reply is put back in
            // place on the picture box's rows after the download.
            const remote::LatitudeFit fit = remote::FitToLatitudes(extent, box);
            if (fit.cut) {
                replyFit_ = fit;
            }
            return remote::GeologyRequest(remote::GeologyWmsHost(), fit.extent, fit.size);
        }
        case kRelief90:
        case kRelief30:
            return remote::ReliefRequest(
                remote::MapServerHost(), source == kRelief90 ? 90 : 30, extent, box,
                afterZoom ? remote::Ampersands::Single : remote::Ampersands::Doubled);
        case kVesk:
            if (!afterZoom) {
                // The shown choice is cleared once asked for; the picture keeps its layer.
                if (RadioGroup1->ItemIndex() >= 0) {
                    veskLayer_ = remote::VeskLayer(RadioGroup1->ItemIndex());
                }
                RadioGroup1->SetItemIndex(-1);
            }
            return remote::VeskRequest(remote::MapServerHost(), veskLayer_, extent, box);
        default:
            return {};
    }
}

// The reply for the part of the view between the poles goes on white at its rows of the picture
// box, so that every later step sees a reply of the whole view. A reply that is no picture is
// left for those steps to refuse.
void TForm23::PutReplyInPlace(const remote::LatitudeFit& fit) const {
    const QString file = remote::WorkingFile(kReplyFile);
    const QImage reply = remote::LoadPictureFile(file);
    if (reply.isNull()) {
        return;
    }
    QImage whole = remote::PictureOfSize(context_.Image1.size(), {}, remote::Placement::AtOrigin);
    QPainter painter(&whole);
    painter.drawImage(0, fit.top, reply);
    painter.end();
    // Still a JPEG, as the later steps decode the reply file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (buffer.open(QIODevice::WriteOnly) && whole.save(&buffer, "JPG", 95)) {
        platform::WriteWholeFile(platform::ToNativePath(file), bytes);
    }
}

QString TForm23::FailureMessage() const {
    return pictureRefused_ ? QString() : remote::FailedFetchMessage(download_);
}

// After "Cancelar", or a reply already named as no picture, the way back to the map is taken
// without a message.
void TForm23::ShowNoConnection() const {
    const QString message = FailureMessage();
    if (!message.isEmpty()) {
        platform::Messages().ShowMessage(message);
    }
}

bool TForm23::DownloadPicture(const QString& request, bool reportError) {
    pictureRefused_ = false;
    const std::optional<remote::LatitudeFit> fit = std::exchange(replyFit_, std::nullopt);
    download_ =
        platform::Download(request, remote::WorkingFile(kReplyFile), platform::ReplyKind::Picture);
    if (download_.Ok() && fit) {
        PutReplyInPlace(*fit);
    }
    if (download_.Raised() && reportError) {
        platform::Messages().ShowMessage(remote::kConnectionProblem);
        StopAnimation(true);
    }
    return download_.Ok();
}

void TForm23::FetchWmsSource(int source) {
    context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::Picture);
    StartAnimation();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    DownloadPicture(SourceRequest(source, false), true);
    remote::ComposeDownloadedPicture(*host_, remote::kBuiltInWmsSource, download_);
}

void TForm23::FetchImagery() {
    context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::Picture);
    StartAnimation();
    context_.Map1.Refresh();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    DownloadPicture(SourceRequest(kImagery, false), true);
    RadioGroup2->show();
    remote::ComposeDownloadedPicture(*host_, remote::kImagerySource, download_);
}

remote::MapOptions TForm23::MapGroupOptions(const remote::MapGroupSelection& selection) const {
    remote::MapOptions options;
    options.otherMapsGroup = selection.otherMapsGroup;
    options.researchActive = context_.RemoteSource.ResearchActive == 1;
    options.researchFileName = context_.RemoteSource.ResearchFileName;
    options.drainage = selection.drainage;
    options.structural = selection.structural;
    options.roads = selection.roads;
    options.cities = selection.cities;
    return options;
}

void TForm23::FetchMapGroup() {
    context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::MapGroupPicture);
    StartAnimation();
    context_.Map1.Refresh();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();

    // The chosen map's line gives its name and its box, which becomes the whole map.
    const remote::MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
    const remote::MapChoice map = remote::ParseMapChoice(selection.mapLine);
    RemoteSourceState& remote = context_.RemoteSource;
    remote.GroupMapName = map.name;
    remote.RemoteTop = map.top;
    remote.RemoteLeft = map.left;
    remote.RemoteBottom = map.bottom;
    remote.RemoteRight = map.right;
    mapcontrol::Rectangle& extent = context_.Navigation.CurrentExtent;
    extent.top = map.top;
    extent.left = map.left;
    extent.right = map.right;
    extent.bottom = map.bottom;
    context_.Map1.SetFullExtent(extent);
    context_.Map1.SetExtent(extent);
    context_.Map1.Refresh();
    SpeedButton37->setEnabled(true);
    up->setEnabled(true);
    troca->setEnabled(true);

    const QString host = remote::MapServerHost();
    const bool downloaded = DownloadPicture(
        remote::WholeMapRequest(host, map.name, context_.Image1.size(), MapGroupOptions(selection)),
        false);
    if (!ComposeMapGroupPicture(downloaded, remote::MapLegendRequest(host, map.name))) {
        remote::ReportFailedConnection(*host_, remote::kMapGroupPicture, FailureMessage());
    }
}

bool TForm23::ShowComposedPicture(bool fadeWithoutThemes) {
    remote::ComposeInputs inputs;
    inputs.size = host_->PictureBoxSize();
    inputs.mapExport = host_->MapPicture();
    inputs.themeCount = host_->ThemeCount();
    inputs.replyHost = download_.host;
    if (fadeWithoutThemes) {
        inputs.themeCount = std::max(1, inputs.themeCount);
    }
    const remote::ComposeOutcome outcome = remote::ComposeWorkingPictures(inputs);
    ShowMessages(outcome.messages);
    if (outcome.refused) {
        pictureRefused_ = true;
        return false;
    }
    host_->DrawOnPictureBox(outcome.picture);
    return true;
}

bool TForm23::ComposeMapGroupPicture(bool downloaded, const QString& legendRequest) {
    const bool shown = downloaded && ShowComposedPicture(false);
    if (!shown) {
        // The map picture, still white, takes the picture box; the legend is asked for anyway.
        host_->DrawOnPictureBox(
            remote::PictureOfSize(host_->PictureBoxSize(), {}, remote::Placement::AtOrigin));
    }
    const bool legendRaised = !FetchLegend(legendRequest);
    host_->ShowPictureBox();
    StopAnimation(true);
    return shown && !legendRaised;
}

bool TForm23::FetchLegend(const QString& request) {
    const QString file = remote::WorkingFile(kLegendFile);
    const platform::DownloadResult result = platform::Download(request, file);
    if (!result.Ok() || !platform::FileExists(file)) {
        // A legend that did not come leaves the legend window as it was.
        return !result.Raised();
    }
    const QImage legend = remote::LoadPictureFile(file);
    if (legend.isNull() || !windows_.Form19.Available()) {
        return true;
    }
    windows_.Form19->ShowLegend(legend);
    // While field teams are tracked their window is the one in use: this one stays out of it.
    if (context_.RemoteSource.CollectorTrackingOn != 1) {
        show();
    }
    return true;
}

// ---- Opacity, switch, coordinate zoom, WFS -----------------------------------------------------

void TForm23::upChanging(int positionBefore) {
    const int n = SourceChoice();
    remote::ReblendOnPictureBox(
        *host_,
        remote::OpacityPicturesFor(context_.RemoteSource.MemoryBlendMode == 1,
                                   n >= kMapGroups && n <= kVesk),
        positionBefore);
}

void TForm23::trocaClick() {
    SwitchPictureAndMap();
}

void TForm23::SwitchPictureAndMap() {
    const mapcontrol::OneDrawing oneDrawing;
    const int n = SourceChoice();
    if (context_.Image1.isHidden()) {
        context_.SourceFetch.ShowPictureView(n);
    } else {
        context_.SourceFetch.ShowMapView(n);
    }
}

void TForm23::SpeedButton40Click() {
    platform::Messages().ShowMessage(
        "Este tipo de conexão não foi criado para gravar imagem georreferenicada, somente para "
        "visualização. Utilize o protocolo WMS padrão !");
    if (windows_.Form14.Available()) {
        windows_.Form14->SpeedButton2->setEnabled(false);
        windows_.Form14->show();
    }
}

void TForm23::SpeedButton41Click() {
    OpenVectorFeatures();
}

void TForm23::OpenVectorFeatures() {
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    // The browser shows or saves the reply; one that cannot start is said, nothing else changes.
    platform::LaunchBrowserOrSay(
        remote::WfsGetFeatureRequest(remote::MapServerHost(), context_.Navigation.CurrentExtent));
}

// ---- Refetch after navigation ----------------------------------------------------------------

void TForm23::PutBackExtent(const mapcontrol::Rectangle& extentBefore) {
    context_.Map1.SetExtent(extentBefore);
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    context_.Navigation.ExtentChanged = 1;
    context_.Scale.UpdateScale();
    if (windows_.Form14.Made()) {
        windows_.Form14->ShowExtentCorners(context_.Navigation.CurrentExtent);
    }
}

void TForm23::RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) {
    // Zoom in always narrows the view; zoom out widens it or, with nothing loaded, keeps it.
    const bool zoomIn = context_.Map1.Extent().Width() < extentBefore.Width();
    // However the refetch ends, the busy bar goes away with it, as after the first picture.
    const auto ended = qScopeGuard([this] { StopAnimation(true); });
    mapcontrol::Map& map1 = context_.Map1;
    if (IsWmsSource(source)) {
        context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::Picture);
        StartAnimation();
        map1.Refresh();
        context_.Navigation.CurrentExtent = map1.Extent();
        DownloadPicture(SourceRequest(source, true), true);
        remote::ComposeDownloadedPicture(*host_, remote::kBuiltInWmsSource, download_);
        return;
    }
    if (source == kImagery) {
        context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::ImageryRefresh);
        StartAnimation();
        context_.Navigation.CurrentExtent = map1.Extent();
        const bool downloaded = DownloadPicture(SourceRequest(kImagery, true), false);
        // Half-faded over the map picture whether or not themes are loaded.
        const bool shown = downloaded && ShowComposedPicture(true);
        if (!shown) {
            ShowNoConnection();
            PutBackExtent(extentBefore);
        }
        host_->ShowPictureBox();
        return;
    }
    if (source == kMapGroups) {
        context_.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::MapGroupRefresh);
        StartAnimation();
        const remote::MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
        const QString name = remote::ParseMapChoice(selection.mapLine).name;
        context_.RemoteSource.GroupMapName = name;
        SpeedButton37->setEnabled(true);
        up->setEnabled(true);
        troca->setEnabled(true);
        const QSize box = context_.Image1.size();
        const remote::PixelWindow window =
            remote::MapPixelWindow(map1.FullExtent(), context_.Navigation.CurrentExtent, box);
        const QString host = remote::MapServerHost();
        const bool downloaded = DownloadPicture(
            remote::ZoomedMapRequest(host, name, window, box, MapGroupOptions(selection)), false);
        if (!ComposeMapGroupPicture(downloaded, remote::MapLegendRequest(host, name, zoomIn))) {
            ShowNoConnection();
        }
    }
}

void TForm23::RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore) {
    if (source < kMapGroups || source > kVesk) {
        return;
    }
    mapcontrol::Map& map1 = context_.Map1;
    StartAnimation();
    context_.SourceFetch.PrepareSourcePicture(source == kMapGroups
                                                  ? remote::SourcePreparation::MapGroupRefresh
                                                  : remote::SourcePreparation::ImageryRefresh);
    context_.Navigation.CurrentExtent = map1.Extent();
    const QSize box = context_.Image1.size();
    QString request;
    if (source == kMapGroups) {
        map1.Refresh();
        const remote::MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
        const QString name = remote::ParseMapChoice(selection.mapLine).name;
        context_.RemoteSource.GroupMapName = name;
        const remote::PixelWindow window = remote::ZoomWindowPixelWindow(
            map1.FullExtent(), context_.Navigation.CurrentExtent, box);
        request = remote::ZoomedMapRequest(remote::MapServerHost(), name, window, box,
                                           MapGroupOptions(selection));
    } else {
        request = SourceRequest(source, true);
    }
    const bool downloaded = DownloadPicture(request, false);
    const bool shown = downloaded && ShowComposedPicture(false);
    if (!shown) {
        ShowNoConnection();
        if (source == kMapGroups) {
            host_->DrawOnPictureBox(remote::PictureOfSize(box, {}, remote::Placement::AtOrigin));
        } else {
            PutBackExtent(extentBefore);
        }
    }
    host_->ShowPictureBox();
    if (source != kMapGroups && shown) {
        host_->SetPictureMode();
    }
    StopAnimation(true);
}

void TForm23::RefreshResearchPoints() {
    RemoteSourceState& remote = context_.RemoteSource;
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    const QString page = platform::ProgramFile(kSearchPageFile);
    if (platform::FileExists(page)) {
        remote.ResearchFileName = remote::ResearchFileNameFromPage(platform::ReadTextLines(page));
    }
    // Only a plain name in the program's own folder is read, and only a file that is there
    // counts as a search result.
    if (!remote::IsBareFileName(remote.ResearchFileName)) {
        return;
    }
    const QString points = platform::ProgramFile(remote.ResearchFileName);
    if (!platform::FileExists(points)) {
        return;
    }
    remote.ResearchActive = 1;
    PictureBox& box = context_.Image1;
    if (box.Picture().isNull()) {
        return;
    }
    remote::DrawResearchPoints(box.Canvas(), context_.Navigation.CurrentExtent,
                               platform::ReadTextLines(points));
    box.update();
}

// ---- Small operations ------------------------------------------------------------------------

void TForm23::ShowConnectionControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton37, up, troca, RadioGroup2,
                                                      SpeedButton40, SpeedButton41}) {
        w->show();
    }
}

void TForm23::SetConnectEnabled(bool enabled) {
    SpeedButton37->setEnabled(enabled);
}

void TForm23::SetOpacityEnabled(bool enabled) {
    up->setEnabled(enabled);
}

void TForm23::StartAnimation() {
    a1->setRange(0, 0);
    a1->show();
}

void TForm23::StopAnimation(bool hide) {
    a1->setRange(0, 1);
    a1->setValue(0);
    if (hide) {
        a1->hide();
    }
}

void TForm23::EnableSwitch() {
    troca->setEnabled(true);
}

void TForm23::ClearSourceChoice() {
    RadioGroup2->SetItemIndex(-1);
}

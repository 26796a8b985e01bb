/*
 * Builds and runs TForm23, a dialog for choosing one of the built-in remote sources. The
 * constructor creates every widget hidden except the title and the disabled opacity control.
 * ShowConnectionControls later reveals the controls, and the choice in RadioGroup2 decides which
 * sub-group shows and which buttons are usable. The sub-groups radiogroup5 and RadioGroup1 share
 * one fixed-height grid area with the source choice. "Conecta" hands the fetch to sources_, and
 * the opacity control re-blends through host_. In return, the remote sources call the small
 * operations at the end to read the choices and run the busy bar, while shared state travels
 * through context_.
 */
#include "viewer/remote/builtin_sources_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/opacity_reblend.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/window_composition_host.h"
#include "viewer/remote/wms_window.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/speed_button.h"
#include "viewer/state/remote_source.h"
#include "viewer/up_down.h"
#include "viewer/window_placement.h"

namespace {

// Used both as layout spacing and inside ChoiceArea's height sum, so a change here keeps the fixed
// height matching the grid.
constexpr int kChoiceSpacing = 3;

// Indices of RadioGroup2's items in the order given to SetItems; the seventh item, "Desconecta",
// is index 6 and is tested as a literal, and -1 means no item chosen.
enum Source { kMapGroups = 0, kImagery = 1, kGeology = 2, kRelief90 = 3, kRelief30 = 4, kVesk = 5 };

// Sets only the hint; each caller adds its own icon or text afterwards.
SpeedButton* Button(const QString& name, const QString& hint, QWidget* parent) {
    auto* button = new SpeedButton(name, parent);
    button->setToolTip(hint);
    return button;
}

// The small picture beside the mineral-interest layers: the three commodities in their colours.
QPixmap VeskPicture() {
    // Drawn at the same 217 by 89 that Image1 is fixed to, so the scaled label shows it
    // unstretched; rows start at y 6, 34 and 62, so the last box ends at 82, inside the 89.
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

}  // namespace

// BuildComponents has to come before ConnectHandlers, because connect needs the widget pointers
// that it sets.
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

// Placed only on the first show that the program itself asked for; later shows keep wherever the
// user moved the window.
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
    // The resize done while building happens before the window is visible and is not clamped.
    if (isVisible()) {
        viewer::KeepInsideScreen(*this);
    }
}

void TForm23::BuildComponents() {
    setWindowTitle("Quintara  - Conexões - VARENTA");
    // A dialog frame whose only title button is close.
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
    // The item order must match the Source enum and the literal 6 used in RadioGroup2Click.
    RadioGroup2->SetItems({"Ruzoz-orire", "Imagem-cont.", "Geol-mil-cont.", "Relevo 90m",
                           "Relevo 30m", QStringLiteral("VESK´s"), "Desconecta"});
    RadioGroup2->SetColumns(2);

    radiogroup5 = new RadioGroup("radiogroup5", "JPL-NASA-TIPO", this);
    radiogroup5->SetItems({"Pan", "Composta", "Daily planet", "Volta"});
    // Starts on "Pan"; index 3, "Volta", works as a back button in radiogroup5Click rather than as
    // a kind.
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
    // Stretch factor 1 gives the bar all the width the buttons leave, with at least 40 pixels.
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
    // Connect and "Vetor" stay disabled until RadioGroup2Click enables them for a chosen source.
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
    // RadioGroup1 spans rows 0 and 1, so it lies over both RadioGroup2 and radiogroup5, and raise
    // keeps it on top of them.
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
        // Polishing first lets the size hints include style sheets, such as RadioGroup2's colour.
        w->ensurePolished();
        return w->sizeHint();
    };
    // At least as wide as the widest group, or as Image1's fixed 217 pixels.
    area->setMinimumWidth(std::max({hint(RadioGroup2).width(), hint(radiogroup5).width(),
                                    hint(RadioGroup1).width(), Image1->width()}));
    // The taller of the two stacks. For example, hints of 120 and 90 give 120+3+90 = 213, while
    // 180, 89 and 22 give 180+3+89+3+22 = 297, so the area is fixed at 297.
    area->setFixedHeight(
        std::max(hint(RadioGroup2).height() + kChoiceSpacing + hint(radiogroup5).height(),
                 hint(RadioGroup1).height() + kChoiceSpacing + Image1->height() + kChoiceSpacing +
                     hint(SpeedButton1).height()));
    return area;
}

void TForm23::ConnectHandlers() {
    connect(RadioGroup2, &RadioGroup::Clicked, this, [this] { RadioGroup2Click(); });
    connect(radiogroup5, &RadioGroup::Clicked, this, [this] { radiogroup5Click(); });
    // Routes each button's clicked signal, whose checked flag is dropped, to a member handler
    // through a member pointer.
    const auto on = [this](SpeedButton* button, void (TForm23::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(SpeedButton37, &TForm23::SpeedButton37Click);
    on(troca, &TForm23::trocaClick);
    on(SpeedButton40, &TForm23::SpeedButton40Click);
    on(SpeedButton41, &TForm23::SpeedButton41Click);
    on(SpeedButton1, &TForm23::SpeedButton1Click);
    // The handler receives the position before the change, which ReblendOnPictureBox takes as its
    // last argument.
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
    // With no item chosen, WmsMode keeps its value.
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
        // Form24's up1 is touched only when the lazy window reports it available.
        if (windows_.Form24.Available()) {
            windows_.Form24->up1->setEnabled(true);
        }
        // A new source starts without pictures: the opacity control has nothing to blend.
        for (const char* name : {"temp.jpg", "temp.bmp", "temp1.bmp"}) {
            platform::DeleteFileIfExists(remote::WorkingFile(name));
        }
    }
    // "Desconecta": clears the choice, disables the controls, leaves WMS mode, stops and hides the
    // busy bar and closes Form5 if it was made. It returns early, so the window is not shown
    // again.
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
    // Every other choice makes sure the window is visible.
    show();
}

void TForm23::SpeedButton1Click() {
    // Lowers RadioGroup1 below the other groups again and clears both selections, so the source
    // choice comes back with nothing chosen.
    RadioGroup1->lower();
    Image1->hide();
    SpeedButton1->hide();
    RadioGroup1->hide();
    RadioGroup2->show();
    RadioGroup1->SetItemIndex(-1);
    RadioGroup2->SetItemIndex(-1);
}

void TForm23::radiogroup5Click() {
    // Only index 3, "Volta", changes the window; it clears all three choices.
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
    sources_.FetchBuiltInSourcePicture();
}

// ---- Opacity, switch, coordinate zoom, WFS -----------------------------------------------------

void TForm23::upChanging(int positionBefore) {
    const int n = SourceChoice();
    // The second flag is true only for a built-in source, 0 to 5; -1 and 6 give false.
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
    // This object lives until the function returns, so it spans the whole switch.
    const mapcontrol::OneDrawing oneDrawing;
    const int n = SourceChoice();
    // A hidden picture means the map is showing, so the picture view comes next, and the map view
    // otherwise.
    if (context_.Image1.isHidden()) {
        context_.SourceFetch.ShowPictureView(n);
    } else {
        context_.SourceFetch.ShowMapView(n);
    }
}

void TForm23::SpeedButton40Click() {
    // The message comes first; Form14 then opens with its SpeedButton2 disabled, and only when
    // that window is available.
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
    // The map's extent is stored first, and the request is built from the stored value.
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    // The browser shows or saves the reply; one that cannot start is said, nothing else changes.
    platform::LaunchBrowserOrSay(
        remote::WfsGetFeatureRequest(remote::MapServerHost(), context_.Navigation.CurrentExtent));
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
    // A range of 0 to 0 puts QProgressBar into its busy, indeterminate mode.
    a1->setRange(0, 0);
    a1->show();
}

void TForm23::HideAnimation() {
    a1->hide();
}

void TForm23::HideMineralLayers() {
    // Hides the layers only when they are not already hidden.
    if (!RadioGroup1->isHidden()) {
        RadioGroup1->hide();
    }
}

void TForm23::ShowSourceChoice() {
    RadioGroup2->show();
}

void TForm23::EnableSourceControls() {
    SpeedButton37->setEnabled(true);
    up->setEnabled(true);
    troca->setEnabled(true);
}

int TForm23::TakeMineralLayer() {
    // Take-and-clear: a second call before a new choice returns -1.
    const int layer = RadioGroup1->ItemIndex();
    RadioGroup1->SetItemIndex(-1);
    return layer;
}

void TForm23::StopAnimation(bool hide) {
    // The range 0 to 1 with value 0 ends the busy mode and leaves an empty bar, which stays
    // visible unless hide is set.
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

// The main window's controls and their places. Behaviour is wired by the files of each feature.

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "mapcontrol/map.h"
#include "viewer/fitted_edit.h"
#include "viewer/list_extent_delegate.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/simplefrm/coordinate_text.h"
#include "viewer/simplefrm/map_scale.h"
#include "viewer/simplefrm/polyconic_distance.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

namespace {

constexpr int kLeftColumnWidth = 249;
constexpr int kOverviewWidth = 233;
// The overview sits with its top 110 pixels above the navigation box; it is made a little less
// tall than that so it never covers the box, whose buttons switch it off again.
constexpr int kOverviewHeight = 106;
constexpr int kScaleBarWidth = 97;
constexpr int kScaleBarHeight = 19;

template <typename W>
W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The widest texts of the coordinate boxes: degrees, minutes and seconds of a far west
// longitude, and metres of a projected map's far corner.
QStringList WidestCoordinateTexts() {
    return {viewer::DmsCoordinateText(-179.9999999999), viewer::DecimalCoordinateText(-179.9999),
            viewer::MetresCoordinateText(-20037508.3427892)};
}
// A scale of one to a billion: the whole world in a box a few pixels wide.
constexpr double kWidestScale = 999999999.9999;
// Once round the Earth.
constexpr double kWidestDistanceKm = 40075.017;

void KeepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QLineEdit* Edit(const QString& name, QWidget* parent) {
    return Named(new QLineEdit(parent), name);
}

QListWidget* List(const QString& name, QWidget* parent) {
    auto* list = Named(new QListWidget(parent), name);
    list->setItemDelegate(new ListExtentDelegate(list));
    return list;
}

}  // namespace

// Builds the whole window in a fixed order. Panel1 and the content row go into ClientArea's
// layout. The floating and hidden controls are made later as direct children of ClientArea,
// outside any layout. Because Qt stacks later siblings above earlier ones, the floating controls
// are drawn over the map column.
void TForm1::BuildComponents() {
    setWindowTitle("Quintara - v. 8.1.1 - 32 e 64 bits -Orbasca -          ");
    // The substitution is registered before the font is set, so the window's font resolves to
    // DejaVu Sans wherever MS Sans Serif is not installed.
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
    setFont(QFont("MS Sans Serif", 8));
    resize(992, 660);
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window on the available area. For example, an available area of 1920x1040
        // has its centre at (960,520); the 992x660 rect has its centre at (495,329), so the window
        // moves to (465,191).
        move(screen->availableGeometry().center() - rect().center());
    }

    ClientArea = Named(new QWidget(this), "ClientArea");
    ClientArea->setMouseTracking(true);
    ClientArea->setAcceptDrops(true);
    // Routes ClientArea's events, including the mouse moves enabled by tracking and the drops, to
    // this window's eventFilter.
    ClientArea->installEventFilter(this);
    setCentralWidget(ClientArea);

    auto* outer = new QVBoxLayout(ClientArea);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Panel1 = new Panel("Panel1", ClientArea);
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFixedHeight(1);
    outer->addWidget(Panel1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 3, 4, 4);
    row->setSpacing(4);
    // Stretch 1 gives the content row all the height left under the one-pixel Panel1.
    outer->addLayout(row, 1);

    // BuildLeftColumn creates LeftColumn itself, so it must run before the member is added to the
    // row.
    BuildLeftColumn();
    row->addWidget(LeftColumn);
    BuildToolPanel();
    row->addWidget(ToolPanel);
    auto* mapColumn = Named(new QWidget(ClientArea), "MapColumn");
    BuildMapColumn(mapColumn);
    // Stretch 1 makes the map column take all the width the fixed-width left column and the tool
    // panel leave.
    row->addWidget(mapColumn, 1);

    // These are created after the map column so that they stack above it.
    BuildFloatingControls();
    BuildHiddenControls();
    BuildMenu();

    Timer1 = Named(new QTimer(this), "Timer1");
    // One-second interval; the timer is not started here.
    Timer1->setInterval(1000);

    OpenDialog2.FileName = "*.jjj";
    SaveDialog4.FileName = "*.jjj";
}

void TForm1::BuildLeftColumn() {
    LeftColumn = Named(new QWidget(ClientArea), "LeftColumn");
    // Fixed width, so resizing the window only changes the map column.
    LeftColumn->setFixedWidth(kLeftColumnWidth);
    auto* column = new QVBoxLayout(LeftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    PageControl1 = Named(new QTabWidget(LeftColumn), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, "Layers");
    PageControl1->addTab(TabSheet2, "Legenda");

    CheckListBox1 = List("CheckListBox1", TabSheet1);
    QFont bold = CheckListBox1->font();
    bold.setBold(true);
    CheckListBox1->setFont(bold);
    // The cast holds because List installs a ListExtentDelegate. ConnectLegendCommands later
    // replaces this delegate with the legend's own and copies its horizontal extent across.
    static_cast<ListExtentDelegate*>(CheckListBox1->itemDelegate())->SetItemHeight(30);
    auto* themes = new QVBoxLayout(TabSheet1);
    themes->setContentsMargins(2, 2, 2, 2);
    themes->addWidget(CheckListBox1);

    ListBox1 = List("ListBox1", TabSheet2);
    QPalette white = ListBox1->palette();
    white.setColor(QPalette::Base, Qt::white);
    ListBox1->setPalette(white);
    // ConnectLegendCommands later sets this list back to left-to-right.
    ListBox1->setLayoutDirection(Qt::RightToLeft);
    auto* legend = new QVBoxLayout(TabSheet2);
    legend->setContentsMargins(2, 2, 2, 2);
    legend->addWidget(ListBox1);
    // Stretch 1 lets the tabs take the column's height above the button rows.
    column->addWidget(PageControl1, 1);

    auto* moveRow = new QHBoxLayout;
    moveRow->setSpacing(2);
    ck = Named(new QCheckBox("Todos", LeftColumn), "ck");
    moveRow->addWidget(ck);
    moveRow->addStretch(1);
    SpeedButton29 = new SpeedButton("SpeedButton29", LeftColumn);
    SpeedButton30 = new SpeedButton("SpeedButton30", LeftColumn);
    SpeedButton31 = new SpeedButton("SpeedButton31", LeftColumn);
    SpeedButton32 = new SpeedButton("SpeedButton32", LeftColumn);
    SpeedButton30->setToolTip("Mover para cima");
    SpeedButton31->setToolTip("Mover para baixo");
    // Each of the four buttons is 28x28 pixels with a 20-pixel icon.
    for (SpeedButton* b : {SpeedButton29, SpeedButton30, SpeedButton31, SpeedButton32}) {
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(28, 28);
        moveRow->addWidget(b);
    }
    // Of the four buttons in the row, only SpeedButton29 starts enabled.
    SpeedButton30->setEnabled(false);
    SpeedButton31->setEnabled(false);
    SpeedButton32->setEnabled(false);
    column->addLayout(moveRow);

    RadioGroup1 = new RadioGroup("RadioGroup1", "Navegação", LeftColumn);
    RadioGroup1->SetItems({"Visível", "Invisivel"});
    // Index 1 selects "Invisivel" at start.
    RadioGroup1->SetItemIndex(1);
    column->addWidget(RadioGroup1);

    auto* lastRow = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox("VARENTA", LeftColumn), "CheckBox1");
    CheckBox1->setToolTip(
        "Acessa informações de click no VARENTA - ou acessa Web Map para shapes do tipo  indice");
    CheckBox1->setEnabled(false);
    // A connection control: the "Conexões" menu or a double click shows it.
    CheckBox1->hide();
    lastRow->addWidget(CheckBox1);
    lastRow->addStretch(1);
    SpeedButton60 = new SpeedButton("SpeedButton60", LeftColumn);
    SpeedButton60->setText("Créditos de autoria");
    SpeedButton60->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lastRow->addWidget(SpeedButton60);
    column->addLayout(lastRow);
}

void TForm1::BuildMapColumn(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    MapArea = Named(new QWidget(parent), "MapArea");
    MapArea->installEventFilter(this);
    // Map1 and Image1 are children of MapArea without a layout, so nothing here sizes or places
    // them.
    Map1 = Named(new mapcontrol::Map(MapArea), "Map1");
    Image1 = new PictureBox("Image1", MapArea);
    Image1->hide();
    column->addWidget(MapArea, 1);

    // Two rows under the map, so that a 1024-pixel screen holds them beside the theme list:
    // the pointer's coordinates above, the scale and the distance below. Controls shown later
    // keep their room while hidden, so the map does not change size when they appear.
    auto* coordinates = new QHBoxLayout;
    coordinates->setSpacing(4);
    StaticText1 = Named(new QLabel("X", parent), "StaticText1");
    auto* x = new FittedEdit("Edit2", parent);
    StaticText2 = Named(new QLabel("Y", parent), "StaticText2");
    auto* y = new FittedEdit("Edit3", parent);
    // Both boxes are read-only, and each is sized to the widest of the degree, decimal and metre
    // texts.
    for (FittedEdit* box : {x, y}) {
        box->setReadOnly(true);
        box->SetWidestTexts(WidestCoordinateTexts());
    }
    Edit2 = x;
    Edit3 = y;
    CheckBox2 = Named(new QCheckBox("GMS", parent), "CheckBox2");
    CheckBox2->setChecked(true);
    coordinates->addWidget(StaticText1);
    coordinates->addWidget(Edit2);
    coordinates->addWidget(StaticText2);
    coordinates->addWidget(Edit3);
    coordinates->addWidget(CheckBox2);
    coordinates->addStretch(1);
    // All five keep their room while hidden, so showing them later does not move the row or resize
    // the map.
    for (QWidget* w :
         std::initializer_list<QWidget*>{StaticText1, Edit2, StaticText2, Edit3, CheckBox2}) {
        KeepRoomWhenHidden(w);
    }
    // Only the two coordinate boxes start visible; their captions and the GMS option appear later.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText1, StaticText2, CheckBox2}) {
        w->hide();
    }

    auto* scaleAndDistance = new QHBoxLayout;
    scaleAndDistance->setSpacing(4);
    Label3 = Named(new QLabel("Escala   -  1 :", parent), "Label3");
    auto* scale = new FittedEdit("Edit4", parent);
    scale->setFrame(false);
    // Fills the frameless box with the tooltip colours set below, so it reads as a label rather
    // than an input.
    scale->setAutoFillBackground(true);
    QPalette info = scale->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    scale->setPalette(info);
    scale->SetWidestTexts({viewer::ScaleDenominatorText(kWidestScale)});
    Edit4 = scale;
    SpeedButton26 = viewer::CaptionButton("SpeedButton26", "Atualiza escala", parent);
    // The scale caption, box and update button start hidden but keep their room.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Edit4, SpeedButton26}) {
        KeepRoomWhenHidden(w);
        w->hide();
    }
    scaleAndDistance->addWidget(Label3);
    scaleAndDistance->addWidget(Edit4);
    scaleAndDistance->addWidget(SpeedButton26);
    scaleAndDistance->addStretch(1);

    Label7 = Named(new QLabel("Distância==>", parent), "Label7");
    auto* distance = new FittedEdit("Edit10", parent);
    // Sized for the text of the distance once round the Earth, so no measured distance overflows
    // it.
    distance->SetWidestTexts({viewer::DistanceText(kWidestDistanceKm)});
    Edit10 = distance;
    scaleAndDistance->addWidget(Label7);
    scaleAndDistance->addWidget(Edit10);
    // The coordinates row goes above the scale and distance row.
    column->addLayout(coordinates);
    column->addLayout(scaleAndDistance);
}

void TForm1::BuildFloatingControls() {
    // Map2 has no layout parent, so this 233x106 size stays as set.
    Map2 = Named(new mapcontrol::Map(ClientArea), "Map2");
    Map2->resize(kOverviewWidth, kOverviewHeight);
    Map2->hide();

    Panel2 = new Panel("Panel2", ClientArea);
    Panel2->SetCaptionPainted(false);  // the bar's picture carries the caption
    Panel2->resize(kScaleBarWidth, kScaleBarHeight);
    auto* bar = new QHBoxLayout(Panel2);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    Image2 = new PictureBox("Image2", Panel2);
    // The picture stretches to fill the space the two buttons leave in the bar.
    Image2->SetStretch(true);
    SpeedButton22 = viewer::CaptionButton("SpeedButton22", "+", Panel2);
    SpeedButton23 = viewer::CaptionButton("SpeedButton23", "-", Panel2);
    for (SpeedButton* b : {SpeedButton22, SpeedButton23}) {
        // Each button is 12x17: the bar's height of 19 less its one-pixel top and bottom margins.
        b->setFixedSize(12, kScaleBarHeight - 2);
    }
    bar->addWidget(Image2, 1);
    bar->addWidget(SpeedButton22);
    bar->addWidget(SpeedButton23);
    // Mouse events on the bar stop here and do not reach ClientArea beneath it.
    Panel2->setAttribute(Qt::WA_NoMousePropagation);
    Panel2->hide();

    Panel3 = new Panel("Panel3", ClientArea);
    Panel3->setAttribute(Qt::WA_NoMousePropagation);
    // BuildMapGroupPanel fills Panel3 with its grid and resizes Panel3 to its size hint.
    BuildMapGroupPanel();
    Panel3->hide();

    Edit5 = Edit("Edit5", ClientArea);
    Edit5->setFont(QFont("Arial"));
    QPalette blue = Edit5->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    Edit5->setPalette(blue);
    Edit5->hide();
}

// These are parented to ClientArea but never laid out or shown.
void TForm1::BuildHiddenControls() {
    ListBox3 = List("ListBox3", ClientArea);
    Edit6 = Edit("Edit6", ClientArea);
    Edit7 = Edit("Edit7", ClientArea);
    Edit8 = Edit("Edit8", ClientArea);
    Edit9 = Edit("Edit9", ClientArea);
    for (QWidget* w : std::initializer_list<QWidget*>{ListBox3, Edit6, Edit7, Edit8, Edit9}) {
        w->hide();
    }
}

void TForm1::PlaceFloatingControlsAtStart() {
    // The floating panels are ClientArea's children, so MapArea's points are mapped into
    // ClientArea's coordinates. MapArea must already be laid out for its height to be valid. For
    // example, with MapArea at (260,4) in ClientArea and 500 pixels high, the corner is (268,496).
    const QPoint corner = MapArea->mapTo(ClientArea, QPoint(8, MapArea->height() - 8));
    // The bar's bottom sits on that corner. In the example above, its height of 19 places its
    // top-left at (268,477).
    Panel2->move(corner.x(), corner.y() - Panel2->height());
    // The map-group panel is placed 8 pixels in from MapArea's top-left corner.
    Panel3->move(MapArea->mapTo(ClientArea, QPoint(8, 8)));
}

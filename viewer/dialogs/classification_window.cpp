/*
 * Builds and runs the classification window. It has two tabs: one gives a theme one class per
 * distinct value of any field, the other builds statistical classes over a numeric field, coloured
 * along a ramp between two swatches. OpenForSelectedTheme checks that the selected theme is a
 * shapefile, lists its fields and shows the window. A click in a field list copies the field name
 * into that tab's box, and a click on a swatch changes a shared ramp colour. Each operation button
 * applies its classification to the theme's layer and ends in FinishClassification. The ramp
 * colours, the transparency flag and the break cells live in the shared ClassificationState, while
 * ThemeListAccess, MapLook and ToolModes carry the effects back to the main window.
 */
#include "viewer/dialogs/classification_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "platform/dialogs.h"
#include "platform/window_position.h"
#include "viewer/main_window_roles.h"
#include "viewer/model/classification.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/palette_file.h"
#include "viewer/model/theme_layer.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer/state/classification.h"
#include "viewer/window_controls.h"

using namespace classification;

namespace {

// Inside this file, unqualified CaptionButton calls resolve here: the shared button factory plus a
// minimum height of 26.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = viewer::CaptionButton(name, caption, parent);
    button->setMinimumHeight(26);
    return button;
}

// Creates a widget and gives it an object name, so it can be found by name the same way the other
// named components are.
template <typename Widget>
Widget* Named(const QString& name, QWidget* parent) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// Each swatch is a fixed square of kSwatchSide, with a pointing cursor and a tooltip that mark it
// as clickable.
PictureBox* Swatch(const QString& name, QWidget* parent) {
    auto* box = new PictureBox(name, parent);
    box->setFixedSize(kSwatchSide, kSwatchSide);
    box->setToolTip(QStringLiteral("Para alterar clique sobre"));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// The colour a swatch shows; the shared colour while it has not been painted yet.
QColor SwatchColor(const PictureBox& swatch, const QColor& unpainted) {
    // When the swatch has a picture, its colour is the pixel at (10, 10) of that picture.
    return swatch.Picture().isNull() ? unpainted : swatch.Picture().pixelColor(10, 10);
}

}  // namespace

TForm4::TForm4(ClassificationState& classification, mapcontrol::Map& map1,
               WindowPlacement& placement, ThemeListAccess& themes, MapLook& look, ToolModes& tools,
               QWidget* parent)
    : QWidget(parent, Qt::Window),
      classification_(classification),
      map1_(map1),
      placement_(placement),
      themes_(themes),
      look_(look),
      tools_(tools) {
    setObjectName("Form4");
    // On its first show the window is centred on the frame that the shared placement reports.
    platform::CentreOnFirstShow(*this, [this] { return placement_.WindowFrameOnScreen(); });
    setWindowTitle(QStringLiteral("Estabelecendo cores"));
    PageControl1 = Named<QTabWidget>("PageControl1", this);
    BuildUniqueValuesTab();
    BuildStatisticsTab();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    resize(420, 340);
}

TForm4::~TForm4() = default;

void TForm4::BuildUniqueValuesTab() {
    TabSheet1 = Named<QWidget>("TabSheet1", PageControl1);
    PageControl1->addTab(TabSheet1, QStringLiteral("VALOR UNICO"));
    ListBox1 = Named<QListWidget>("ListBox1", TabSheet1);
    Label1 = viewer::NamedLabel("Label1", QStringLiteral("Nome do campo"), TabSheet1);
    Edit1 = Named<QLineEdit>("Edit1", TabSheet1);
    SpeedButton1 = CaptionButton("SpeedButton1", QStringLiteral("Realiza a operação"), TabSheet1);
    SpeedButton3 = CaptionButton("SpeedButton3", QStringLiteral("Volta"), TabSheet1);

    auto* grid = new QGridLayout(TabSheet1);
    grid->addWidget(ListBox1, 0, 0, 5, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(SpeedButton1, 3, 1);
    grid->addWidget(SpeedButton3, 4, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);

    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TForm4::BuildStatisticsTab() {
    TabSheet2 = Named<QWidget>("TabSheet2", PageControl1);
    PageControl1->addTab(TabSheet2, QStringLiteral("ESTATISTICA"));
    ListBox2 = Named<QListWidget>("ListBox2", TabSheet2);
    Label2 =
        viewer::NamedLabel("Label2", QStringLiteral("Campo tabela para estatistica"), TabSheet2);
    Edit2 = Named<QLineEdit>("Edit2", TabSheet2);
    Label3 = viewer::NamedLabel("Label3", QStringLiteral("Intervalo de cores"), TabSheet2);
    Image1 = Swatch("Image1", TabSheet2);
    Image2 = Swatch("Image2", TabSheet2);
    SpeedButton2 = CaptionButton("SpeedButton2", QStringLiteral("Realiza operação"), TabSheet2);
    SpeedButton4 = CaptionButton("SpeedButton4", QStringLiteral("Volta"), TabSheet2);
    Label4 = viewer::NamedLabel("Label4", QStringLiteral("No classes"), TabSheet2);
    Edit3 = Named<QLineEdit>("Edit3", TabSheet2);
    // Edit3 stays hidden but still holds the class step count, starting at kDefaultSteps;
    // SpeedButton2Click reads it.
    Edit3->setText(QString::number(kDefaultSteps));
    Label4->hide();
    Edit3->hide();

    auto* swatches = new QHBoxLayout;
    swatches->addWidget(Image1);
    swatches->addWidget(Image2);
    swatches->addStretch(1);
    auto* grid = new QGridLayout(TabSheet2);
    grid->addWidget(ListBox2, 0, 0, 7, 1);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 1);
    grid->addLayout(swatches, 3, 1);
    grid->addWidget(SpeedButton2, 5, 1);
    grid->addWidget(SpeedButton4, 6, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);

    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    // The press coordinates and buttons are ignored: any press on a swatch opens the colour
    // dialog.
    Image1->OnMouseDown = [this](int, int, int, int) { Image1Click(); };
    Image2->OnMouseDown = [this](int, int, int, int) { Image2Click(); };
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QAbstractButton::clicked, this, [this] { SpeedButton4Click(); });
}

// ---- Opening --------------------------------------------------------------------------------

void TForm4::ClearFieldBoxes() {
    // Clears only the two field name boxes; the field lists are cleared separately by
    // ClearFieldLists.
    Edit1->clear();
    Edit2->clear();
}

void TForm4::ClearFieldLists() {
    ListBox1->clear();
    ListBox2->clear();
}

bool TForm4::OpenForSelectedTheme() {
    const int theme = themes_.SelectedThemeIndex();
    // The path is looked up only for a valid index, because at() on -1 would throw.
    const QString path =
        theme < 0 ? QString() : themes_.ThemeEntries().at(static_cast<size_t>(theme)).path;
    if (theme < 0 || !legend::IsShapefileItem(path)) {
        // The message says which check failed: no theme selected, or a theme that is not a
        // shapefile.
        platform::Messages().ShowMessage(theme < 0 ? kSelectThemeMessage : kNotShapefileMessage);
        // The tool is ended so its button comes up, and the lists are emptied so fields of an
        // earlier theme do not stay in them.
        tools_.EndClassificationTool();
        ClearFieldLists();
        return false;
    }
    tools_.EndMapTip();
    ClearFieldLists();
    // The swatches are painted from the shared ramp colours, so colours chosen on an earlier
    // opening show again.
    PaintSwatches();
    // When the theme has no layer on the map, the window still opens, with empty lists.
    if (const auto layer = ThemeLayer(map1_.Layers(), path)) {
        const FieldLists lists = FieldListsOf(mapcontrol::TableDesc(layer->Data()));
        ListBox1->addItems(lists.all);
        // Only numeric fields go into the statistics list, since statistics are computed only over
        // numbers.
        ListBox2->addItems(lists.numeric);
    }
    show();
    raise();
    return true;
}

void TForm4::PaintSwatches() {
    Image1->SetPicture(RampSwatch(classification_.RampStartColor));
    Image2->SetPicture(RampSwatch(classification_.RampEndColor));
}

// ---- Field lists and colours ----------------------------------------------------------------

void TForm4::ListBox1Click() {
    if (const QListWidgetItem* item = ListBox1->currentItem()) {
        Edit1->setText(QStringLiteral(" "));
        Edit1->setText(item->text());
    }
}

void TForm4::ListBox2Click() {
    if (const QListWidgetItem* item = ListBox2->currentItem()) {
        Edit2->setText(QStringLiteral(" "));
        Edit2->setText(item->text());
    }
}

void TForm4::Image1Click() {
    PickColor(classification_.RampStartColor, Image1);
}

void TForm4::Image2Click() {
    PickColor(classification_.RampEndColor, Image2);
}

void TForm4::PickColor(QColor& color, PictureBox* swatch) {
    const auto chosen = platform::Dialogs().ChooseColor(color);
    if (!chosen) {
        return;
    }
    // The chosen colour passes through LegendSafeColor before it is stored, so both the dialog
    // component and the ramp keep the adjusted colour.
    ColorDialog1.Color = LegendSafeColor(*chosen);
    // color refers to a field of the shared state, so this assignment changes the ramp that later
    // classifications use.
    color = ColorDialog1.Color;
    swatch->SetPicture(RampSwatch(color));
}

// ---- Classifications ------------------------------------------------------------------------

void TForm4::SpeedButton1Click() {
    look_.ClearLegend();
    if (classification_.TransparencyOn == 1) {
        look_.SwitchTransparency();  // gives the see-through theme its former look back first
    }
    const int theme = themes_.SelectedThemeIndex();
    if (theme < 0) {
        return;  // the window is only opened for a selected theme
    }
    const QString path = themes_.ThemeEntries().at(static_cast<size_t>(theme)).path;
    // A theme whose base name is empty is left untouched, and no message is shown.
    if (ThemeBaseName(path).isEmpty()) {
        return;
    }
    // Every failure gives the one message: a theme without its layer, an unknown field, more
    // classes than memory holds.
    const auto layer = ThemeLayer(map1_.Layers(), path);
    bool applied = false;
    if (layer) {
        try {
            ApplyUniqueValues(*layer, Edit1->text());
            applied = true;
        } catch (const std::exception&) {
            applied = false;
        }
    }
    if (!applied) {
        platform::Messages().ShowMessage(kTooManyClassesMessage);
        return;
    }
    // After a unique-value classification the theme is no longer counted as statistical.
    themes_.SetStatisticalTheme(theme, false);
    FinishClassification();
}

void TForm4::SpeedButton2Click() {
    const QString field = Edit2->text();
    // A missing field is reported before any theme lookup is done.
    if (field.isEmpty()) {
        platform::Messages().ShowMessage(kChooseStatisticsFieldMessage);
        return;
    }
    const int theme = themes_.SelectedThemeIndex();
    if (theme < 0) {
        return;  // the window is only opened for a selected theme
    }
    const QString path = themes_.ThemeEntries().at(static_cast<size_t>(theme)).path;
    const auto layer = ThemeLayer(map1_.Layers(), path);
    if (!layer) {
        platform::Messages().ShowMessage(kNotShapefileMessage);
        return;
    }
    // Everything that can fail comes before the theme is touched: an unknown or non-numeric
    // field is reported by the map control, too many classes here.
    const mapcontrol::Statistics statistics = layer->Records().CalculateStatistics(field);
    const std::vector<double> breaks =
        StatisticalBreaks(statistics, palette::LeadingInteger(Edit3->text()));
    // The class limit is checked before any shared state changes, so a refusal leaves the theme
    // and the transparency flag as they were.
    if (static_cast<int>(breaks.size()) > kMaxBreaks) {
        platform::Messages().ShowMessage(kTooManyClassesMessage);
        return;
    }

    // Statistical classes turn the transparency flag on and raise its button in the main window.
    classification_.TransparencyOn = 1;
    look_.RaiseTransparencyButton();
    look_.ClearLegend();
    // The next press of the transparency switch takes these classes off again.
    classification_.LooksBeforeTransparency.Remember(layer,
                                                     themes_.IsStatisticalTheme(theme) ? 1 : 0);
    themes_.SetStatisticalTheme(theme, true);
    // An unpainted swatch leaves its ramp colour as it is; a painted one overrides it.
    classification_.RampStartColor = SwatchColor(*Image1, classification_.RampStartColor);
    classification_.RampEndColor = SwatchColor(*Image2, classification_.RampEndColor);
    // Cells 1 to n hold the breaks; cell 1 keeps the first step when there is none.
    std::vector<double>& cells = classification_.ClassBreakValues;
    // Cell 0 is always 0.0 and is followed by the breaks. Example: breaks {10, 20, 30} give {0,
    // 10, 20, 30}. With no breaks, a mean of 50 and a standard deviation of 5 give {0, 35}.
    cells.assign(1, 0.0);
    if (breaks.empty()) {
        cells.push_back(statistics.Mean - 3 * statistics.StdDev);
    }
    cells.insert(cells.end(), breaks.begin(), breaks.end());
    ApplyStatisticalClasses(*layer, field, breaks, classification_.RampStartColor,
                            classification_.RampEndColor);
    FinishClassification();
}

void TForm4::FinishClassification() {
    // The extent is marked changed and the map redrawn before the tool is ended and the legend
    // rebuilt, so the legend is built from the new classes.
    look_.MarkExtentChanged();
    map1_.Refresh();
    tools_.EndClassificationTool();
    look_.BuildLegendIfShown();
}

// ---- Leaving --------------------------------------------------------------------------------

void TForm4::SpeedButton3Click() {
    // Ending the tool raises its button in the main window; close() then reaches closeEvent, which
    // empties the field lists.
    tools_.EndClassificationTool();
    close();
}

void TForm4::SpeedButton4Click() {
    // The same steps as the other tab's "Volta" button.
    tools_.EndClassificationTool();
    close();
}

void TForm4::FormClose() {
    ClearFieldLists();
}

void TForm4::closeEvent(QCloseEvent* event) {
    // The base handler runs first and the close is never vetoed, so the lists are always cleared.
    QWidget::closeEvent(event);
    FormClose();
}

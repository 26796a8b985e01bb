/*
 * Builds and runs the label window for the theme selected in the main window's list.
 * OpenForSelectedTheme checks that a theme is selected and is a shapefile, lists that layer's
 * table fields and shows the window, and each show clears the field box. Clicking a field copies
 * its name into the box. "Adiciona texto" turns the chosen size into a height from the map's
 * current width, places labels for that field on the selected theme's layer and closes. "Remove
 * texto" goes through MapLook.
 */
#include "viewer/dialogs/label_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "platform/dialogs.h"
#include "platform/window_position.h"
#include "viewer/main_window_roles.h"
#include "viewer/model/labels.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/theme_layer.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

namespace {

// The shared caption button with a minimum height, so both action buttons have the same size in
// the grid.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = viewer::CaptionButton(name, caption, parent);
    button->setMinimumHeight(26);
    return button;
}

}  // namespace

TForm13::TForm13(mapcontrol::Map& map1, WindowPlacement& placement, ThemeListAccess& themes,
                 MapLook& look, ToolModes& tools, QWidget* parent)
    : QWidget(parent, Qt::Window),
      map1_(map1),
      placement_(placement),
      themes_(themes),
      look_(look),
      tools_(tools) {
    setObjectName("Form13");
    // The frame is asked for through the lambda at the first show, not at construction.
    platform::CentreOnFirstShow(*this, [this] { return placement_.WindowFrameOnScreen(); });
    setWindowTitle(QStringLiteral("Quintara"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    // Sizes can be typed, but NoInsert keeps typed values out of the list; TextSizeOf later reads
    // whatever text is there.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(labels::kTextSizes);
    ComboBox1->setCurrentText(labels::kDefaultTextSize);
    SpeedButton1 = CaptionButton("SpeedButton1", QStringLiteral("Adiciona texto"), this);
    SpeedButton2 = CaptionButton("SpeedButton2", QStringLiteral("Remove texto"), this);

    // Captions name the two boxes; a click on one puts the keyboard in its box.
    auto* fieldCaption = new QLabel(QStringLiteral("Campo do texto"), this);
    fieldCaption->setBuddy(Edit1);
    auto* sizeCaption = new QLabel(QStringLiteral("Tamanho do texto"), this);
    sizeCaption->setBuddy(ComboBox1);

    auto* grid = new QGridLayout(this);
    // The field list spans all seven rows of column 0, and stretching row 4 pushes the two buttons
    // to the bottom.
    grid->addWidget(ListBox1, 0, 0, 7, 1);
    grid->addWidget(fieldCaption, 0, 1);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(sizeCaption, 2, 1);
    grid->addWidget(ComboBox1, 3, 1);
    grid->addWidget(SpeedButton1, 5, 1);
    grid->addWidget(SpeedButton2, 6, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);

    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    resize(360, 260);
}

TForm13::~TForm13() = default;

bool TForm13::OpenForSelectedTheme() {
    const int theme = themes_.SelectedThemeIndex();
    if (theme < 0) {
        platform::Messages().ShowMessage(labels::kSelectThemeMessage);
        return false;
    }
    const QString path = themes_.ThemeEntries().at(static_cast<size_t>(theme)).path;
    if (!legend::IsShapefileItem(path)) {
        platform::Messages().ShowMessage(labels::kNotShapefileMessage);
        return false;
    }
    tools_.EndMapTip();
    ListBox1->clear();
    // When no map layer matches the theme's path, the list stays empty, but the window still opens
    // and true is returned.
    if (const auto layer = ThemeLayer(map1_.Layers(), path)) {
        const mapcontrol::TableDesc table(layer->Data());
        for (int i = 0; i < table.FieldCount(); ++i) {
            ListBox1->addItem(table.FieldName(i));
        }
    }
    show();
    raise();
    map1_.Refresh();
    return true;
}

void TForm13::FormShow() {
    Edit1->clear();
}

void TForm13::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm13::ListBox1Click() {
    if (const QListWidgetItem* item = ListBox1->currentItem()) {
        Edit1->setText(item->text());
    }
}

void TForm13::SpeedButton1Click() {
    const int size = labels::TextSizeOf(ComboBox1->currentText());
    const int theme = themes_.SelectedThemeIndex();
    // An empty field box or no selected theme skips placement, but the map is still refreshed and
    // the window closed.
    if (!Edit1->text().isEmpty() && theme >= 0) {
        const QString path = themes_.ThemeEntries().at(static_cast<size_t>(theme)).path;
        if (const auto layer = ThemeLayer(map1_.Layers(), path)) {
            // The height follows the extent width, e.g. a width of 3000 at size 10 gives 3000 /
            // 400 = 7.5.
            const double height = labels::LabelHeight(map1_.Extent().Width(), size);
            labels::PlaceLabels(*layer, Edit1->text(), height);
        }
    }
    map1_.Refresh();
    close();
}

void TForm13::SpeedButton2Click() {
    // Leaves the window open and does not depend on the selected theme.
    look_.RemoveLabels();
}

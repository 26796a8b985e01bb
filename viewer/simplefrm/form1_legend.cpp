// The legend tab: building the legend from the checked shapefile themes, drawing its entries,
// and the class click that leads to the symbol editors.

#include <QEvent>
#include <QListWidget>
#include <QPainter>
#include <QStringList>
#include <QTabWidget>

#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/shape_types.h"
#include "platform/dialogs.h"
#include "platform/when_drawn.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/list_extent_delegate.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/legend_swatch.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

// Owner drawing of ListBox1: 20 pixels per entry, picture then text. It keeps the list's
// horizontal extent, which the window sets through the base class.
class LegendItemDelegate final : public ListExtentDelegate {
  public:
    explicit LegendItemDelegate(QObject* parent) : ListExtentDelegate(parent) {
        SetItemHeight(legend::kEntryHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QBrush background = selected ? option.palette.highlight() : option.palette.base();
        painter->save();
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        legend::PaintLegendEntry(*painter, option.rect, background,
                                 index.data(legend::kPictureRole).value<QImage>(),
                                 index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// Mouse moves over the legend end the hover tips.
class LegendEvents final : public QObject {
  public:
    LegendEvents(TForm1* form, QObject* parent) : QObject(parent), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            form_->ListBox1MouseMove();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1* form_;
};

// The entry keeps the path of the theme whose section it is in, so that a click on it answers about
// that theme. False, adding nothing, when the swatch table is full.
bool AddLegendEntry(TForm1& form, const legend::LegendEntry& entry, const QString& themePath) {
    QImage picture;
    if (entry.kind == legend::EntryKind::Class) {
        if (form.Classification.LegendBitmapLast + 1 >= legend::kMaxSwatches) {
            return false;
        }
        picture = legend::DrawSwatch(entry.swatch);
        form.LegendBitmaps.push_back(picture);
        ++form.Classification.LegendBitmapLast;
    } else {
        picture = form.LegendSeparator;
    }
    auto* item = new QListWidgetItem(entry.text, form.ListBox1);
    item->setData(legend::kPictureRole, picture);
    item->setData(legend::kThemePathRole, themePath);
    return true;
}

}  // namespace

void TForm1::ConnectLegendCommands() {
    auto* delegate = new LegendItemDelegate(ListBox1);
    if (const auto* previous = qobject_cast<ListExtentDelegate*>(ListBox1->itemDelegate())) {
        delegate->SetHorizontalExtent(previous->HorizontalExtent());
    }
    ListBox1->setItemDelegate(delegate);
    // The entries are drawn from the left edge. Qt's right-to-left layout would also mirror the
    // item geometry and open the list scrolled to the far end of its wide rows, leaving every
    // swatch and text out of sight, so the legend keeps left-to-right geometry.
    ListBox1->setLayoutDirection(Qt::LeftToRight);
    ListBox1->setUniformItemSizes(true);
    ListBox1->viewport()->setMouseTracking(true);
    ListBox1->viewport()->installEventFilter(new LegendEvents(this, ListBox1));
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(SpeedButton18, &QAbstractButton::clicked, this, [this] { SpeedButton18Click(); });
    connect(Ativaedesativa2, &QAction::triggered, this, [this] { Ativaedesativa2Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { PageControl1Change(index); });
    ConnectPaletteCommands();
}

void TForm1::Ativaedesativa2Click() {
    BuildLegend();
}

void TForm1::PageControl1Change(int index) {
    if (index == 1) {
        BuildLegend();
    }
}

void TForm1::ListBox1MouseMove() {
    DisarmMapTip();
    SpeedButton19->SetDown(false);
}

void TForm1::ClearLegend() {
    ListBox1->clear();
    LegendBitmaps.clear();
    LegendSeparator = QImage();
    Classification.LegendBitmapLast = -1;
}

void TForm1::SpeedButton18Click() {
    BuildLegend();
}

void TForm1::BuildLegend() {
    FinishDistanceMeasure();
    SpeedButton9->SetDown(false);
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    SpeedButton19->SetDown(false);

    ClearLegend();
    LegendSeparator = legend::SeparatorPicture();

    std::vector<legend::ThemeRow> rows;
    for (int i = 0; i < Themes().Count(); ++i) {
        const Theme& theme = Themes().At(i);
        rows.push_back(
            {theme.path, theme.checked, theme.statistical, theme.displayText.value_or(QString())});
    }
    const int firstChecked = legend::FirstCheckedPosition(rows);
    QStringList missing;
    bool full = false;
    for (size_t i = 0; i < rows.size() && !full; ++i) {
        const legend::ThemeRow& row = rows[i];
        if (!row.checked || !legend::IsShapefileItem(row.path)) {
            continue;
        }
        const QString key = ThemeBaseName(row.path);
        const auto layer =
            std::dynamic_pointer_cast<mapcontrol::MapLayer>(Map1->Layers().Item(key));
        if (!layer) {
            missing << row.path;
            continue;
        }
        // Classes beyond the room left for swatches are not read: one more than the room is
        // enough to end the build as the swatch table overflows.
        const int room = legend::kMaxSwatches - (Classification.LegendBitmapLast + 1);
        const auto classes = legend::ClassesOfLayer(*layer, row.statistical == 1, room + 1);
        for (const auto& entry :
             legend::SectionEntries(row, static_cast<int>(i), firstChecked, classes)) {
            if (!AddLegendEntry(*this, entry, row.path)) {
                full = true;
                break;
            }
        }
    }
    // Built as the window first shows (a project's theme of many classes), the legend's messages
    // wait until the window is drawn.
    if (!missing.isEmpty()) {
        platform::WhenDrawn(*this, [missing] {
            platform::Messages().ShowMessage(legend::ThemesWithoutLayerMessage(missing));
        });
    }
    if (full) {
        platform::WhenDrawn(
            *this, [] { platform::Messages().ShowMessage(legend::kTooManyClassesMessage); });
    }
    ShowSourceLegendWindow();
}

void TForm1::ListBox1Click() {
    FinishDistanceMeasure();
    SpeedButton9->SetDown(false);
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    CloseClassificationAndQueryWindows();

    int checked = 0;
    int checkedPosition = -1;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            ++checked;
            checkedPosition = i;
        }
    }
    // The theme of the clicked entry's section; a legend older than the theme list falls back on
    // the checked or the selected theme.
    int theme = ClickedLegendTheme();
    if (theme < 0 && checked == 1) {
        theme = checkedPosition;
    } else if (theme < 0) {
        theme = SelectedThemeIndex() >= 0 ? SelectedThemeIndex() : 1;
    }
    if (Themes().Statistical(theme) == 1) {
        platform::Messages().ShowMessage(legend::kStatisticalClickMessage);
        return;
    }
    if (checked != 1) {
        platform::Messages().ShowMessage(legend::kOneThemeClickMessage);
        return;
    }
    const QString path = Themes().At(theme).path;
    if (!legend::IsShapefileItem(path)) {
        return;
    }
    const auto layer =
        std::dynamic_pointer_cast<mapcontrol::MapLayer>(Map1->Layers().Item(ThemeBaseName(path)));
    if (!layer) {
        return;
    }
    switch (layer->ShapeType()) {
        case mapcontrol::kPolygonShape:
            ShowPolygonSymbolEditor();
            break;
        case mapcontrol::kPointShape:
        case mapcontrol::kLineShape:
            ShowPointLineSymbolEditor();
            break;
        default:
            break;
    }
}

int TForm1::ClickedLegendTheme() const {
    const QListWidgetItem* clicked = ListBox1->currentItem();
    if (clicked == nullptr) {
        return -1;
    }
    const QString path = clicked->data(legend::kThemePathRole).toString();
    for (int i = 0; i < Themes().Count(); ++i) {
        if (!path.isEmpty() && Themes().At(i).path == path) {
            return i;
        }
    }
    return -1;
}

void TForm1::ShowPolygonSymbolEditor() {
    if (windows_.Form11.Available()) {
        windows_.Form11->show();
        windows_.Form11->raise();
    }
}

void TForm1::ShowPointLineSymbolEditor() {
    if (windows_.Form9.Available()) {
        windows_.Form9->show();
        windows_.Form9->raise();
    }
}

// With the map generator's picture as the source, its own legend comes up beside the themes'.
void TForm1::ShowSourceLegendWindow() {
    if (RemoteSources().BuiltInSourceChoice() == 0) {
        RemoteSources().ShowSourceLegendWindow();
    }
}

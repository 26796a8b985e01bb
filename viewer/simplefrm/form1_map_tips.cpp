// Map tips: the value of a chosen field of the feature under the pointer, looked up once a
// second while the tip button is down.

#include <QLineEdit>
#include <QTimer>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/recordset.h"
#include "platform/dialogs.h"
#include "platform/long_work.h"
#include "platform/numbers.h"
#include "viewer/dialogs/map_tip_window.h"
#include "viewer/model/map_tip.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

const QString kTrackingOnMessage =
    QStringLiteral("Esta função não é válida quando a conexão timer coletores esta ativa");
const QString kChooseThemeMessage = QStringLiteral("Selecione um tema");
const QString kNotShapefileMessage = QStringLiteral("O tema selecionado não é arquivo shape");
// The point and line search reaches this fraction of the map's width about the pointer.
constexpr double kTipSearchFraction = 150;

bool IsShapefileItem(const QString& item) {
    return item.contains(QLatin1String(".SHP")) || item.contains(QLatin1String(".shp"));
}

std::shared_ptr<mapcontrol::MapLayer> TipLayer(mapcontrol::Map& map, const QString& path) {
    const QString name = ThemeBaseName(path);
    if (name.isEmpty()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<mapcontrol::MapLayer>(map.Layers().Item(name));
}

QStringList FieldNames(const mapcontrol::MapLayer& layer) {
    mapcontrol::Recordset records = layer.Records();
    records.MoveFirst();
    const mapcontrol::TableDesc table = records.TableDesc();
    QStringList names;
    for (int i = 0; i < table.FieldCount(); ++i) {
        names << table.FieldName(i);
    }
    return names;
}

}  // namespace

void TForm1::ConnectMapTipCommands() {
    connect(SpeedButton19, &QAbstractButton::clicked, this, [this] { SpeedButton19Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// "Ativa e desativa mensagens associadas": runs as the button goes down and as it comes up.
void TForm1::SpeedButton19Click() {
    if (RemoteSource.CollectorTimerOn == 1) {
        platform::Messages().ShowMessage(kTrackingOnMessage);
        return;
    }
    FinishDistanceMeasure();
    // The map's extent is never its full extent object, so the overview box is always redrawn.
    MarkExtentChanged();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    if (windows_.Form8.Made()) {
        windows_.Form8->ClearFieldText();
    }
    const int selected = SelectedThemeIndex();
    if (selected < 0) {
        platform::Messages().ShowMessage(kChooseThemeMessage);
        SpeedButton19->SetDown(false);
        return;
    }
    const QString path = Themes().At(selected).path;
    if (!IsShapefileItem(path)) {
        platform::Messages().ShowMessage(kNotShapefileMessage);
        SpeedButton19->SetDown(false);
    }
    if (!SpeedButton19->Down()) {
        DisarmMapTip();
        Edit5->hide();
        return;
    }
    // The field chooser presses the button again when a field is confirmed.
    SpeedButton19->SetDown(false);
    QStringList fields;
    if (const auto layer = TipLayer(*Map1, path)) {
        fields = FieldNames(*layer);
    }
    if (windows_.Form8.Available()) {
        windows_.Form8->ChooseField(fields);
    }
}

void TForm1::Timer1Timer() {
    if (!SpeedButton19->Down()) {
        Timer1->stop();
        return;
    }
    if (platform::LongWorkRunning()) {
        return;  // a theme is being read or the map drawn: the layers are in use
    }
    if (Modes.FeatureTipArmed != 1 || !windows_.Form8.Made() ||
        windows_.Form8->FieldText().isEmpty()) {
        return;
    }
    // While a long work runs (a redraw reads the layers on another thread) the tip waits for the
    // next tick.
    if (platform::LongWorkRunning()) {
        return;
    }
    if (Edit6->text().isEmpty() || Edit7->text().isEmpty()) {
        return;
    }
    ShowFeatureTip(static_cast<int>(platform::ParseNumber(Edit6->text())),
                   static_cast<int>(platform::ParseNumber(Edit7->text())));
}

void TForm1::ShowFeatureTip(int x, int y) {
    if (Themes().Empty()) {
        return;
    }
    const mapcontrol::Point p = Map1->ToMapPoint(x, y);
    const int selected = SelectedThemeIndex();
    const QString path = Themes().At(selected < 0 ? 0 : selected).path;
    if (!IsShapefileItem(path)) {
        return;
    }
    const auto layer = TipLayer(*Map1, path);
    Map1->setToolTip(QString());
    if (!layer) {
        return;
    }
    const QString value = viewer::FeatureTipValue(*layer, p, Modes.FeatureTipField,
                                                  Map1->Extent().Width() / kTipSearchFraction);
    Edit5->show();
    Edit5->raise();
    if (value.isEmpty()) {
        Edit5->resize(0, Edit5->height());  // nothing under the pointer: the old text stays
    } else {
        Edit5->resize(viewer::TipBoxWidth(value), Edit5->height());
        Edit5->setText(value);
        Edit5->setCursorPosition(0);
    }
    Modes.FeatureTipArmed = 1;
}

void TForm1::ArmMapTip() {
    SpeedButton19->SetDown(true);
    Modes.FeatureTipArmed = 1;
    if (!Timer1->isActive()) {
        Timer1->start();
    }
}

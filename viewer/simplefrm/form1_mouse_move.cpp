// The mouse over the main map or its picture: pointer position for the map tips, the tool's
// mouse pointer, the scale bar being dragged and the coordinate display.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "mapcontrol/map.h"
#include "platform/numbers.h"
#include "viewer/fitted_edit.h"
#include "viewer/model/coordinate_text.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/tools/map_tool_set.h"
#include "viewer/speed_button.h"

void TForm1::ConnectMouseMoveCommands() {
    connect(Map1, &mapcontrol::Map::MouseMove, this,
            [this](int button, int shift, int x, int y) { Map1MouseMove(button, shift, x, y); });
    Image1->OnMouseMove = [this](int button, int shift, int x, int y) {
        Map1MouseMove(button, shift, x, y);
    };
    connect(SpeedButton11, &QAbstractButton::clicked, this, [this] { SpeedButton11Click(); });
    // The caption follows the box whether the user or a handler changes it.
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
}

// A point of Map1 in the coordinates of another control's parent.
QPoint TForm1::MapPointIn(const QWidget* control, int x, int y) const {
    return control->parentWidget()->mapFrom(window(), Map1->mapTo(window(), QPoint(x, y)));
}

void TForm1::Map1MouseMove(int, int, int x, int y) {
    Edit6->setText(platform::IntToStr(x));
    Edit7->setText(platform::IntToStr(y));
    Tools().Current().Move(x, y);
    Map1->SetMousePointer(Tools().Current().Pointer());

    if (Modes.ScaleBarDragging == 1) {
        Panel2->move(MapPointIn(Panel2, x, y));
    }
    if (Modes.CoordinateDisplayOn == 1) {
        ShowPointerCoordinates(x, y);
    }
}

void TForm1::ShowPointerCoordinates(int x, int y) {
    const mapcontrol::Point p = Map1->ToMapPoint(x, y);
    const QString sx = viewer::DecimalCoordinateText(p.x);
    const QString sy = viewer::DecimalCoordinateText(p.y);
    Navigation.ProjectedCoordinates = viewer::IsProjectedXText(sx) ? 1 : 0;
    if (Navigation.ProjectedCoordinates == 1) {
        ShowFromStart(*Edit2, viewer::MetresCoordinateText(p.x));
        ShowFromStart(*Edit3, viewer::MetresCoordinateText(p.y));
        // The built-in sources serve pictures in degrees only.
        RemoteSources().DisableBuiltInSourceConnect();
    } else if (CheckBox2->isChecked()) {
        ShowFromStart(*Edit2, viewer::DmsCoordinateText(p.x));
        ShowFromStart(*Edit3, viewer::DmsCoordinateText(p.y));
    } else {
        ShowFromStart(*Edit2, sx);
        ShowFromStart(*Edit3, sy);
    }
}

void TForm1::SpeedButton11Click() {
    if (Navigation.MapLoaded != 1) {
        return;
    }
    if (Modes.CoordinateDisplayOn == 1) {
        Modes.CoordinateDisplayOn = 0;
        Edit3->hide();
        Edit2->hide();
        return;
    }
    Modes.CoordinateDisplayOn = 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Edit3, Edit2, CheckBox2, StaticText1, StaticText2}) {
        control->show();
    }
    Map1->SetMousePointer(mapcontrol::Map::ArrowPointer);
}

void TForm1::CheckBox2Click() {
    CheckBox2->setText(CheckBox2->isChecked() ? QStringLiteral("GMS") : QStringLiteral("DEC"));
}

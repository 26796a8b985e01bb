// The numeric scale, the draggable scale bar and the extent for a typed scale.

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "viewer/fitted_edit.h"
#include "viewer/model/map_scale.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

// Mouse events of the scale bar panel, the scale box and the scale button, which have no
// handler slots of their own.
class ScaleControlsMouse : public QObject {
  public:
    explicit ScaleControlsMouse(TForm1& form) : QObject(&form), form_(form) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (watched == form_.Panel2) {
            if (type == QEvent::MouseButtonPress) {
                form_.Panel2MouseDown(MouseButtonCode(mouse->button()));
            } else if (type == QEvent::MouseMove) {
                if (form_.ScaleBarDragActive) {
                    form_.ScaleBarDragMove(global);
                } else {
                    form_.Panel2MouseMove();
                }
            } else if (form_.ScaleBarDragActive) {
                form_.Panel2EndDrag();
            }
        } else if (type == QEvent::MouseMove && watched == form_.Edit4) {
            form_.Edit4MouseMove();
        } else if (type == QEvent::MouseMove && watched == form_.SpeedButton26) {
            form_.SpeedButton26MouseMove();
        }
        return false;
    }

  private:
    TForm1& form_;
};

// The bar's picture: a ruler of alternating black and white quarters along the foot, and the
// caption above it. The picture fills the panel, so it carries the caption itself.
QImage ScaleBarPicture(QSize size, const QString& caption, const QFont& font) {
    QImage picture(size.expandedTo(QSize(4, 6)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int rulerHeight = 3;
    const int rulerTop = picture.height() - rulerHeight - 1;
    const int width = picture.width();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int left = width * quarter / 4;
        const int right = width * (quarter + 1) / 4;
        const QRect segment(left, rulerTop, right - left, rulerHeight);
        painter.fillRect(segment, quarter % 2 == 0 ? Qt::black : Qt::white);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, rulerTop, width - 1, rulerHeight);
    const QString text = caption.trimmed();
    const QFont fitted = viewer::ScaleBarCaptionFont(font, text, width - 2);
    painter.setFont(fitted);
    const QFontMetrics metrics(fitted);
    const QRect room(1, 0, width - 2, rulerTop);
    if (metrics.horizontalAdvance(text) <= room.width()) {
        painter.drawText(room, Qt::AlignCenter, text);
    } else {
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, room.width()));
    }
    return picture;
}

}  // namespace

void TForm1::ConnectScaleAndDistanceCommands() {
    ConnectScaleCommands();
    ConnectMouseMoveCommands();
    ConnectDistanceCommands();
    ConnectTrackingCommands();
}

void TForm1::ConnectScaleCommands() {
    connect(SpeedButton12, &QAbstractButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton24, &QAbstractButton::clicked, this, [this] { SpeedButton24Click(); });
    connect(SpeedButton22, &QAbstractButton::clicked, this, [this] { SpeedButton22Click(); });
    connect(SpeedButton23, &QAbstractButton::clicked, this, [this] { SpeedButton23Click(); });
    connect(SpeedButton26, &QAbstractButton::clicked, this, [this] { SpeedButton26Click(); });
    connect(Map2, &mapcontrol::Map::MouseMove, this, [this] { Map2MouseMove(); });

    auto* mouse = new ScaleControlsMouse(*this);
    for (QWidget* control : std::initializer_list<QWidget*>{Panel2, Edit4, SpeedButton26}) {
        control->setMouseTracking(true);
        control->installEventFilter(mouse);
    }
    Image2->OnMouseDown = [this](int button, int, int, int) { Image2MouseDown(button); };
    Image2->OnMouseMove = [this](int, int, int x, int y) {
        if (ScaleBarDragActive) {
            ScaleBarDragMove(Image2->mapToGlobal(QPoint(x, y)));
        }
    };
    Image2->OnMouseUp = [this](int, int, int, int) {
        if (ScaleBarDragActive) {
            Panel2EndDrag();
        }
    };
}

void TForm1::SpeedButton12Click() {
    UpdateScale();
}

void TForm1::UpdateScale() {
    SpeedButton26->show();
    Label3->show();
    Navigation.CurrentExtent = Map1->Extent();
    Navigation.MapScale = viewer::ScaleDenominator(Navigation.CurrentExtent, Map1->width());
    ShowFromStart(*Edit4, viewer::ScaleDenominatorText(Navigation.MapScale));
    Edit4->show();
    SpeedButton24Click();
}

// The bar's picture always spans the whole panel, so the panel's width is the bar's length.
void TForm1::ShowScaleBarCaption() {
    const int width = Panel2->width();
    Image2->show();
    Panel2->show();
    QFont font = Panel2->font();
    font.setPointSize(viewer::ScaleBarFontSize(width));
    Panel2->setFont(font);
    Panel2->SetCaption(viewer::ScaleBarCaption(width, Navigation.MapScale));
    if (Panel2->layout()) {
        Panel2->layout()->activate();  // Image2 takes the panel's new width now, not later
    }
    Image2->SetPicture(ScaleBarPicture(Image2->size(), Panel2->Caption(), font));
}

void TForm1::UpdateScaleBar() {
    ShowScaleBarCaption();
}

// The scale computation ends by running this toggle, and the toggle sets its flag before it
// runs the scale computation: a computation started elsewhere therefore passes here twice, the
// inner pass hiding the bar and the outer one showing it with the new caption.
void TForm1::SpeedButton24Click() {
    DisarmMapTip();
    if (Modes.ScaleBarVisible == 1) {
        Modes.ScaleBarVisible = 0;
        Panel2->hide();
        return;
    }
    Modes.ScaleBarVisible = 1;
    UpdateScale();
    ShowScaleBarCaption();
}

void TForm1::SpeedButton22Click() {
    StepScaleBarWidth(viewer::kScaleBarStep);
}

void TForm1::SpeedButton23Click() {
    StepScaleBarWidth(-viewer::kScaleBarStep);
}

void TForm1::StepScaleBarWidth(int delta) {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    const int width = viewer::ScaleBarWidthAfterStep(Panel2->width(), delta);
    // The panel's layout would otherwise hold it at the width of its two buttons.
    Panel2->setMinimumWidth(std::min(Panel2->minimumWidth(), width));
    Panel2->resize(width, Panel2->height());
    UpdateScale();
    ShowScaleBarCaption();
}

void TForm1::Panel2MouseDown(int button) {
    if (button & 1) {
        Modes.ScaleBarDragging = 1;
        ScaleBarDragActive = true;
    }
}

void TForm1::Image2MouseDown(int button) {
    if (button & 1) {
        ScaleBarDragActive = true;
    }
}

// While the drag passes over the live map the map takes it; elsewhere the window does.
void TForm1::ScaleBarDragMove(const QPoint& global) {
    if (Map1->isVisible()) {
        const QPoint inMap = Map1->mapFromGlobal(global);
        if (Map1->rect().contains(inMap)) {
            Map1DragOver(inMap.x(), inMap.y());
            return;
        }
    }
    const QPoint inForm = ClientArea->mapFromGlobal(global);
    if (ClientArea->rect().contains(inForm)) {
        FormDragOver(inForm.x(), inForm.y());
    }
}

bool TForm1::Map1DragOver(int x, int y) {
    const QPoint corner = Map1->mapTo(window(), QPoint(x - 20, y + 20));
    Panel2->move(Panel2->parentWidget()->mapFrom(window(), corner));
    return true;
}

void TForm1::Panel2EndDrag() {
    ScaleBarDragActive = false;
    Panel2->update();
    Modes.ScaleBarDragging = 0;
}

void TForm1::Panel2MouseMove() {
    DisarmMapTip();
}

void TForm1::Edit4MouseMove() {
    DisarmMapTip();
}

void TForm1::SpeedButton26MouseMove() {
    DisarmMapTip();
}

void TForm1::Map2MouseMove() {
    DisarmMapTip();
}

void TForm1::SpeedButton26Click() {
    const mapcontrol::OneDrawing oneDrawing;
    // The still picture of the distance tool would stay over the map drawn at the new scale.
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    // A scale that is no positive number would fold the extent onto itself or turn it inside
    // out, so it leaves the map as it is, and the box shows the map's scale again.
    const std::optional<double> scale = viewer::TypedScale(Edit4->text());
    if (!scale) {
        ShowFromStart(*Edit4, viewer::ScaleDenominatorText(Navigation.MapScale));
        return;
    }
    // Fitting the extent to the window's shape moves the sides again, so the fit is repeated:
    // each pass starts from the extent that the map actually shows after the previous one.
    for (int pass = 0; pass < viewer::kScaleFitPasses; ++pass) {
        Navigation.CurrentExtent =
            viewer::ExtentForScale(Navigation.CurrentExtent, *scale, Map1->width());
        Map1->SetExtent(Navigation.CurrentExtent);
        Navigation.ExtentChanged = 1;
        Map1->Refresh();
        UpdateScale();
    }
    // The source's picture once, for the extent the passes settled on.
    if (RemoteSources().BuiltInSourceChoice() != -1) {
        RemoteSources().RefetchBuiltInSourcePicture();
    }
}

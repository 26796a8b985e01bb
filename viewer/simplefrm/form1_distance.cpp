// The distance tool: a polyline clicked on a still picture of the map, measured in kilometres.

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "mapcontrol/map.h"
#include "viewer/fitted_edit.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/polyconic_distance.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

void TForm1::ConnectDistanceCommands() {
    connect(SpeedButton13, &QAbstractButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(Clculodedistancias1, &QAction::triggered, this, [this] { Clculodedistancias1Click(); });
}

void TForm1::Clculodedistancias1Click() {
    SpeedButton13->SetDown(true);
    SpeedButton13Click();
}

void TForm1::SpeedButton13Click() {
    Image1->OnMouseDown = [this](int button, int shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    SpeedButton19->SetDown(false);
    Timer1->stop();
    Modes.FeatureTipArmed = 0;
    Edit10->clear();
    Image1->setCursor(Qt::CrossCursor);

    // A remote, blended or tracking picture is measured as it is shown; only the live map is
    // frozen into the picture box.
    if (RemoteSource.PictureMode == 0 && RemoteSource.MemoryBlendMode == 0 &&
        RemoteSources().BuiltInSourceChoice() == -1 && RemoteSource.CollectorTimerOn == 0) {
        Image1->SetPicture(Map1->RenderToImage(Image1->size()));
    }
    Map1->hide();
    Modes.DistanceMeasuring = 1;
    DistancePointCount = 0;
    DistanceTotal = 0;
    Image1->show();
    Image1->raise();
    if (RemoteSource.CollectorTimerOn == 1) {
        RemoteSources()
            .PauseCollectorTimer();  // no refresh may redraw the picture under the clicks
    }
}

void TForm1::Image1MouseDown(int, int, int x, int y) {
    // The vertex tables end at kMaxDistanceVertices; later clicks would write past them.
    if (!SpeedButton13->Down() || DistancePointCount >= kMaxDistanceVertices) {
        return;
    }
    Image1->setCursor(Qt::CrossCursor);
    const int n = ++DistancePointCount;
    if (n == 1) {
        DistancePenX = x;
        DistancePenY = y;
        DistanceRunningTotal = 0;
    }

    // A projected map is recognised from its own extent, not from where the mouse last passed.
    const mapcontrol::Rectangle full = Map1->FullExtent();
    const viewer::PlaneVertex vertex = viewer::DistanceVertexKm(
        Map1->ToMapPoint(x, y), viewer::ExtentIsInMetres(full), (full.left + full.right) / 2);
    DistanceX[static_cast<size_t>(n)] = vertex.x;
    DistanceY[static_cast<size_t>(n)] = vertex.y;

    if (n > 1) {
        const viewer::PlaneVertex previous{DistanceX[static_cast<size_t>(n - 1)],
                                           DistanceY[static_cast<size_t>(n - 1)]};
        DistanceRunningTotal += static_cast<double>(viewer::SegmentKm(previous, vertex));
        ShowFromStart(*Edit10, viewer::DistanceText(DistanceRunningTotal));
        DrawDistanceSegmentTo(x, y);
    }
}

void TForm1::DrawDistanceSegmentTo(int x, int y) {
    QImage& canvas = Image1->Canvas();
    if (canvas.isNull()) {
        canvas = QImage(Image1->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        canvas.fill(Qt::white);
    } else if (canvas.format() != QImage::Format_RGB32 &&
               canvas.format() != QImage::Format_ARGB32_Premultiplied) {
        // Indexed and other formats cannot be painted on.
        canvas = canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    {
        QPainter painter(&canvas);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(DistancePenX, DistancePenY, x, y);
    }
    DistancePenX = x;
    DistancePenY = y;
    Image1->update();
}

void TForm1::FinishDistanceMeasure() {
    if (Modes.DistanceMeasuring != 1) {
        return;
    }
    for (int i = 2; i <= DistancePointCount; ++i) {
        const auto at = [this](int k) {
            return viewer::PlaneVertex{DistanceX[static_cast<size_t>(k)],
                                       DistanceY[static_cast<size_t>(k)]};
        };
        DistanceTotal += viewer::SegmentKm(at(i - 1), at(i));
    }
    Modes.DistanceMeasuring = 0;
    DistancePointCount = 0;
    SpeedButton13->SetDown(false);
    // A remote or blended picture stays on show; the live map returns only over the still one.
    if (RemoteSource.PictureMode == 0 && RemoteSource.MemoryBlendMode == 0) {
        Map1->show();
        Map1->raise();
    }
    ShowFromStart(*Edit10, viewer::DistanceText(DistanceTotal));
}

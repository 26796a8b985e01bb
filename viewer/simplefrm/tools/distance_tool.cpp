#include "viewer/simplefrm/tools/distance_tool.h"

#include <QLineEdit>
#include <QPainter>

#include "mapcontrol/map.h"
#include "viewer/fitted_edit.h"
#include "viewer/model/polyconic_distance.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"

namespace maptools {

void DistanceTool::Start() {
    // A remote, blended or tracking picture is measured as it is shown; only the live map is
    // frozen into the picture box.
    const bool freeze = c_.remoteSource.PictureMode == 0 && c_.remoteSource.MemoryBlendMode == 0 &&
                        c_.window.RemoteSources().BuiltInSourceChoice() == -1 &&
                        c_.remoteSource.CollectorTimerOn == 0;
    Begin(Qt::CrossCursor, freeze);
    if (c_.remoteSource.CollectorTimerOn == 1) {
        // No refresh may redraw the picture under the clicks.
        c_.window.RemoteSources().PauseCollectorTimer();
    }
}

void DistanceTool::StartTrackingCycle() {
    // Over the live map every cycle starts from a fresh picture of it; a remote picture keeps
    // the marks of the cycles before.
    Begin(Qt::ArrowCursor, c_.window.RemoteSources().BuiltInSourceChoice() == -1 &&
                               c_.remoteSource.PictureMode == 0);
}

void DistanceTool::Begin(Qt::CursorShape cursor, bool freezeMap) {
    c_.picture.OnMouseDown = [this](int, int, int x, int y) { PressOnPicture(x, y); };
    if (c_.modes.MoveThemeMode == 1) {
        c_.window.EndMoveThemeMode();
    }
    c_.window.DisarmMapTip();
    c_.distanceBox.clear();
    c_.picture.setCursor(cursor);
    if (freezeMap) {
        c_.picture.SetPicture(c_.map.RenderToImage(c_.picture.size()));
    }
    c_.map.hide();
    c_.modes.DistanceMeasuring = 1;
    c_.distance.DistancePointCount = 0;
    c_.distance.DistanceTotal = 0;
    c_.picture.show();
    c_.picture.raise();
}

void DistanceTool::PressOnPicture(int x, int y) {
    DistanceState& d = c_.distance;
    // The vertex tables end at kMaxDistanceVertices; later clicks would write past them.
    if (c_.navigation.CurrentTool != MapToolId::Distance ||
        d.DistancePointCount >= DistanceState::kMaxDistanceVertices) {
        return;
    }
    c_.picture.setCursor(Qt::CrossCursor);
    const int n = ++d.DistancePointCount;
    if (n == 1) {
        d.DistancePenX = x;
        d.DistancePenY = y;
        d.DistanceRunningTotal = 0;
    }

    // A projected map is recognised from its own extent, not from where the mouse last passed.
    const mapcontrol::Point point = c_.map.ToMapPoint(x, y);
    d.DistanceInMetres = viewer::ExtentIsInMetres(c_.map.FullExtent());
    d.DistanceX[static_cast<size_t>(n)] = point.x;
    d.DistanceY[static_cast<size_t>(n)] = point.y;

    if (n > 1) {
        d.DistanceRunningTotal += static_cast<double>(SegmentEndingAt(n));
        ShowFromStart(c_.distanceBox, viewer::DistanceText(d.DistanceRunningTotal));
        DrawSegmentTo(x, y);
    }
}

long double DistanceTool::SegmentEndingAt(int n) const {
    const DistanceState& d = c_.distance;
    const auto at = [&d](int k) {
        return mapcontrol::Point{d.DistanceX[static_cast<size_t>(k)],
                                 d.DistanceY[static_cast<size_t>(k)]};
    };
    return viewer::MeasuredSegmentKm(at(n - 1), at(n), d.DistanceInMetres);
}

void DistanceTool::DrawSegmentTo(int x, int y) {
    QImage& canvas = c_.picture.Canvas();
    if (canvas.isNull()) {
        canvas = QImage(c_.picture.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        canvas.fill(Qt::white);
    } else if (canvas.format() != QImage::Format_RGB32 &&
               canvas.format() != QImage::Format_ARGB32_Premultiplied) {
        // Indexed and other formats cannot be painted on.
        canvas = canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    {
        QPainter painter(&canvas);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(c_.distance.DistancePenX, c_.distance.DistancePenY, x, y);
    }
    c_.distance.DistancePenX = x;
    c_.distance.DistancePenY = y;
    c_.picture.update();
}

void DistanceTool::Finish() {
    if (c_.modes.DistanceMeasuring != 1) {
        return;
    }
    DistanceState& d = c_.distance;
    for (int i = 2; i <= d.DistancePointCount; ++i) {
        d.DistanceTotal += SegmentEndingAt(i);
    }
    c_.modes.DistanceMeasuring = 0;
    d.DistancePointCount = 0;
    c_.window.ReleaseTool(MapToolId::Distance);
    // A remote or blended picture stays on show; the live map returns only over the still one.
    if (c_.remoteSource.PictureMode == 0 && c_.remoteSource.MemoryBlendMode == 0) {
        c_.map.show();
        c_.map.raise();
    }
    ShowFromStart(c_.distanceBox, viewer::DistanceText(d.DistanceTotal));
}

}  // namespace maptools

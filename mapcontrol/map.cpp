#include "mapcontrol/map.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/one_drawing.h"
#include "platform/long_work.h"

namespace mapcontrol {

namespace {

constexpr int kFlashIntervalMs = 120;
// How often a redraw asked for while other long work runs looks whether it may start.
constexpr int kIdleRetryMs = 50;

Rectangle EmptyMapExtent() {
    Rectangle r;
    r.left = 0;
    r.right = 1;
    r.bottom = 0;
    r.top = 1;
    return r;
}

bool IsUsable(const Rectangle& r) {
    return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) &&
           std::isfinite(r.bottom) && r.right != r.left && r.top != r.bottom;
}

}  // namespace

Map::Map(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::ArrowCursor);
    layers_.SetMembershipChanged([this] { OnLayersChanged(); });
    flashTimer_ = new QTimer(this);
    flashTimer_->setInterval(kFlashIntervalMs);
    connect(flashTimer_, &QTimer::timeout, this, &Map::FlashStep);
}

Map::~Map() = default;

Rectangle Map::Extent() const {
    return FitToAspect(extentPut_ ? requested_ : FullExtent(), size());
}

void Map::SetExtent(const Rectangle& requested) {
    if (!IsUsable(requested)) {
        emit ExtentChanged();  // what follows the view learns that it stays
        return;
    }
    requested_ = requested;
    extentPut_ = true;
    emit ExtentChanged();
    Refresh();
}

Rectangle Map::FullExtent() const {
    if (fullExtentPut_) {
        return fullExtent_;
    }
    Rectangle all;
    for (const auto& layer : layers_.All()) {
        all = all.United(layer->Extent());
    }
    return all.IsNull() ? EmptyMapExtent() : all;
}

void Map::SetFullExtent(const Rectangle& extent) {
    fullExtent_ = extent;
    fullExtentPut_ = true;
    if (!extentPut_) {
        emit ExtentChanged();
        Refresh();  // the view follows the full extent until an extent is put
    }
}

void Map::OnLayersChanged() {
    fullExtentPut_ = false;
    if (!extentPut_) {
        emit ExtentChanged();  // the view follows the layers' extent until an extent is put
    }
}

void Map::SetSelection(std::shared_ptr<const Selection> selection) {
    selection_ = std::move(selection);
}

Point Map::ToMapPoint(double x, double y) const {
    return ViewTransform(Extent(), size()).ToMap(x, y);
}

MapSettings Map::CurrentSettings(QSize pixels) const {
    MapSettings settings;
    settings.size = pixels.expandedTo(QSize(1, 1));
    settings.extent = FitToAspect(Extent(), settings.size);
    settings.layers = layers_.All();
    return settings;
}

void Map::Refresh() {
    if (!rendering_ && OneDrawing::Hold(*this)) {
        return;  // drawn once when the user's action is over
    }
    RefreshNow();
}

void Map::DrawIfWaiting() {
    if (OneDrawing::Waiting(*this)) {
        RefreshNow();  // which takes the map off the waiting list
    }
}

void Map::RefreshNow() {
    if (rendering_) {
        refreshPending_ = true;  // merged into one render after the current one
        return;
    }
    if (platform::LongWorkRunning()) {
        // Asked for by a repaint, resize or timer while the window thread waits for other work
        // (another map's drawing, a download): the layers are in use, so draw once it is over.
        RefreshWhenIdle(kIdleRetryMs);
        return;
    }
    if (idleRefresh_ != nullptr) {
        idleRefresh_->stop();  // this drawing is the one that was waiting
    }
    OneDrawing::Forget(*this);
    QPointer<Map> self(this);
    const auto leaveRender = [this] {
        rendering_ = false;
        refreshPending_ = false;
        renderPainter_ = nullptr;
        renderView_ = nullptr;
    };
    rendering_ = true;
    try {
        int followUps = 0;
        do {
            refreshPending_ = false;
            RenderOnce();
            if (!self) {
                return;  // a handler closed the window that owned this map
            }
        } while (!renderAbandoned_ && refreshPending_ && followUps++ < kMaxFollowUpRenders);
    } catch (...) {
        // A handler's error goes on to the caller; the map must still accept the next Refresh.
        if (self) {
            leaveRender();
        }
        throw;
    }
    leaveRender();
    update();
    if (renderAbandoned_) {
        return;  // the user stopped the drawing: the previous picture stays, nothing follows
    }
    if (!errors_.empty()) {
        emit DrawFailed();
        if (!self) {
            return;
        }
    }
    emit RenderFinished();
}

void Map::RenderOnce() {
    renderAbandoned_ = false;
    MapSettings settings = CurrentSettings(size());
    settings.selection = selection_;
    const std::vector<std::shared_ptr<Layer>> layers = settings.layers;
    RenderJob job(std::move(settings));
    QPointer<Map> self(this);
    const auto afterLayer = [this, self](int index, QPainter& painter, const ViewTransform& view) {
        if (!self) {
            return;
        }
        renderPainter_ = &painter;
        renderView_ = &view;
        emit AfterLayerDraw(index);
        if (self) {
            renderPainter_ = nullptr;
            renderView_ = nullptr;
        }
    };
    // Each layer is drawn outside the window thread, which meanwhile repaints and ticks timers;
    // the handlers after each layer run on the window thread, between layers, as before.
    const auto runner = [&layers](int index, const std::function<void()>& draw) {
        const int count = static_cast<int>(layers.size());
        const QString name = FileNameOf(layers[static_cast<size_t>(index)]->File());
        const auto end = platform::RunLongWork(
            QStringLiteral("Desenhando o mapa"), [&](platform::LongWorkControl& control) {
                control.SetText(count > 1 ? QStringLiteral("%1 (tema %2 de %3)")
                                                .arg(name)
                                                .arg(count - index)
                                                .arg(count)
                                          : name);
                if (count > 1) {
                    control.SetProgress(count - 1 - index, count);
                }
                draw();
            });
        return end == platform::LongWorkEnd::Done;
    };
    QImage picture = job.Run(afterLayer, runner);
    if (!self) {
        return;
    }
    if (job.Abandoned()) {
        // The picture and the extent stay those of the last drawing that was finished, so that
        // what the user sees and where a click lands still agree.
        renderAbandoned_ = true;
        requested_ = shownRequested_;
        extentPut_ = shownExtentPut_;
        return;
    }
    image_ = std::move(picture);
    errors_ = job.Errors();
    shownRequested_ = requested_;
    shownExtentPut_ = extentPut_;
}

bool Map::RefreshWaiting() const {
    return idleRefresh_ != nullptr && idleRefresh_->isActive();
}

bool Map::PictureReady() const {
    return !rendering_ && !RefreshWaiting() && !OneDrawing::Waiting(*this) && !image_.isNull() &&
           image_.size() == size();
}

void Map::RefreshWhenIdle(int firstTryMs) {
    if (idleRefresh_ == nullptr) {
        idleRefresh_ = new QTimer(this);
        connect(idleRefresh_, &QTimer::timeout, this, [this] {
            if (platform::LongWorkRunning()) {
                idleRefresh_->setInterval(kIdleRetryMs);
                return;
            }
            idleRefresh_->stop();
            Refresh();
        });
    }
    if (!idleRefresh_->isActive()) {
        idleRefresh_->start(firstTryMs);
    }
}

void Map::DrawShape(const Shape& shape, const Symbol& symbol) {
    if (renderPainter_ == nullptr) {
        DrawIfWaiting();  // on the picture of the extent as it stands, not on the one before
    }
    if (renderPainter_ != nullptr && renderView_ != nullptr) {
        renderPainter_->save();
        FeaturePainter(*renderPainter_, *renderView_).DrawShape(shape, symbol);
        renderPainter_->restore();
        return;
    }
    if (image_.isNull()) {
        return;
    }
    QPainter painter(&image_);
    FeaturePainter(painter, ViewTransform(FitToAspect(Extent(), image_.size()), image_.size()))
        .DrawShape(shape, symbol);
    update();
}

void Map::DrawShape(const Rectangle& rectangle, const Symbol& symbol) {
    DrawShape(Shape::FromRectangle(rectangle), symbol);
}

void Map::FlashShape(const Shape& shape, int times) {
    if (times <= 0 || shape.IsNull()) {
        return;
    }
    flashShape_ = shape;
    flashStepsLeft_ = 2 * times;
    flashTimer_->start();
    update();
}

void Map::FlashStep() {
    if (--flashStepsLeft_ <= 0) {
        flashStepsLeft_ = 0;
        flashTimer_->stop();
    }
    update();
}

void Map::PaintTo(QPainter& painter) const {
    painter.drawImage(0, 0, image_);
}

void Map::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    QPoint offset;
    if (tracking_ == Tracking::Pan) {
        offset = trackNow_ - trackStart_;
    }
    if (!offset.isNull() || image_.size() != size()) {
        painter.fillRect(rect(), Qt::white);
    }
    painter.drawImage(offset, image_);
    if (flashStepsLeft_ > 0 && flashStepsLeft_ % 2 == 0) {
        // Inverting what lies under the shape shows it on any background colour.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        Symbol highlight(Symbol::Fill, Bgr(255, 255, 255));
        highlight.SetOutlineColor(Bgr(255, 255, 255));
        highlight.SetSize(3);
        Symbol marker(Symbol::Marker, Bgr(255, 255, 255));
        marker.SetSize(12);
        const bool isPoint =
            flashShape_.Kind() == ShapeKind::Point || flashShape_.Kind() == ShapeKind::MultiPoint;
        FeaturePainter(painter, ViewTransform(Extent(), size()))
            .DrawShape(flashShape_, isPoint ? marker : highlight);
    }
}

void Map::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() != event->oldSize()) {
        emit ExtentChanged();
    }
    if (isVisible()) {
        // The kept extent is refitted to the new shape. The drawing waits in an event loop of
        // its own, which must not run inside the toolkit's showing and laying out of windows:
        // it follows as soon as the window thread is back in its loop.
        RefreshWhenIdle(0);
    }
}

void Map::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (image_.size() != size()) {
        RefreshWhenIdle(0);  // as after a resize
    }
}

void Map::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    switch (pointer) {
        case IdentifyPointer:
            setCursor(Qt::WhatsThisCursor);
            break;
        case ZoomPointer:
            setCursor(Qt::CrossCursor);
            break;
        case PanPointer:
            setCursor(Qt::OpenHandCursor);
            break;
        default:
            setCursor(Qt::ArrowCursor);
            break;
    }
}

}  // namespace mapcontrol

/*
 * Paints its own copy of map settings onto a painter, bottom layer first, recording layers that
 * throw instead of stopping. Run and Draw both fill the background and go through DrawLayers,
 * which resets the errors and the abandoned flag at each run, wraps every layer in save and
 * restore, and hands visible layers to the runner when there is one. DrawSelection and DrawLayer
 * are the per-step helpers it calls.
 */
#include "mapcontrol/render_job.h"

#include <algorithm>
#include <exception>

#include "mapcontrol/error.h"
#include "mapcontrol/feature_painter.h"

namespace mapcontrol {

RenderJob::RenderJob(MapSettings settings) : settings_(std::move(settings)) {}

QImage RenderJob::Run(const AfterLayer& afterLayer, const LayerRunner& runner) {
    // An empty size still yields a 1 by 1 picture.
    const QSize size = settings_.size.expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(settings_.background);
    QPainter painter(&image);
    DrawLayers(painter, afterLayer, runner);
    // Ended before the image is returned, so every stroke is in it.
    painter.end();
    return image;
}

void RenderJob::Draw(QPainter& painter, const AfterLayer& afterLayer) {
    const QSize size = settings_.size.expandedTo(QSize(1, 1));
    painter.fillRect(QRect(QPoint(0, 0), size), settings_.background);
    DrawLayers(painter, afterLayer, {});
}

void RenderJob::DrawLayers(QPainter& painter, const AfterLayer& afterLayer,
                           const LayerRunner& runner) {
    errors_.clear();
    abandoned_ = false;
    const QSize size = settings_.size.expandedTo(QSize(1, 1));
    const ViewTransform view(settings_.extent, size);
    for (int index = static_cast<int>(settings_.layers.size()) - 1; index >= 0; --index) {
        const auto& layer = settings_.layers[static_cast<size_t>(index)];
        if (layer && layer->Visible()) {
            painter.save();
            const auto draw = [&] { DrawLayer(index, layer, painter, view); };
            // With a runner, drawing is the runner's job; a false return skips the selection and
            // every later layer and after-layer call.
            if (runner && !runner(index, draw)) {
                painter.restore();
                abandoned_ = true;
                return;
            }
            if (!runner) {
                draw();
            }
            painter.restore();
        }
        // The selection goes above layer 0 but under the after-layer call for index 0.
        if (index == 0) {
            DrawSelection(painter, view);
        }
        if (afterLayer) {
            painter.save();
            afterLayer(index, painter, view);
            painter.restore();
        }
    }
}

void RenderJob::DrawSelection(QPainter& painter, const ViewTransform& view) const {
    const Selection* selection = settings_.selection.get();
    if (selection == nullptr) {
        return;
    }
    const std::shared_ptr<const Layer> layer = selection->layer.lock();
    // Compared by identity with this render's own copy of the layers, so a selection whose layer
    // was removed or replaced draws nothing.
    const bool onTheMap =
        layer && std::any_of(settings_.layers.begin(), settings_.layers.end(),
                             [&layer](const std::shared_ptr<Layer>& l) { return l == layer; });
    if (!onTheMap) {
        return;
    }
    painter.save();
    FeaturePainter features(painter, view);
    for (const Shape& shape : selection->shapes) {
        features.DrawShape(shape, selection->symbol);
    }
    painter.restore();
}

void RenderJob::DrawLayer(int index, const std::shared_ptr<Layer>& layer, QPainter& painter,
                          const ViewTransform& view) {
    // A layer that could not be opened was refused when it was added; one closed since then
    // (its file put again) has nothing to draw until it is read again.
    if (!layer->IsOpen()) {
        return;
    }
    try {
        layer->Draw(painter, view);
    } catch (const MapControlError& e) {
        // A MapControlError keeps its own message; other standard exceptions get the layer's file
        // name in front.
        errors_.push_back({index, e.Message(), layer});
    } catch (const std::exception& e) {
        // One broken layer must not cost the user the rest of the map.
        errors_.push_back(
            {index, layer->File() + QStringLiteral(": ") + QString::fromUtf8(e.what()), layer});
    }
}

}  // namespace mapcontrol

#include "mapcontrol/render_job.h"

#include <exception>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/image_layer.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

RenderJob::RenderJob(MapSettings settings) : settings_(std::move(settings)) {}

QImage RenderJob::Run(const AfterLayer& afterLayer) {
    errors_.clear();
    const QSize size = settings_.size.expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(settings_.background);
    const ViewTransform view(settings_.extent, size);
    QPainter painter(&image);
    for (int index = static_cast<int>(settings_.layers.size()) - 1; index >= 0; --index) {
        const auto& layer = settings_.layers[static_cast<size_t>(index)];
        if (layer && layer->Visible()) {
            painter.save();
            try {
                DrawLayer(index, *layer, painter, view);
            } catch (const std::exception& e) {
                // One broken layer must not cost the user the rest of the map.
                errors_.push_back({index, QString::fromStdString(e.what())});
            }
            painter.restore();
        }
        if (afterLayer) {
            painter.save();
            afterLayer(index, painter, view);
            painter.restore();
        }
    }
    painter.end();
    return image;
}

void RenderJob::DrawLayer(int index, const Layer& layer, QPainter& painter,
                          const ViewTransform& view) {
    if (const auto* shapes = dynamic_cast<const MapLayer*>(&layer)) {
        if (shapes->IsOpen()) {
            FeaturePainter(painter, view).DrawLayer(*shapes);
        }
        return;
    }
    if (const auto* picture = dynamic_cast<const ImageLayer*>(&layer)) {
        if (!picture->IsOpen()) {
            return;
        }
        const QImage part = picture->ReadForView(view.Extent(), view.Size());
        if (part.isNull()) {
            errors_.push_back({index, picture->LastError()});
            return;
        }
        painter.drawImage(QPoint(0, 0), part);
    }
}

}  // namespace mapcontrol

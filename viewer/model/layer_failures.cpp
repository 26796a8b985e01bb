/*
 * Keeps the viewer from repeating a layer failure. LayerFailureLog remembers each reported layer
 * by weak pointer, and NewFailures lets through only failures of layers not seen before. The
 * messages show the layer's file in Windows form, as WithLayerReason does for a layer's own last
 * error.
 */
#include "viewer/model/layer_failures.h"

#include <algorithm>

#include "mapcontrol/layer.h"
#include "platform/paths.h"

namespace viewer {

namespace {

QString InWindowsForm(QString message, const mapcontrol::Layer& layer) {
    // The user knows the file by its Windows form.
    return message.replace(layer.File(), platform::ToWindowsPath(layer.File()));
}

}  // namespace

QString WithLayerReason(const QString& message, const mapcontrol::Layer& layer) {
    if (layer.LastError().isEmpty()) {
        return message;
    }
    return message + QLatin1Char('\n') + InWindowsForm(layer.LastError(), layer);
}

bool LayerFailureLog::Reported(const std::shared_ptr<const mapcontrol::Layer>& layer) const {
    return std::any_of(reported_.begin(), reported_.end(), [&](const auto& known) {
        // Two pointers name the same layer when neither is owner-ordered before the other; this
        // compares control blocks without locking the weak pointers.
        return !known.owner_before(layer) && !layer.owner_before(known);
    });
}

QStringList LayerFailureLog::NewFailures(const std::vector<mapcontrol::LayerError>& errors) {
    // Expired entries are dropped first, so the list holds only live layers and a reloaded theme's
    // new layer is reported afresh.
    std::erase_if(reported_, [](const auto& known) { return known.expired(); });
    QStringList messages;
    for (const mapcontrol::LayerError& error : errors) {
        const std::shared_ptr<const mapcontrol::Layer> layer = error.layer.lock();
        if (!layer || Reported(layer)) {
            continue;
        }
        // The layer is remembered before the next error is checked, so two failures of one layer
        // in one render give one message.
        reported_.push_back(layer);
        messages << InWindowsForm(error.message, *layer);
    }
    return messages;
}

}  // namespace viewer

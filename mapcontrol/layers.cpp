/*
 * Keeps one map's layers in a vector of shared pointers, where index 0 is the top layer. Add opens
 * a layer when needed and puts it in front. Additions, removals and clearing fire the membership
 * callback, while a move fires the order callback. A call that changes nothing fires neither.
 */
#include "mapcontrol/layers.h"

namespace mapcontrol {

std::shared_ptr<Layer> Layers::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(index)];
}

std::shared_ptr<Layer> Layers::Item(const QString& name) const {
    for (const auto& layer : items_) {
        // With duplicate names, the topmost layer is the one found.
        if (layer->Name() == name) {
            return layer;
        }
    }
    return nullptr;
}

bool Layers::Add(std::shared_ptr<Layer> layer) {
    if (!layer) {
        return false;
    }
    try {
        if (!layer->IsOpen() && !layer->Open()) {
            return false;
        }
    } catch (...) {
        // A reader that throws on a damaged file must not take the viewer down with it: a layer
        // that cannot be read is simply refused.
        return false;
    }
    // Inserting at the front puts the new layer on top: adding C to [A, B] gives [C, A, B].
    items_.insert(items_.begin(), std::move(layer));
    Notify(membershipChanged_);
    return true;
}

void Layers::Remove(int index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    items_.erase(items_.begin() + index);
    Notify(membershipChanged_);
}

void Layers::MoveTo(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) {
        return;
    }
    auto layer = items_[static_cast<size_t>(from)];
    items_.erase(items_.begin() + from);
    // `to` is an index in the list after the erase, so moving from 0 to 2 in [A, B, C] gives [B,
    // C, A].
    items_.insert(items_.begin() + to, std::move(layer));
    Notify(orderChanged_);
}

void Layers::Clear() {
    // Clearing an empty list fires no callback.
    if (items_.empty()) {
        return;
    }
    items_.clear();
    Notify(membershipChanged_);
}

}  // namespace mapcontrol

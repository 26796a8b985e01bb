/*
 * Stores texts in insertion order, with a hash from each text to its position.
 */
#include "mapcontrol/strings.h"

namespace mapcontrol {

QString Strings::Item(int i) const {
    if (i < 0 || i >= Count())
        return {};
    return items_[static_cast<size_t>(i)];
}

bool Strings::Add(const QString& text) {
    if (index_.contains(text))
        return false;
    // Count() before the push is the new text's position.
    index_.insert(text, Count());
    items_.push_back(text);
    return true;
}

void Strings::Clear() {
    items_.clear();
    index_.clear();
}

}  // namespace mapcontrol

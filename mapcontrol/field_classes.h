#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

namespace mapcontrol {

class MapLayer;
struct LayerData;

// One class per distinct value text of a field (AttributeTable::ValueAsString: NULL is the empty
// text), numbered in the order the features first show them, with the class of every feature:
// what a value-map renderer of one class per value needs, gathered in one pass over the features.
// A class is kept as its first feature, whose value is its text, so a field unique to each
// feature (an ID) costs two numbers per feature and no text at all.
struct FieldClasses {
    std::shared_ptr<const LayerData> data;  // the features classified
    int field = -1;
    std::vector<int> firstFeature;    // per class
    std::vector<int> classOfFeature;  // per feature of `data`

    int Count() const { return static_cast<int>(firstFeature.size()); }
    // The value text of class i (0 <= i < Count()).
    QString Value(int i) const;
    QString FieldName() const;
};

// The classes of the layer's field with index `field`. `goOn` is asked now and then; when it
// answers false the gathering stops and nothing comes back. Nothing either for a layer without
// data or a field out of range.
std::optional<FieldClasses> GatherFieldClasses(const MapLayer& layer, int field,
                                               const std::function<bool()>& goOn = {});

}  // namespace mapcontrol

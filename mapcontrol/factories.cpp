/*
 * Builds each object the viewer can create by name: every factory takes no arguments and returns a
 * new default-constructed object on the heap, owned through a shared pointer that the caller and
 * later holders share.
 */
#include "mapcontrol/factories.h"

namespace mapcontrol {

std::shared_ptr<MapLayer> CreateMapLayer() {
    return std::make_shared<MapLayer>();
}
std::shared_ptr<ImageLayer> CreateImageLayer() {
    return std::make_shared<ImageLayer>();
}
std::shared_ptr<ValueMapRenderer> CreateValueMapRenderer() {
    return std::make_shared<ValueMapRenderer>();
}
std::shared_ptr<ClassBreaksRenderer> CreateClassBreaksRenderer() {
    return std::make_shared<ClassBreaksRenderer>();
}
std::shared_ptr<Strings> CreateStrings() {
    return std::make_shared<Strings>();
}
std::shared_ptr<LabelPlacer> CreateLabelPlacer() {
    return std::make_shared<LabelPlacer>();
}
std::shared_ptr<Symbol> CreateSymbol() {
    return std::make_shared<Symbol>();
}

}  // namespace mapcontrol

#pragma once

// A value-map renderer built by a test: the given values as classes, each symbol styled by the
// caller, so that a test knows every class colour and style it later reads back.
#include <functional>
#include <memory>

#include <QStringList>

#include "mapcontrol/factories.h"
#include "mapcontrol/value_map_renderer.h"

namespace viewer_tests {

inline std::shared_ptr<mapcontrol::ValueMapRenderer> MakeValueRenderer(
    const QString& field, const QStringList& values, int symbolType,
    const std::function<void(int, mapcontrol::Symbol&)>& styleClass) {
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField(field);
    renderer->SetSymbolType(symbolType);
    renderer->SetValueCount(static_cast<int>(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        renderer->SetValue(i, values[i]);
        styleClass(i, *renderer->Symbol(i));
    }
    return renderer;
}

}  // namespace viewer_tests

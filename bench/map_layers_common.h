#pragma once

// Layers of the benchmark data, opened once per program and shared by its benchmarks.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "map_synthetic_data.h"
#include "mapcontrol/factories.h"

namespace benchdata {

inline std::shared_ptr<mapcontrol::MapLayer> OpenLayer(const QString& path) {
    if (path.isEmpty()) {
        return nullptr;
    }
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    return layer->Open() ? layer : nullptr;
}

// The layer kept open for the rest of the run; null when its data cannot be had.
inline std::shared_ptr<mapcontrol::MapLayer> Cached(const QString& path) {
    static std::map<QString, std::shared_ptr<mapcontrol::MapLayer>> cache;
    auto found = cache.find(path);
    if (found == cache.end()) {
        found = cache.emplace(path, OpenLayer(path)).first;
    }
    return found->second;
}

// Ten classes of CLASS in the shared colours, black outlines.
inline std::shared_ptr<mapcontrol::ValueMapRenderer> ClassRenderer(int symbolType) {
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField("CLASS");
    renderer->SetSymbolType(symbolType);
    renderer->SetValueCount(kClasses);
    for (int i = 0; i < kClasses; ++i) {
        renderer->SetValue(i, QString::number(i));
        auto symbol = renderer->Symbol(i);
        symbol->SetColor(ClassColor(i));
        symbol->SetOutline(true);
        symbol->SetOutlineColor(0);
        symbol->SetSize(symbolType == mapcontrol::Symbol::Marker ? 3 : 1);
    }
    return renderer;
}

}  // namespace benchdata

#define SKIP_WITHOUT(layer, state)                             \
    if (!(layer)) {                                            \
        (state).SkipWithError("benchmark data not available"); \
        return;                                                \
    }

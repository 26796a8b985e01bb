/*
 * Turns a text size into a label height and puts label renderers on map layers or takes them off.
 * The height is the extent width divided by a divisor from a size table, so labels keep the same
 * share of the view at any zoom. PlaceLabels uses the layer's effective renderer as the labels'
 * background, and RemoveLabels sets each label layer back to its effective renderer.
 */
#include "viewer/dialogs/labels.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "mapcontrol/factories.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map_layer.h"
#include "viewer/simplefrm/palette_file.h"

namespace labels {
namespace {

// Text size and the divisor of the extent's width that gives its height.
constexpr std::array<std::pair<int, int>, 10> kDivisors = {{{1, 650},
                                                            {2, 600},
                                                            {4, 550},
                                                            {6, 500},
                                                            {8, 450},
                                                            {10, 400},
                                                            {12, 300},
                                                            {14, 200},
                                                            {15, 150},
                                                            {16, 50}}};

}  // namespace

// Picks the nearest size; only a strictly smaller distance replaces the best, so a tie keeps the
// earlier row, e.g. 3 ties 2 and 4 and gets 600, and 20 gets 50.
int TextSizeDivisor(int size) {
    auto best = kDivisors.front();
    for (const auto& row : kDivisors) {
        if (std::abs(row.first - size) < std::abs(best.first - size)) {
            best = row;
        }
    }
    return best.second;
}

int TextSizeOf(const QString& text) {
    return palette::LeadingInteger(text);
}

double LabelHeight(double extentWidth, int size) {
    return extentWidth / TextSizeDivisor(size);
}

std::shared_ptr<mapcontrol::LabelPlacer> PlaceLabels(mapcontrol::MapLayer& layer,
                                                     const QString& field, double height) {
    // Labels placed again (after a zoom) replace the earlier ones rather than stacking on them.
    const auto background = mapcontrol::EffectiveRenderer(layer.Renderer());
    auto placer = mapcontrol::CreateLabelPlacer();
    placer->SetMaskLabels(false);
    placer->SetField(field);
    placer->SetAllowOverlap(false);
    placer->SetMaskLabels(false);
    placer->SetPlaceOn(true);
    placer->DefaultSymbol()->SetHeight(height);
    placer->DefaultSymbol()->SetColor(mapcontrol::Bgr(0, 0, 0));
    placer->SetBackgroundRenderer(background);
    placer->SetDrawBackground(true);
    placer->SetAllowOverlap(false);
    // The placer replaces the layer's renderer and draws the earlier one as background, so the
    // returned placer is what the layer now uses.
    layer.SetRenderer(placer);
    return placer;
}

void RemoveLabels(const mapcontrol::Layers& layers) {
    for (int i = 0; i < layers.Count(); ++i) {
        const auto layer = std::dynamic_pointer_cast<mapcontrol::MapLayer>(layers.Item(i));
        // Only MapLayer entries whose renderer is a label placer change; every other layer is left
        // as it is.
        if (layer && layer->Renderer() && layer->Renderer()->AsLabelPlacer()) {
            layer->SetRenderer(mapcontrol::EffectiveRenderer(layer->Renderer()));
        }
    }
}

}  // namespace labels

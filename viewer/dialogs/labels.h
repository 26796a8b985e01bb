#pragma once

// The label placer that the label window gives a theme, and the height of its text.

#include <QString>
#include <QStringList>
#include <memory>

namespace mapcontrol {
class LabelPlacer;
class Layers;
class MapLayer;
}  // namespace mapcontrol

namespace labels {

inline const QString kSelectThemeMessage =
    QStringLiteral("Selecione um tema para ser tratado pela função texto");
inline const QString kNotShapefileMessage =
    QStringLiteral("O tema selecionado não é um arquivo vetorial shapefile");
inline const QStringList kTextSizes = {"1", "2", "4", "6", "8", "10", "12", "14", "16"};
inline const QString kDefaultTextSize = QStringLiteral("8");

// The divisor of the extent's width for a text size. A size the table does not list takes the
// divisor of the nearest listed size (the smaller of two equally near).
int TextSizeDivisor(int size);
// The size box's integer (leading digits after any blanks).
int TextSizeOf(const QString& text);
// Label height in map units for the extent's width.
double LabelHeight(double extentWidth, int size);

// Replaces the layer's renderer by a label placer on `field` (taken as given) with black text of
// `height`, drawn over the renderer it had (over that one's own background when it was a label
// placer already).
std::shared_ptr<mapcontrol::LabelPlacer> PlaceLabels(mapcontrol::MapLayer& layer,
                                                     const QString& field, double height);

// Takes the labels off every labelled theme: each gets back the renderer its labels were drawn
// over, so its colours and classes stay as they were before the labels.
void RemoveLabels(const mapcontrol::Layers& layers);

}  // namespace labels

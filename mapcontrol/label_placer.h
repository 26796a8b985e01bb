#pragma once

#include <memory>

#include <QString>

#include "mapcontrol/geometry.h"
#include "mapcontrol/renderers.h"

namespace mapcontrol {

// Labels a shapefile layer with one field's text, drawn over the features that its background
// renderer draws. The four option flags, in their order:
//   1 DrawBackground  - draw the features with the background renderer under the labels;
//   2 AllowOverlap    - when false, a label that would overlap one already placed is skipped;
//   3 MaskLabels      - draw a halo in the mask colour (white) around each text;
//   4 PlaceOn         - centre each label on its anchor; when false it sits just above it.
// Anchors (LabelAnchor): the point itself, the middle (half the length) of a line, a point on
// the surface of a polygon.
class LabelPlacer final : public FeatureRenderer {
  public:
    LabelPlacer();

    const QString& Field() const { return field_; }
    void SetField(const QString& field) { field_ = field; }
    bool DrawBackground() const { return drawBackground_; }
    void SetDrawBackground(bool on) { drawBackground_ = on; }
    bool AllowOverlap() const { return allowOverlap_; }
    void SetAllowOverlap(bool on) { allowOverlap_ = on; }
    bool MaskLabels() const { return maskLabels_; }
    void SetMaskLabels(bool on) { maskLabels_ = on; }
    bool PlaceOn() const { return placeOn_; }
    void SetPlaceOn(bool on) { placeOn_ = on; }

    // The live text symbol: colour and height in map units.
    std::shared_ptr<TextSymbol> DefaultSymbol() const { return defaultSymbol_; }
    std::shared_ptr<FeatureRenderer> BackgroundRenderer() const { return background_; }
    void SetBackgroundRenderer(std::shared_ptr<FeatureRenderer> renderer);

    // The label text of a feature (the field's ValueAsString; empty when the field is unknown).
    QString LabelText(const MapLayer& layer, int feature) const;
    // Where the feature's label goes; false for a feature without geometry.
    static bool LabelAnchor(const MapLayer& layer, int feature, Point& anchor);

    // The background renderer's symbol while DrawBackground is on, else null.
    std::shared_ptr<Symbol> SymbolFor(const MapLayer& layer, int feature) const override;
    QStringList FieldsUsed() const override;
    const LabelPlacer* AsLabelPlacer() const override { return this; }

  private:
    QString field_;
    bool drawBackground_ = false;
    bool allowOverlap_ = true;
    bool maskLabels_ = false;
    bool placeOn_ = true;
    std::shared_ptr<TextSymbol> defaultSymbol_;
    std::shared_ptr<FeatureRenderer> background_;
};

}  // namespace mapcontrol

#pragma once

#include <ogr_geometry.h>

#include "mapcontrol/feature_geometry.h"

namespace mapreaders {

// Appends features, one after the other, to a layer's flat geometry arrays: from an OGR geometry,
// or part by part from coordinates read straight from the file.
class GeometryAppender {
  public:
    // A layer of single points keeps no bounds: each point is its own.
    GeometryAppender(mapcontrol::FeatureGeometry& g, bool singlePoints)
        : g_(g), keepBounds_(!singlePoints) {}

    bool KeepsBounds() const { return keepBounds_; }

    void Append(const OGRGeometry* geometry);

    // A feature given part by part: BeginFeature, AddPart for each part, EndFeature. A part
    // without vertices is left out, as is a feature without any.
    void BeginFeature();
    void AddPart(const double* x, const double* y, int n, bool hole);
    void EndFeature();

  private:
    void KeepBoundsFromNowOn();
    void StartPart(bool hole);
    void Rollback();
    void AddVertex(double x, double y);
    void Extend(double x, double y);
    void AddCurve(const OGRSimpleCurve* curve, bool hole);
    void AddPoints(const OGRGeometry* geometry);
    void AddParts(const OGRGeometry* geometry);

    mapcontrol::FeatureGeometry& g_;
    bool keepBounds_;
    mapcontrol::Rectangle box_;
    size_t pointsBefore_ = 0;
};

}  // namespace mapreaders

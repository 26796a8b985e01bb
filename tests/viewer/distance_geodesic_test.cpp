// The distance tool's lengths against the geodesic on the ellipsoid, segment by segment.

#include <gtest/gtest.h>

#include "geodesic_reference.h"
#include "viewer/model/polyconic_distance.h"

namespace viewer_tests {
namespace {

class DistanceAgainstGeodesic : public testing::TestWithParam<ReferenceLine> {};

TEST_P(DistanceAgainstGeodesic, WithinATenthOfAPercent) {
    const std::vector<mapcontrol::Point>& v = GetParam().vertices;
    long double km = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        km += viewer::MeasuredSegmentKm(v[i - 1], v[i], false);
    }
    const double reference = GeodesicKm(v);
    EXPECT_NEAR(static_cast<double>(km), reference, reference * 0.001);
}

INSTANTIATE_TEST_SUITE_P(Lines, DistanceAgainstGeodesic, testing::ValuesIn(ReferenceLines()),
                         [](const auto& info) { return info.param.name; });

// Where the segment lies on the map does not matter, only its own two ends: the same line
// measures the same however far east or west it is.
TEST(MeasuredSegment, SameLengthAtAnyLongitude) {
    const long double atOlinda = viewer::MeasuredSegmentKm({-34.87, -8.04}, {-34.2, -7.5}, false);
    for (const double shift : {-145.13, -10.0, 34.87, 150.0}) {
        EXPECT_NEAR(static_cast<double>(viewer::MeasuredSegmentKm({-34.87 + shift, -8.04},
                                                                  {-34.2 + shift, -7.5}, false)),
                    static_cast<double>(atOlinda), 1e-6)
            << shift;
    }
}

}  // namespace
}  // namespace viewer_tests

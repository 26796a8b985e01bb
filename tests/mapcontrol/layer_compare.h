/*
 * Helpers that check two LayerData objects, read from the same file by two readers, agree exactly.
 * ExpectSameFeatures walks the geometry feature, part and point in parallel, then compares shape
 * type, fids, and finally calls ExpectSameExtentAndTable for the extent and every column and
 * value. All comparisons of numbers use exact equality, so the two readers must produce identical
 * doubles. An ASSERT failure inside a helper returns only from that helper, so the test itself
 * carries on.
 */
#pragma once

// Comparisons of two layers read from the same file by different readers.

#include <gtest/gtest.h>

#include "mapcontrol/layer_data.h"

namespace modeltest {

inline void ExpectSameRectangle(const mapcontrol::Rectangle& a, const mapcontrol::Rectangle& b) {
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
}

// Compares every storage array of the column, not just the values it shows, so both readers must
// also choose the same storage for each column.
inline void ExpectSameColumn(const mapcontrol::AttributeColumn& a,
                             const mapcontrol::AttributeColumn& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.precision, b.precision);
    EXPECT_EQ(a.integers, b.integers);
    EXPECT_EQ(a.integers32, b.integers32);
    EXPECT_EQ(a.reals, b.reals);
    EXPECT_EQ(a.codes, b.codes);
    EXPECT_EQ(a.dictionary, b.dictionary);
    EXPECT_EQ(a.isNull, b.isNull);
}

// The extent, the columns and every value's text.
inline void ExpectSameExtentAndTable(const mapcontrol::LayerData& a,
                                     const mapcontrol::LayerData& b) {
    ExpectSameRectangle(a.extent, b.extent);
    // Asserted, not expected: the loop below indexes b's columns by a's count.
    ASSERT_EQ(a.table.FieldCount(), b.table.FieldCount());
    EXPECT_EQ(a.table.RowCount(), b.table.RowCount());
    for (int i = 0; i < a.table.FieldCount(); ++i) {
        // Puts the column name into every failure message from the checks below.
        SCOPED_TRACE(a.table.Column(i).name.toStdString());
        ExpectSameColumn(a.table.Column(i), b.table.Column(i));
        // An ASSERT here ends the whole helper at the first differing value, so later rows and
        // columns go unchecked.
        for (int row = 0; row < a.table.RowCount(); ++row)
            ASSERT_EQ(a.table.ValueAsString(row, i), b.table.ValueAsString(row, i))
                << "row " << row;
    }
}

// Feature by feature through the accessors, which hold whatever the layout of the arrays.
inline void ExpectSameFeatures(const mapcontrol::LayerData& ogr,
                               const mapcontrol::LayerData& ours) {
    const mapcontrol::FeatureGeometry& a = ogr.geometry;
    const mapcontrol::FeatureGeometry& b = ours.geometry;
    EXPECT_EQ(a.kind, b.kind);
    // Asserted so the per-feature indexing below never runs past b's features.
    ASSERT_EQ(a.FeatureCount(), b.FeatureCount());
    for (size_t f = 0; f < a.FeatureCount(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(a.hasGeometry[f], b.hasGeometry[f]);
        // A feature without geometry has no parts to compare.
        if (!a.hasGeometry[f])
            continue;
        // Parts are walked with separate indices p and q, each starting at its own FirstPart,
        // because the arrays may be laid out differently; only the part counts must match.
        ASSERT_EQ(a.EndPart(f) - a.FirstPart(f), b.EndPart(f) - b.FirstPart(f));
        for (uint32_t p = a.FirstPart(f), q = b.FirstPart(f); p < a.EndPart(f); ++p, ++q) {
            ASSERT_EQ(a.IsHole(p), b.IsHole(q));
            ASSERT_EQ(a.EndPoint(p) - a.FirstPoint(p), b.EndPoint(q) - b.FirstPoint(q));
            // Points follow the same scheme: own start index on each side, equal counts asserted
            // first.
            for (uint32_t i = a.FirstPoint(p), k = b.FirstPoint(q); i < a.EndPoint(p); ++i, ++k) {
                ASSERT_EQ(a.X(i), b.X(k));
                ASSERT_EQ(a.Y(i), b.Y(k));
            }
        }
        ExpectSameRectangle(a.Bounds(f), b.Bounds(f));
    }
    EXPECT_EQ(ogr.shapeType, ours.shapeType);
    EXPECT_EQ(ogr.fids, ours.fids);
    ExpectSameExtentAndTable(ogr, ours);
}

}  // namespace modeltest

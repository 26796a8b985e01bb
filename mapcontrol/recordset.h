#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "mapcontrol/fields.h"

namespace mapcontrol {

struct Statistics {
    double Max = 0;
    double Min = 0;
    double Mean = 0;
    double StdDev = 0;  // population standard deviation
    int Count = 0;      // values used (NULLs are skipped)
};

// Records of a shapefile layer (all of them or a search result), in FID order, with a cursor.
// A value: copies have their own cursor; all read the same layer data.
class Recordset {
  public:
    Recordset() = default;
    Recordset(std::shared_ptr<const LayerData> data, std::vector<int> features);

    // True past the last record (also for an empty set). Named so because EOF is a C macro.
    bool Eof() const { return position_ >= features_.size(); }
    void MoveFirst();
    void MoveNext();
    // The fields of the current record.
    mapcontrol::Fields& Fields() { return fields_; }
    mapcontrol::TableDesc TableDesc() const;
    // Over the numeric field's values in this set, NULLs skipped; all zero when there is none.
    // Throws MapControlError for an unknown or non-numeric field.
    Statistics CalculateStatistics(const QString& field) const;

    int Count() const { return static_cast<int>(features_.size()); }
    // Feature index of each record (ascending), and of the current one (-1 at the end).
    const std::vector<int>& FeatureIndices() const { return features_; }
    int CurrentFeature() const;

  private:
    std::shared_ptr<const LayerData> data_;
    std::vector<int> features_;
    size_t position_ = 0;
    mapcontrol::Fields fields_;
};

}  // namespace mapcontrol

/*
 * Walks a list of feature indices of one layer's data with a cursor, keeping a Fields view on the
 * current feature's row, and computes statistics of a numeric field over the listed features.
 * Every cursor move ends with SetRow(CurrentFeature()), so the fields follow the cursor and read
 * row -1 once past the end.
 */
#include "mapcontrol/recordset.h"

#include <cmath>

#include "mapcontrol/error.h"
#include "mapcontrol/layer_data.h"

namespace mapcontrol {

Recordset::Recordset(std::shared_ptr<const LayerData> data, std::vector<int> features)
    : data_(std::move(data)), features_(std::move(features)), fields_(data_, -1) {
    MoveFirst();
}

void Recordset::MoveFirst() {
    position_ = 0;
    fields_.SetRow(CurrentFeature());
}

void Recordset::MoveNext() {
    // At the end the cursor stays put, so further calls keep Eof true.
    if (position_ < features_.size())
        ++position_;
    fields_.SetRow(CurrentFeature());
}

int Recordset::CurrentFeature() const {
    return Eof() ? -1 : features_[position_];
}

mapcontrol::TableDesc Recordset::TableDesc() const {
    return mapcontrol::TableDesc(data_);
}

Statistics Recordset::CalculateStatistics(const QString& field) const {
    // Missing layer data reports the same error as an unknown field.
    if (!data_)
        throw MapControlError(
            QStringLiteral("O campo \"%1\" não existe na tabela do tema").arg(field));
    const AttributeTable& table = data_->table;
    const int column = table.FieldIndex(field);
    if (column < 0)
        throw MapControlError(
            QStringLiteral("O campo \"%1\" não existe na tabela do tema").arg(field));
    const int type = table.Column(column).type;
    if (type != IntegerField && type != RealField) {
        throw MapControlError(QStringLiteral("O campo \"%1\" não é numérico").arg(field));
    }
    // Welford's running mean and variance: stable for large values with small spread.
    Statistics s;
    double mean = 0;
    double m2 = 0;
    for (int feature : features_) {
        const std::optional<double> value = table.Number(feature, column);
        if (!value)
            continue;
        const double v = *value;
        if (s.Count == 0) {
            s.Min = s.Max = v;
        } else {
            s.Min = std::min(s.Min, v);
            s.Max = std::max(s.Max, v);
        }
        ++s.Count;
        const double delta = v - mean;
        mean += delta / s.Count;
        m2 += delta * (v - mean);
    }
    if (s.Count > 0) {
        s.Mean = mean;
        // Population deviation: values 2 and 4 give mean 3, m2 2, StdDev sqrt(2 / 2) = 1.
        s.StdDev = std::sqrt(m2 / s.Count);
    }
    return s;
}

}  // namespace mapcontrol

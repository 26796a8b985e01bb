/*
 * Reads values out of the column-wise attribute table. Every accessor first asks IsNull, which
 * also treats an out-of-range row or column as NULL. It then picks the storage by the column type:
 * integers (32- or 64-bit), reals, or dictionary codes for every other type. The reader builds the
 * table with AddColumn, MutableColumn and SetRowCount, then calls ShrinkToFit to trim the vectors.
 */
#include "mapcontrol/attribute_table.h"

namespace mapcontrol {

// The first exact match wins, and only then the first match ignoring case. Example: with columns
// "Area" and "AREA", the name "AREA" gives 1 and "area" gives 0.
int AttributeTable::FieldIndex(const QString& name) const {
    // Renderers ask once per feature drawn: try the cheap exact match first.
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name == name)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool AttributeTable::IsNull(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= FieldCount())
        return true;
    const std::vector<uint8_t>& flags = Column(column).isNull;
    // An empty flag vector means the column holds no NULL at all.
    return !flags.empty() && flags[static_cast<size_t>(row)] != 0;
}

QString AttributeTable::ValueAsString(int row, int column) const {
    if (IsNull(row, column))
        return {};
    const AttributeColumn& c = Column(column);
    const auto r = static_cast<size_t>(row);
    switch (c.type) {
        case IntegerField:
            return QString::number(c.IntegerAt(r));
        case RealField:
            // The declared precision is the number of decimals: with precision 2, 3.14159 becomes
            // "3.14".
            return QString::number(c.reals[r], 'f', c.precision);
        // Every type code other than integer and real, dates included, is read through the
        // dictionary.
        default:
            return c.dictionary[c.codes[r]];
    }
}

QVariant AttributeTable::Value(int row, int column) const {
    if (IsNull(row, column))
        return {};
    const AttributeColumn& c = Column(column);
    const auto r = static_cast<size_t>(row);
    switch (c.type) {
        case IntegerField:
            return QVariant(static_cast<qlonglong>(c.IntegerAt(r)));
        case RealField:
            return QVariant(c.reals[r]);
        default:
            return QVariant(c.dictionary[c.codes[r]]);
    }
}

std::optional<double> AttributeTable::Number(int row, int column) const {
    if (IsNull(row, column))
        return std::nullopt;
    const AttributeColumn& c = Column(column);
    const auto r = static_cast<size_t>(row);
    switch (c.type) {
        case IntegerField:
            return static_cast<double>(c.IntegerAt(r));
        case RealField:
            return c.reals[r];
        default:
            // Dictionary-coded columns have no numeric value.
            return std::nullopt;
    }
}

int AttributeTable::AddColumn(AttributeColumn column) {
    columns_.push_back(std::move(column));
    // The new column is appended last, so its index is the count minus one.
    return FieldCount() - 1;
}

void AttributeTable::ShrinkToFit() {
    for (AttributeColumn& c : columns_) {
        c.integers.shrink_to_fit();
        c.integers32.shrink_to_fit();
        c.reals.shrink_to_fit();
        c.codes.shrink_to_fit();
        c.dictionary.shrink_to_fit();
        c.isNull.shrink_to_fit();
    }
}

}  // namespace mapcontrol

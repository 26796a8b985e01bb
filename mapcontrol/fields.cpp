/*
 * Field reads one cell of a record from shared layer data, or that record's shape when its column
 * is Field::kShapeColumn. Fields hands out Field objects for its current row, checking the row and
 * the name or index first and throwing MapControlError on a failure. TableDesc describes the
 * columns and answers an index out of range with an empty name or a zero. All three hold the same
 * std::shared_ptr<const LayerData> and only read through it.
 */
#include "mapcontrol/fields.h"

#include "mapcontrol/error.h"
#include "mapcontrol/layer_data.h"

namespace mapcontrol {

namespace {

const QString kShapeFieldName = QStringLiteral("Shape");

}  // namespace

Field::Field(std::shared_ptr<const LayerData> data, int row, int column)
    : data_(std::move(data)), row_(row), column_(column) {}

QString Field::Name() const {
    // A default-constructed Field has no data and the shape column, so it is named "Shape" too.
    if (column_ == kShapeColumn || !data_)
        return kShapeFieldName;
    return data_->table.Column(column_).name;
}

QString Field::ValueAsString() const {
    // The shape pseudo-field has no text; ShapeValue gives its geometry.
    if (column_ == kShapeColumn || !data_)
        return {};
    return data_->table.ValueAsString(row_, column_);
}

QVariant Field::Value() const {
    if (!data_)
        return {};
    if (column_ == kShapeColumn)
        return QVariant::fromValue(ShapeValue());
    return data_->table.Value(row_, column_);
}

Shape Field::ShapeValue() const {
    if (column_ != kShapeColumn || !data_)
        return {};
    return data_->ShapeOf(row_);
}

Field Fields::Item(const QString& name) const {
    if (!data_ || row_ < 0 || row_ >= data_->FeatureCount()) {
        throw MapControlError(
            QStringLiteral("Não há registro atual para ler o campo \"%1\"").arg(name));
    }
    // This is matched before the table lookup, so a table column named "Shape" in any case is
    // reachable only through Item(int).
    if (name.compare(kShapeFieldName, Qt::CaseInsensitive) == 0) {
        return Field(data_, row_, Field::kShapeColumn);
    }
    const int column = data_->table.FieldIndex(name);
    // A negative index from FieldIndex means no column of that name.
    if (column < 0)
        throw MapControlError(
            QStringLiteral("O campo \"%1\" não existe na tabela do tema").arg(name));
    return Field(data_, row_, column);
}

Field Fields::Item(int index) const {
    // The index is checked before the row, so a bad index is reported even when the record set is
    // at its end.
    if (!data_ || index < 0 || index >= data_->table.FieldCount()) {
        throw MapControlError(
            QStringLiteral("O campo de número %1 não existe na tabela do tema").arg(index));
    }
    if (row_ < 0 || row_ >= data_->FeatureCount()) {
        throw MapControlError(
            QStringLiteral("Não há registro atual para ler o campo de número %1").arg(index));
    }
    return Field(data_, row_, index);
}

int Fields::Count() const {
    return data_ ? data_->table.FieldCount() : 0;
}

// This is zero without data, so the range checks below also cover a null data_: FieldName(0) then
// returns empty because 0 >= 0.
int TableDesc::FieldCount() const {
    return data_ ? data_->table.FieldCount() : 0;
}

QString TableDesc::FieldName(int index) const {
    if (index < 0 || index >= FieldCount())
        return {};
    return data_->table.Column(index).name;
}

int TableDesc::FieldType(int index) const {
    if (index < 0 || index >= FieldCount())
        return 0;
    return data_->table.Column(index).type;
}

int TableDesc::FieldPrecision(int index) const {
    if (index < 0 || index >= FieldCount())
        return 0;
    return data_->table.Column(index).precision;
}

int TableDesc::FieldLength(int index) const {
    if (index < 0 || index >= FieldCount())
        return 0;
    return data_->table.Column(index).width;
}

}  // namespace mapcontrol

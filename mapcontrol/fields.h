#pragma once

#include <memory>

#include <QString>
#include <QVariant>

#include "mapcontrol/geometry.h"

namespace mapcontrol {

struct LayerData;

// One field of the current record. Taken by value; it reads the record it was taken on.
// The pseudo-field "Shape" holds the feature's shape.
class Field {
  public:
    Field() = default;
    Field(std::shared_ptr<const LayerData> data, int row, int column);

    QString Name() const;
    // Integers plain, reals with the field's declared decimals, texts as stored without
    // trailing blanks; empty for NULL. For "Shape" an empty text.
    QString ValueAsString() const;
    // qlonglong, double or QString; invalid for NULL; a Shape (QVariant::fromValue) for "Shape".
    QVariant Value() const;
    Shape ShapeValue() const;
    bool IsShape() const { return column_ == kShapeColumn; }

    static constexpr int kShapeColumn = -1;

  private:
    std::shared_ptr<const LayerData> data_;
    int row_ = -1;
    int column_ = kShapeColumn;
};

// The fields of a record set's current record.
class Fields {
  public:
    Fields() = default;
    Fields(std::shared_ptr<const LayerData> data, int row) : data_(std::move(data)), row_(row) {}

    // The field of that name (any case), "Shape" for the shape. Throws MapControlError for an
    // unknown name or when the record set is at its end.
    Field Item(const QString& name) const;
    Field Item(int index) const;
    int Count() const;

    void SetRow(int row) { row_ = row; }

  private:
    std::shared_ptr<const LayerData> data_;
    int row_ = -1;
};

// The description of a record set's table. FieldType: 3 integer, 5 real, 8 date, 10 text.
class TableDesc {
  public:
    TableDesc() = default;
    explicit TableDesc(std::shared_ptr<const LayerData> data) : data_(std::move(data)) {}

    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldType(int index) const;
    int FieldPrecision(int index) const;
    int FieldLength(int index) const;

  private:
    std::shared_ptr<const LayerData> data_;
};

}  // namespace mapcontrol

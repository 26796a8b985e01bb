#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QVariant>

namespace mapcontrol {

// Field types as the table description reports them.
enum FieldTypeCode { IntegerField = 3, RealField = 5, DateField = 8, TextField = 10 };

// One attribute column held in memory. Numbers are stored as numbers; texts (and dates) are
// dictionary-coded, since map attributes repeat a few values over many features.
struct AttributeColumn {
    QString name;
    int type = TextField;
    int width = 0;
    int precision = 0;
    std::vector<qint64> integers;    // IntegerField of 64-bit values
    std::vector<qint32> integers32;  // IntegerField of 32-bit values (DBF widths up to 9 digits)
    std::vector<double> reals;       // RealField
    std::vector<uint32_t> codes;     // TextField, DateField: index into dictionary
    std::vector<QString> dictionary;
    std::vector<uint8_t> isNull;  // per row; empty when the column has no NULL

    qint64 IntegerAt(size_t row) const {
        return integers32.empty() ? integers[row] : integers32[row];
    }
};

// The attribute table of a shapefile layer, row r = feature r.
class AttributeTable {
  public:
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    int RowCount() const { return rows_; }
    const AttributeColumn& Column(int i) const { return columns_[static_cast<size_t>(i)]; }
    // -1 when there is no such field. Names compare without regard to case, as in DBF.
    int FieldIndex(const QString& name) const;

    bool IsNull(int row, int column) const;
    // Integers plain, reals with the field's declared decimals, texts as stored without
    // trailing blanks, dates as YYYY/MM/DD; empty for NULL.
    QString ValueAsString(int row, int column) const;
    // qlonglong, double or QString; an invalid QVariant for NULL.
    QVariant Value(int row, int column) const;
    // The number of a numeric field; nullopt for NULL and for text fields.
    std::optional<double> Number(int row, int column) const;

    // Building, used by the reader.
    int AddColumn(AttributeColumn column);
    AttributeColumn& MutableColumn(int i) { return columns_[static_cast<size_t>(i)]; }
    void SetRowCount(int rows) { rows_ = rows; }
    void ShrinkToFit();

  private:
    std::vector<AttributeColumn> columns_;
    int rows_ = 0;
};

}  // namespace mapcontrol

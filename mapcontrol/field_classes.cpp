#include "mapcontrol/field_classes.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <utility>

#include "mapcontrol/layer_data.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

namespace {

// Rows between two questions whether to go on.
constexpr int kRowsPerCheck = 65536;

// Integer values spread over at most this many times the rows are classed through a table
// indexed by value.
constexpr quint64 kDenseSpanPerRow = 4;

// The class a table holds for a value, as class + 1 so that 0 (what a table starts with, and
// what a hash inserts for a new key) marks a value not met yet: a new class first met at `row`.
int ClassOfHeld(int& held, int row, FieldClasses& out) {
    if (held == 0) {
        out.firstFeature.push_back(row);
        held = out.Count();
    }
    return held - 1;
}

// The least and greatest value of an integer column; nothing when every row is NULL.
std::optional<std::pair<qint64, qint64>> IntegerSpan(const AttributeTable& table, int field) {
    const AttributeColumn& c = table.Column(field);
    std::optional<std::pair<qint64, qint64>> span;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (table.IsNull(row, field)) {
            continue;
        }
        const qint64 v = c.IntegerAt(static_cast<size_t>(row));
        span =
            span ? std::pair(std::min(span->first, v), std::max(span->second, v)) : std::pair(v, v);
    }
    return span;
}

// Numbers the classes as their first features come, in row order.
class ClassNumbering {
  public:
    ClassNumbering(const AttributeTable& table, int field, FieldClasses& out)
        : table_(table), field_(field), out_(out) {}

    // The class of a value text (first met at `row` when new). Values are told apart by their
    // text alone, as the renderer compares them.
    int OfText(const QString& text, int row) { return ClassOfHeld(ofText_[text], row, out_); }
    // The class of the row's value, its text made here.
    int OfRowText(int row) { return OfText(table_.ValueAsString(row, field_), row); }

  private:
    const AttributeTable& table_;
    int field_;
    FieldClasses& out_;
    QHash<QString, int> ofText_;  // only the texts met: a value's text is made once
};

// The loop over the rows, asking `goOn` now and then; false when it said stop.
template <typename ClassOfRow>
bool ClassifyRows(int rows, const std::function<bool()>& goOn, std::vector<int>& classes,
                  ClassOfRow classOfRow) {
    classes.resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        if (goOn && row % kRowsPerCheck == 0 && !goOn()) {
            return false;
        }
        classes[static_cast<size_t>(row)] = classOfRow(row);
    }
    return true;
}

}  // namespace

QString FieldClasses::Value(int i) const {
    return data->table.ValueAsString(firstFeature[static_cast<size_t>(i)], field);
}

QString FieldClasses::FieldName() const {
    return data->table.Column(field).name;
}

std::optional<FieldClasses> GatherFieldClasses(const MapLayer& layer, int field,
                                               const std::function<bool()>& goOn) {
    FieldClasses out;
    out.data = layer.Data();
    if (!out.data || field < 0 || field >= out.data->table.FieldCount()) {
        return std::nullopt;
    }
    out.field = field;
    const AttributeTable& table = out.data->table;
    const AttributeColumn& c = table.Column(field);
    ClassNumbering numbering(table, field, out);
    int nullClass = -1;
    const auto ofNull = [&](int row) {
        if (nullClass < 0) {
            nullClass = numbering.OfText(QString(), row);
        }
        return nullClass;
    };
    // A value seen before is found by what the column stores (a text's code, an integer, a
    // real's bits) without making its text again.
    bool done = false;
    const int rows = table.RowCount();
    if (c.type == TextField || c.type == DateField) {
        std::vector<int> ofCode(c.dictionary.size(), -1);
        done = ClassifyRows(rows, goOn, out.classOfFeature, [&](int row) {
            if (table.IsNull(row, field)) {
                return ofNull(row);
            }
            int& cls = ofCode[c.codes[static_cast<size_t>(row)]];
            if (cls < 0) {
                cls = numbering.OfText(c.dictionary[c.codes[static_cast<size_t>(row)]], row);
            }
            return cls;
        });
    } else if (c.type == IntegerField) {
        // Two integers never share a text: no text is needed to tell them apart. Values within
        // a span not much wider than the rows (codes, IDs) find their class by their place in
        // it; others through a hash.
        const auto span = IntegerSpan(table, field);
        const auto placeOf = [&](qint64 v) {
            return static_cast<size_t>(static_cast<quint64>(v) - static_cast<quint64>(span->first));
        };
        if (span && placeOf(span->second) < kDenseSpanPerRow * static_cast<quint64>(rows)) {
            std::vector<int> ofPlace(placeOf(span->second) + 1, 0);
            done = ClassifyRows(rows, goOn, out.classOfFeature, [&](int row) {
                if (table.IsNull(row, field)) {
                    return ofNull(row);
                }
                return ClassOfHeld(ofPlace[placeOf(c.IntegerAt(static_cast<size_t>(row)))], row,
                                   out);
            });
        } else {
            QHash<qint64, int> ofInteger;
            done = ClassifyRows(rows, goOn, out.classOfFeature, [&](int row) {
                if (table.IsNull(row, field)) {
                    return ofNull(row);
                }
                return ClassOfHeld(ofInteger[c.IntegerAt(static_cast<size_t>(row))], row, out);
            });
        }
    } else if (c.type == RealField) {
        // Reals that differ may still be written alike with the field's decimals.
        QHash<quint64, int> ofBits;
        done = ClassifyRows(rows, goOn, out.classOfFeature, [&](int row) {
            if (table.IsNull(row, field)) {
                return ofNull(row);
            }
            const auto bits = std::bit_cast<quint64>(c.reals[static_cast<size_t>(row)]);
            const auto found = ofBits.constFind(bits);
            if (found != ofBits.constEnd()) {
                return found.value();
            }
            const int cls = numbering.OfRowText(row);
            ofBits.insert(bits, cls);
            return cls;
        });
    } else {
        done = ClassifyRows(rows, goOn, out.classOfFeature,
                            [&](int row) { return numbering.OfRowText(row); });
    }
    if (!done) {
        return std::nullopt;
    }
    out.firstFeature.shrink_to_fit();
    return out;
}

}  // namespace mapcontrol

/*
 * Supplies the query builder's operator buttons and the field values it offers. Each operator
 * holds three texts: a SpeedButton name, a shown text such as "E" or "OU", and an expression text
 * such as " and " or " like ". Values are quoted when the field is not numeric. A field's values
 * are read from a layer, one per feature, and are then sorted and reduced to distinct texts for
 * the list.
 */
#include "viewer/model/query_expression.h"

#include <algorithm>
#include <array>
#include <vector>

#include "mapcontrol/map_layer.h"
#include "viewer/model/sorted_list.h"

namespace viewer {

namespace {

// Word and comparison operators carry blanks on both sides so they can be appended between terms;
// brackets, the quote and "%" go in bare.
constexpr std::array<QueryOperator, 12> kOperators = {{
    {"SpeedButton1", "=", " = "},
    {"SpeedButton8", ">", " > "},
    {"SpeedButton9", "<", " < "},
    {"SpeedButton10", ">=", " >= "},
    {"SpeedButton11", "<=", " <= "},
    {"SpeedButton2", "E", " and "},
    {"SpeedButton3", "OU", " or "},
    {"SpeedButton4", "que contém", " like "},
    {"SpeedButton5", "(", "("},
    {"SpeedButton6", ")", ")"},
    {"SpeedButton12", "'", "'"},
    {"SpeedButton20", "%", "%"},
}};

}  // namespace

std::span<const QueryOperator> QueryOperators() {
    return kOperators;
}

bool IsNumericFieldType(int fieldType) {
    return fieldType == 3 || fieldType == 5;
}

QString QueryValueText(const QString& value, bool numeric) {
    if (numeric) {
        return value;
    }
    QString doubled = value;
    // A quote inside a text value is doubled: d'água becomes 'd''água'.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QStringList DistinctSortedValues(QStringList values, bool numeric) {
    if (numeric) {
        // Each text with its number, read once; texts that are no number (a missing value) come
        // first, in the lists' order.
        struct Keyed {
            bool isNumber = false;
            double number = 0;
            QString text;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(static_cast<size_t>(values.size()));
        for (QString& text : values) {
            Keyed k;
            k.number = text.toDouble(&k.isNumber);
            k.text = std::move(text);
            keyed.push_back(std::move(k));
        }
        // Non-numbers sort before numbers, numbers sort by value, and equal keys fall back to
        // ListOrderLess, so "10" comes after "9" and "" comes before both.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.isNumber != b.isNumber) {
                return !a.isNumber;
            }
            if (a.isNumber && a.number != b.number) {
                return a.number < b.number;
            }
            return ListOrderLess(a.text, b.text);
        });
        values.clear();
        for (Keyed& k : keyed) {
            values << std::move(k.text);
        }
    } else {
        SortListEntries(values);
    }
    // std::unique removes only adjacent equal texts, so it relies on the sort putting equal texts
    // side by side. "1.0" and "1" stay as two entries, since they differ as text.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

QStringList FieldValues(const mapcontrol::MapLayer& layer, const QString& field) {
    const int column = layer.FieldIndex(field);
    QStringList values;
    // An unknown field gives an empty list; otherwise there is one text per feature, in feature
    // order, duplicates included.
    if (column < 0) {
        return values;
    }
    const int count = layer.FeatureCount();
    values.reserve(count);
    for (int feature = 0; feature < count; ++feature) {
        values << layer.ValueAsString(feature, column);
    }
    return values;
}

}  // namespace viewer

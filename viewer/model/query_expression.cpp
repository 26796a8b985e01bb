#include "viewer/model/query_expression.h"

#include <algorithm>
#include <array>

#include "mapcontrol/map_layer.h"
#include "viewer/model/sorted_list.h"

namespace viewer {

namespace {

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
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QStringList DistinctSortedValues(QStringList values) {
    SortListEntries(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

QStringList FieldValues(const mapcontrol::MapLayer& layer, const QString& field) {
    const int column = layer.FieldIndex(field);
    QStringList values;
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

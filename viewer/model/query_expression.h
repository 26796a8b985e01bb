#pragma once

// Building the query window's expression: the operator buttons, the field and value clicks and
// the list of distinct values. The expression only ever becomes the map control's OGR attribute
// filter.

#include <QString>
#include <QStringList>
#include <span>

namespace mapcontrol {
class MapLayer;
}

namespace viewer {

// One operator button of the query window and the text it appends.
struct QueryOperator {
    const char* button;   // component name
    const char* caption;  // caption on the button
    const char* text;     // appended to the expression
};

// SpeedButton1 "=", 8 ">", 9 "<", 10 ">=", 11 "<=", 2 "E", 3 "OU", 4 "que contém", 5 "(",
// 6 ")", 12 "'", 20 "%".
std::span<const QueryOperator> QueryOperators();

// Field types 3 (integer) and 5 (real) are numeric: their values go into the expression bare.
bool IsNumericFieldType(int fieldType);

// A clicked value as the expression takes it: a numeric field's value unchanged, any other
// value between apostrophes with each apostrophe of its own doubled, so that it stays one text
// ("Caixa D'Água" gives 'Caixa D''Água').
QString QueryValueText(const QString& value, bool numeric);

// The distinct texts of the values, in the order of the sorted lists, or for a numeric field by
// their numbers (2 before 10; a missing value's empty text first); repeats are dropped only when
// they are exactly equal ("a" and "A" both stay).
QStringList DistinctSortedValues(QStringList values, bool numeric = false);

// Every value of the layer's field as text, in record order; empty for an unknown field.
QStringList FieldValues(const mapcontrol::MapLayer& layer, const QString& field);

}  // namespace viewer

#pragma once

// What the classification window does to a theme, without the window: the field lists, the
// break values one standard deviation apart, and the two renderers it gives a layer.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "mapcontrol/recordset.h"

namespace mapcontrol {
class ClassBreaksRenderer;
class MapLayer;
class TableDesc;
class ValueMapRenderer;
}  // namespace mapcontrol

namespace classification {

inline const QString kTooManyClassesMessage =
    QStringLiteral("Insuficiente recursos para esta classificação.Muitas classes!");
inline const QString kChooseStatisticsFieldMessage =
    QStringLiteral("Escolha o campo para realizar a operação estatística");
inline const QString kSelectThemeMessage = QStringLiteral("Selecione um tema");
inline const QString kNotShapefileMessage =
    QStringLiteral("O tema selecionado não é arquivo shape");

// Steps of one standard deviation tried from mean - 3 sd (the hidden step box's value).
constexpr int kDefaultSteps = 150;
// Most break values a classification may give; more are refused with kTooManyClassesMessage.
constexpr int kMaxBreaks = 150;
// Side of the two ramp swatches.
constexpr int kSwatchSide = 25;

// Integer (3) and real (5) fields.
bool IsNumericFieldType(int fieldType);

struct FieldLists {
    QStringList all;
    QStringList numeric;
};
FieldLists FieldListsOf(const mapcontrol::TableDesc& table);

// The break values: v runs from mean - 3 sd in `steps` steps of sd, and every v with
// minimum <= v <= maximum (both included) is a break, in increasing order. A field whose values
// are all equal gives `steps` breaks at that value.
std::vector<double> StatisticalBreaks(const mapcontrol::Statistics& statistics, int steps);

// One class per distinct text of the field, in the order the records first show them: markers
// in style 0 (circle) for points and multipoints, line symbols for lines, solid fills for
// polygons, in the control's default colours. The layer keeps its renderer when the field is
// unknown (MapControlError is thrown before anything changes).
std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyUniqueValues(mapcontrol::MapLayer& layer,
                                                                const QString& field);

// A class-breaks renderer on the field with the given breaks; every theme but a point theme is
// coloured along the ramp from `rampStart` (first class) to `rampEnd` (last class).
std::shared_ptr<mapcontrol::ClassBreaksRenderer> ApplyStatisticalClasses(
    mapcontrol::MapLayer& layer, const QString& field, const std::vector<double>& breaks,
    const QColor& rampStart, const QColor& rampEnd);

// The picture of a ramp swatch: black outline around the colour, kSwatchSide square.
QImage RampSwatch(const QColor& color);

// Pure red is the legend's transparent colour: a colour chosen for a class is stored as
// red 255, green 2, blue 2 instead.
QColor LegendSafeColor(const QColor& chosen);

}  // namespace classification

#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QHash>
#include <QString>

#include "mapcontrol/renderers.h"

namespace mapcontrol {

struct LayerData;

// One symbol per listed value of a field: a feature is in class i when its field's
// ValueAsString equals Value(i) exactly.
class ValueMapRenderer final : public FeatureRenderer {
  public:
    ValueMapRenderer();

    const QString& Field() const { return field_; }
    void SetField(const QString& field);
    // When true, features whose value is in no class are drawn with DefaultSymbol(); when false
    // they are not drawn.
    bool UseDefault() const { return useDefault_; }
    void SetUseDefault(bool on) { useDefault_ = on; }
    std::shared_ptr<mapcontrol::Symbol> DefaultSymbol() const { return defaultSymbol_; }

    int ValueCount() const { return static_cast<int>(values_.size()); }
    // Growing adds symbols of the current SymbolType in DefaultClassColor(i) and empty values;
    // shrinking drops the last classes. Existing classes keep value and symbol.
    void SetValueCount(int count);
    int SymbolType() const { return symbolType_; }
    // Every symbol takes the type, keeping its colour.
    void SetSymbolType(int type);
    QString Value(int i) const;
    void SetValue(int i, const QString& value);
    // The live symbol of class i (edits show at the next redraw); null out of range.
    std::shared_ptr<mapcontrol::Symbol> Symbol(int i) const;

    // Class of a value text, -1 for none.
    int ClassOf(const QString& valueText) const;

    std::shared_ptr<mapcontrol::Symbol> SymbolFor(const MapLayer& layer,
                                                  int feature) const override;
    bool PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                     SymbolPlan& plan) const override;
    QStringList FieldsUsed() const override;

  private:
    QString field_;
    bool useDefault_ = false;
    int symbolType_;
    std::vector<QString> values_;
    std::vector<std::shared_ptr<mapcontrol::Symbol>> symbols_;
    std::shared_ptr<mapcontrol::Symbol> defaultSymbol_;
    int ClassOfLocked(const QString& valueText) const;
    const std::vector<int>& ClassesOf(const MapLayer& layer) const;

    // First class of each value text, rebuilt after a change of the field or the values.
    mutable std::mutex lookupMutex_;
    mutable QHash<QString, int> lookup_;
    mutable bool lookupValid_ = false;
    // The class of every feature of the layer last drawn: a redraw asks once per feature, and
    // the layer's data never change while they are held.
    mutable std::weak_ptr<const LayerData> classesData_;
    mutable const void* classesTable_ = nullptr;
    mutable std::vector<int> classes_;
};

}  // namespace mapcontrol

#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>

#include "mapcontrol/field_classes.h"
#include "mapcontrol/renderers.h"

namespace mapcontrol {

struct LayerData;

// One symbol per listed value of a field: a feature is in class i when its field's
// ValueAsString equals Value(i) exactly.
//
// A renderer made from a layer's own values (SetClasses) keeps per class only its first feature
// and per feature its class, and draws every class with one shared symbol until a class's own is
// asked for: a field unique to each feature costs about what a field of few values does.
class ValueMapRenderer final : public FeatureRenderer {
  public:
    ValueMapRenderer();

    QString Field() const;
    void SetField(const QString& field);
    // When true, features whose value is in no class are drawn with DefaultSymbol(); when false
    // they are not drawn.
    bool UseDefault() const { return useDefault_; }
    void SetUseDefault(bool on) { useDefault_ = on; }
    std::shared_ptr<mapcontrol::Symbol> DefaultSymbol() const { return defaultSymbol_; }

    int ValueCount() const;
    // Growing adds symbols of the current SymbolType in DefaultClassColor(i) and empty values;
    // shrinking drops the last classes. Existing classes keep value and symbol.
    void SetValueCount(int count);
    int SymbolType() const;
    // Every symbol takes the type, keeping its colour.
    void SetSymbolType(int type);
    QString Value(int i) const;
    void SetValue(int i, const QString& value);
    // The live symbol of class i (edits show at the next redraw); null out of range.
    std::shared_ptr<mapcontrol::Symbol> Symbol(int i) const;

    // One class per value that `classes` found, in its order, on its field; every class drawn
    // like `look` (Symbol(i) makes a class's own symbol, a copy of the look, when first asked),
    // and the classified features drawn without their values being looked up again. The
    // symbol type becomes the look's.
    void SetClasses(FieldClasses classes, const mapcontrol::Symbol& look);

    // Class of a value text, -1 for none.
    int ClassOf(const QString& valueText) const;

    std::shared_ptr<mapcontrol::Symbol> SymbolFor(const MapLayer& layer,
                                                  int feature) const override;
    void PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                     SymbolPlan& plan) const override;
    QStringList FieldsUsed() const override;

  private:
    int CountLocked() const;
    QString ValueLocked(int i) const;
    // The values as texts of their own, no longer those of the classified features.
    void KeepValueTextsLocked() const;
    void ValuesChangedLocked();
    int ClassOfLocked(const QString& valueText) const;
    const std::shared_ptr<mapcontrol::Symbol>& SymbolOfClassLocked(int cls) const;
    const std::vector<int>& ClassesOf(const MapLayer& layer) const;

    bool useDefault_ = false;
    std::shared_ptr<mapcontrol::Symbol> defaultSymbol_;

    // Guards what a drawing on another thread reads while the window thread may change it.
    mutable std::mutex mutex_;
    QString field_;
    int symbolType_;
    // The values: the texts of `values_`, or while `source_` holds data, those of its classes.
    mutable std::vector<QString> values_;
    mutable FieldClasses source_;
    // Per class its own symbol; or, while there is a shared look, only the classes' symbols made
    // so far (the others draw as the look).
    std::vector<std::shared_ptr<mapcontrol::Symbol>> symbols_;
    std::shared_ptr<mapcontrol::Symbol> look_;
    mutable std::unordered_map<int, std::shared_ptr<mapcontrol::Symbol>> made_;

    // First class of each value text, built when first needed after a change of the values.
    mutable QHash<QString, int> lookup_;
    mutable bool lookupValid_ = false;
    // The class of every feature of the layer last drawn: a redraw asks once per feature, and
    // the layer's data never change while they are held.
    mutable std::weak_ptr<const LayerData> classesData_;
    mutable const void* classesTable_ = nullptr;
    mutable std::vector<int> classes_;
};

}  // namespace mapcontrol

#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "mapcontrol/renderers.h"

namespace mapcontrol {

// Classes of a numeric field by break values: a value <= Break(i) (for the first such i) is in
// class i, a larger value in the last class BreakCount(). There are BreakCount() + 1 symbols.
class ClassBreaksRenderer final : public FeatureRenderer {
  public:
    ClassBreaksRenderer();

    const QString& Field() const { return field_; }
    void SetField(const QString& field) { field_ = field; }
    int BreakCount() const { return static_cast<int>(breaks_.size()); }
    // Growing keeps the earlier breaks and symbols and adds classes in default colours.
    void SetBreakCount(int count);
    int SymbolType() const { return symbolType_; }
    void SetSymbolType(int type);
    double Break(int i) const;
    void SetBreak(int i, double value);
    std::shared_ptr<mapcontrol::Symbol> Symbol(int i) const;
    // Colours the symbols linearly from `from` (class 0) to `to` (last class), per channel.
    void RampColors(quint32 from, quint32 to);

    // Class of a value.
    int ClassOf(double value) const;

    std::shared_ptr<mapcontrol::Symbol> SymbolFor(const MapLayer& layer,
                                                  int feature) const override;
    QStringList FieldsUsed() const override;

  private:
    QString field_;
    int symbolType_;
    std::vector<double> breaks_;
    std::vector<std::shared_ptr<mapcontrol::Symbol>> symbols_;
};

}  // namespace mapcontrol

#include "mapcontrol/value_map_renderer.h"

#include "mapcontrol/layer_data.h"
#include "mapcontrol/map_layer.h"

#include <unordered_map>

namespace mapcontrol {

namespace {

int DefaultSize(int symbolType) {
    return symbolType == Symbol::Marker ? 7 : 1;
}

std::shared_ptr<Symbol> NewClassSymbol(int symbolType, int classIndex) {
    auto symbol = std::make_shared<Symbol>(symbolType, DefaultClassColor(classIndex));
    symbol->SetSize(DefaultSize(symbolType));
    return symbol;
}

}  // namespace

ValueMapRenderer::ValueMapRenderer()
    : symbolType_(Symbol::Fill),
      defaultSymbol_(std::make_shared<mapcontrol::Symbol>(Symbol::Fill, Bgr(192, 192, 192))) {}

void ValueMapRenderer::SetField(const QString& field) {
    std::lock_guard lock(lookupMutex_);
    field_ = field;
    lookupValid_ = false;
}

void ValueMapRenderer::SetValueCount(int count) {
    if (count < 0)
        count = 0;
    const auto n = static_cast<size_t>(count);
    values_.resize(n);
    symbols_.reserve(n);
    while (symbols_.size() < n) {
        symbols_.push_back(NewClassSymbol(symbolType_, static_cast<int>(symbols_.size())));
    }
    symbols_.resize(n);
    std::lock_guard lock(lookupMutex_);
    lookupValid_ = false;
}

void ValueMapRenderer::SetSymbolType(int type) {
    symbolType_ = type;
    for (const auto& symbol : symbols_) symbol->SetSymbolType(type);
    defaultSymbol_->SetSymbolType(type);
}

QString ValueMapRenderer::Value(int i) const {
    if (i < 0 || i >= ValueCount())
        return {};
    return values_[static_cast<size_t>(i)];
}

void ValueMapRenderer::SetValue(int i, const QString& value) {
    if (i < 0 || i >= ValueCount())
        return;
    values_[static_cast<size_t>(i)] = value;
    std::lock_guard lock(lookupMutex_);
    lookupValid_ = false;
}

std::shared_ptr<Symbol> ValueMapRenderer::Symbol(int i) const {
    if (i < 0 || i >= ValueCount())
        return nullptr;
    return symbols_[static_cast<size_t>(i)];
}

int ValueMapRenderer::ClassOf(const QString& valueText) const {
    std::lock_guard lock(lookupMutex_);
    return ClassOfLocked(valueText);
}

int ValueMapRenderer::ClassOfLocked(const QString& valueText) const {
    if (!lookupValid_) {
        classesTable_ = nullptr;
        lookup_.clear();
        lookup_.reserve(ValueCount());
        // The first class listing a value wins.
        for (int i = ValueCount() - 1; i >= 0; --i)
            lookup_.insert(values_[static_cast<size_t>(i)], i);
        lookupValid_ = true;
    }
    return lookup_.value(valueText, -1);
}

namespace {

// The class of every row of a column, the value texts looked up once per distinct value: texts
// by their dictionary code, integers by value.
template <typename ClassOfText>
void ClassesOfColumn(const AttributeTable& table, int field, ClassOfText classOf,
                     std::vector<int>& classes) {
    const AttributeColumn& c = table.Column(field);
    const int nullClass = classOf(QString());
    std::vector<int> ofCode;
    std::unordered_map<qint64, int> ofInteger;
    if (c.type == TextField || c.type == DateField) {
        ofCode.reserve(c.dictionary.size());
        for (const QString& text : c.dictionary) ofCode.push_back(classOf(text));
    }
    for (size_t row = 0; row < classes.size(); ++row) {
        const int r = static_cast<int>(row);
        if (table.IsNull(r, field)) {
            classes[row] = nullClass;
        } else if (!ofCode.empty()) {
            classes[row] = ofCode[c.codes[row]];
        } else if (c.type == IntegerField) {
            const qint64 value = c.IntegerAt(row);
            auto it = ofInteger.find(value);
            if (it == ofInteger.end())
                it = ofInteger.emplace(value, classOf(table.ValueAsString(r, field))).first;
            classes[row] = it->second;
        } else {
            classes[row] = classOf(table.ValueAsString(r, field));
        }
    }
}

}  // namespace

const std::vector<int>& ValueMapRenderer::ClassesOf(const MapLayer& layer) const {
    ClassOfLocked({});  // brings the value lookup up to date, dropping classes of old values
    if (classesTable_ != &layer.Table() || classesData_.expired()) {
        const int field = layer.FieldIndex(field_);
        classes_.assign(static_cast<size_t>(layer.FeatureCount()), -1);
        if (field >= 0) {
            ClassesOfColumn(
                layer.Table(), field, [this](const QString& text) { return ClassOfLocked(text); },
                classes_);
        }
        classesData_ = layer.Data();
        classesTable_ = &layer.Table();
    }
    return classes_;
}

std::shared_ptr<Symbol> ValueMapRenderer::SymbolFor(const MapLayer& layer, int feature) const {
    std::lock_guard lock(lookupMutex_);
    const std::vector<int>& classes = ClassesOf(layer);
    const int cls = feature >= 0 && static_cast<size_t>(feature) < classes.size()
                        ? classes[static_cast<size_t>(feature)]
                        : -1;
    if (cls >= 0)
        return symbols_[static_cast<size_t>(cls)];
    return useDefault_ ? defaultSymbol_ : nullptr;
}

bool ValueMapRenderer::PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                                   SymbolPlan& plan) const {
    if (symbols_.size() + 1 >= SymbolPlan::kNone)
        return FeatureRenderer::PlanSymbols(layer, features, plan);
    std::lock_guard lock(lookupMutex_);
    const std::vector<int>& classes = ClassesOf(layer);
    plan.symbols = symbols_;
    plan.symbols.push_back(defaultSymbol_);
    const auto fallback = useDefault_ ? static_cast<uint16_t>(symbols_.size()) : SymbolPlan::kNone;
    plan.which.resize(features.size());
    for (size_t i = 0; i < features.size(); ++i) {
        const int f = features[i];
        const int cls = f >= 0 && static_cast<size_t>(f) < classes.size()
                            ? classes[static_cast<size_t>(f)]
                            : -1;
        plan.which[i] = cls >= 0 ? static_cast<uint16_t>(cls) : fallback;
    }
    return true;
}

QStringList ValueMapRenderer::FieldsUsed() const {
    return {field_};
}

}  // namespace mapcontrol

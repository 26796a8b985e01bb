/*
 * Assigns each feature a class by matching the text of its field value against the class values,
 * then draws it with that class's symbol. Values live in values_ or, after SetClasses, in source_;
 * symbols live in symbols_ or as look_ plus per-class copies in made_. Most public methods take
 * mutex_, and the Locked helpers expect it held. Changing the values drops the cached text lookup
 * and per-feature classes, which ClassOfLocked and ClassesOf rebuild when next needed.
 */
#include "mapcontrol/value_map_renderer.h"

#include <algorithm>
#include <unordered_map>

#include "mapcontrol/layer_data.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

namespace {

int DefaultSize(int symbolType) {
    return symbolType == Symbol::Marker ? 7 : 1;
}

// The colour comes from the class index alone, so a class keeps its colour when later classes are
// added or dropped.
std::shared_ptr<Symbol> NewClassSymbol(int symbolType, int classIndex) {
    auto symbol = std::make_shared<Symbol>(symbolType, DefaultClassColor(classIndex));
    symbol->SetSize(DefaultSize(symbolType));
    return symbol;
}

}  // namespace

ValueMapRenderer::ValueMapRenderer()
    : defaultSymbol_(std::make_shared<mapcontrol::Symbol>(Symbol::Fill, Bgr(192, 192, 192))),
      symbolType_(Symbol::Fill) {}

QString ValueMapRenderer::Field() const {
    std::lock_guard lock(mutex_);
    return field_;
}

void ValueMapRenderer::SetField(const QString& field) {
    std::lock_guard lock(mutex_);
    // Returning early keeps the cached lookup and feature classes when nothing changed.
    if (field == field_) {
        return;
    }
    field_ = field;
    // The values stay, now those of another field.
    KeepValueTextsLocked();
    ValuesChangedLocked();
}

int ValueMapRenderer::ValueCount() const {
    std::lock_guard lock(mutex_);
    return CountLocked();
}

int ValueMapRenderer::CountLocked() const {
    return source_.data ? source_.Count() : static_cast<int>(values_.size());
}

void ValueMapRenderer::SetValueCount(int count) {
    std::lock_guard lock(mutex_);
    // Texts are copied out of source_ first so resizing values_ starts from them; e.g. 5
    // classified values grown to 7 gives those 5 texts and 2 empty ones.
    KeepValueTextsLocked();
    const int n = std::max(count, 0);
    const int before = static_cast<int>(values_.size());
    values_.resize(static_cast<size_t>(n));
    if (look_) {
        // With a shared look, symbols made for dropped classes are erased, and each new class gets
        // its own coloured symbol so it does not draw as the look.
        std::erase_if(made_, [n](const auto& made) { return made.first >= n; });
        for (int i = before; i < n; ++i) made_[i] = NewClassSymbol(symbolType_, i);
    } else {
        symbols_.resize(static_cast<size_t>(n));
        for (int i = before; i < n; ++i) {
            symbols_[static_cast<size_t>(i)] = NewClassSymbol(symbolType_, i);
        }
    }
    ValuesChangedLocked();
}

int ValueMapRenderer::SymbolType() const {
    std::lock_guard lock(mutex_);
    return symbolType_;
}

void ValueMapRenderer::SetSymbolType(int type) {
    std::lock_guard lock(mutex_);
    symbolType_ = type;
    // made_ holds only the class symbols already made; the others follow look_, which is changed
    // too.
    for (const auto& symbol : symbols_) symbol->SetSymbolType(type);
    for (const auto& [cls, symbol] : made_) symbol->SetSymbolType(type);
    if (look_) {
        look_->SetSymbolType(type);
    }
    defaultSymbol_->SetSymbolType(type);
}

QString ValueMapRenderer::Value(int i) const {
    std::lock_guard lock(mutex_);
    if (i < 0 || i >= CountLocked())
        return {};
    return ValueLocked(i);
}

QString ValueMapRenderer::ValueLocked(int i) const {
    return source_.data ? source_.Value(i) : values_[static_cast<size_t>(i)];
}

void ValueMapRenderer::SetValue(int i, const QString& value) {
    std::lock_guard lock(mutex_);
    if (i < 0 || i >= CountLocked())
        return;
    // values_ may still be empty while source_ holds the texts, so they are copied before the
    // write.
    KeepValueTextsLocked();
    values_[static_cast<size_t>(i)] = value;
    ValuesChangedLocked();
}

void ValueMapRenderer::KeepValueTextsLocked() const {
    if (!source_.data) {
        return;
    }
    values_.resize(static_cast<size_t>(source_.Count()));
    for (int i = 0; i < source_.Count(); ++i) {
        values_[static_cast<size_t>(i)] = source_.Value(i);
    }
    // Dropping the source makes values_ the only values from here on; CountLocked and ValueLocked
    // follow it.
    source_ = {};
}

void ValueMapRenderer::ValuesChangedLocked() {
    lookupValid_ = false;
    // shrink_to_fit frees the per-feature classes, which can be as long as the layer.
    lookup_.clear();
    classesTable_ = nullptr;
    classesData_.reset();
    classes_.clear();
    classes_.shrink_to_fit();
}

std::shared_ptr<Symbol> ValueMapRenderer::Symbol(int i) const {
    std::lock_guard lock(mutex_);
    if (i < 0 || i >= CountLocked())
        return nullptr;
    if (!look_) {
        return symbols_[static_cast<size_t>(i)];
    }
    // operator[] inserts an empty entry, filled once with a copy of the look so edits to it change
    // this class alone.
    std::shared_ptr<mapcontrol::Symbol>& made = made_[i];
    if (!made) {
        made = std::make_shared<mapcontrol::Symbol>(*look_);
    }
    return made;
}

// Returns a reference into symbols_, made_ or look_, valid only under the lock while they are
// unchanged; callers copy it.
const std::shared_ptr<Symbol>& ValueMapRenderer::SymbolOfClassLocked(int cls) const {
    if (!look_) {
        return symbols_[static_cast<size_t>(cls)];
    }
    // Skips the hash lookup in the common case where no class has its own symbol yet.
    if (made_.empty()) {
        return look_;
    }
    const auto made = made_.find(cls);
    return made != made_.end() ? made->second : look_;
}

void ValueMapRenderer::SetClasses(FieldClasses classes, const mapcontrol::Symbol& look) {
    std::lock_guard lock(mutex_);
    // Drops the old caches before classes_ is taken over from `classes`.
    ValuesChangedLocked();
    field_ = classes.data ? classes.FieldName() : QString();
    symbolType_ = look.SymbolType();
    look_ = std::make_shared<mapcontrol::Symbol>(look);
    defaultSymbol_->SetSymbolType(symbolType_);
    symbols_.clear();
    symbols_.shrink_to_fit();
    made_.clear();
    values_.clear();
    values_.shrink_to_fit();
    if (classes.data) {
        // The classes found for the features become the cache, tied to this data and table so
        // ClassesOf reuses them without looking up values.
        classes_ = std::move(classes.classOfFeature);
        classesData_ = classes.data;
        classesTable_ = &classes.data->table;
    }
    source_ = std::move(classes);
    source_.classOfFeature = {};
}

int ValueMapRenderer::ClassOf(const QString& valueText) const {
    std::lock_guard lock(mutex_);
    return ClassOfLocked(valueText);
}

int ValueMapRenderer::ClassOfLocked(const QString& valueText) const {
    if (!lookupValid_) {
        const int count = CountLocked();
        lookup_.clear();
        // e.g. values a, b, a insert classes 2, 1, 0, leaving a mapped to 0 and b to 1.
        lookup_.reserve(count);
        // The first class listing a value wins.
        for (int i = count - 1; i >= 0; --i) lookup_.insert(ValueLocked(i), i);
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
    // Null rows take the class of the empty text.
    const int nullClass = classOf(QString());
    std::vector<int> ofCode;
    std::unordered_map<qint64, int> ofInteger;
    if (c.type == TextField || c.type == DateField) {
        ofCode.reserve(c.dictionary.size());
        // Text and date columns are dictionary coded, so each distinct text is looked up once and
        // rows read their code's class.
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
            // Integers are cached by value, so each distinct number is turned to text and looked
            // up once.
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
    // Called with mutex_ held. The cache holds only for the same table and while the LayerData it
    // came from is alive.
    if (classesTable_ == &layer.Table() && !classesData_.expired()) {
        return classes_;
    }
    // Another layer's features, or the same file read again: they are classed by the values'
    // texts, which no longer come from the features first classified.
    KeepValueTextsLocked();
    // A layer without the field leaves every feature at -1.
    const int field = layer.FieldIndex(field_);
    classes_.assign(static_cast<size_t>(layer.FeatureCount()), -1);
    if (field >= 0) {
        ClassesOfColumn(
            layer.Table(), field, [this](const QString& text) { return ClassOfLocked(text); },
            classes_);
    }
    classesData_ = layer.Data();
    classesTable_ = &layer.Table();
    return classes_;
}

std::shared_ptr<Symbol> ValueMapRenderer::SymbolFor(const MapLayer& layer, int feature) const {
    std::lock_guard lock(mutex_);
    const std::vector<int>& classes = ClassesOf(layer);
    // A feature outside the layer's range counts as in no class.
    const int cls = feature >= 0 && static_cast<size_t>(feature) < classes.size()
                        ? classes[static_cast<size_t>(feature)]
                        : -1;
    if (cls >= 0)
        return SymbolOfClassLocked(cls);
    return useDefault_ ? defaultSymbol_ : nullptr;
}

void ValueMapRenderer::PlanSymbols(const MapLayer& layer, const std::vector<int>& features,
                                   SymbolPlan& plan) const {
    std::lock_guard lock(mutex_);
    const std::vector<int>& classes = ClassesOf(layer);
    // Each feature in `features` gets the index of its symbol in plan.symbols, or kNone when it is
    // not drawn.
    plan.Reset(features.size());
    // Per class (and last, for features in no class) its index in the plan, found on the
    // class's first feature; classes that share a symbol share its index.
    constexpr uint32_t kUnplanned = SymbolPlan::kNone - 1;
    const auto count = static_cast<size_t>(CountLocked());
    // One slot per class and a last one for features in no class.
    std::vector<uint32_t> planOfClass(count + 1, kUnplanned);
    std::unordered_map<const mapcontrol::Symbol*, uint32_t> planOfSymbol;
    // Classes made from the values mostly share one symbol: the table is asked only on a change.
    const mapcontrol::Symbol* last = nullptr;
    uint32_t lastIndex = SymbolPlan::kNone;
    const auto planned = [&](const std::shared_ptr<mapcontrol::Symbol>& symbol) {
        if (!symbol) {
            return SymbolPlan::kNone;
        }
        // e.g. a thousand classes all drawing as look_: the first adds look_ at index 0, and each
        // later one matches last and reuses 0 without the map.
        if (symbol.get() != last) {
            const auto [at, added] =
                planOfSymbol.try_emplace(symbol.get(), static_cast<uint32_t>(plan.symbols.size()));
            if (added) {
                plan.symbols.push_back(symbol);
            }
            last = symbol.get();
            lastIndex = at->second;
        }
        return lastIndex;
    };
    for (size_t i = 0; i < features.size(); ++i) {
        const auto f = static_cast<size_t>(features[i]);
        const int cls = f < classes.size() ? classes[f] : -1;
        uint32_t& index = planOfClass[cls >= 0 ? static_cast<size_t>(cls) : count];
        if (index == kUnplanned) {
            index = planned(cls >= 0 ? SymbolOfClassLocked(cls)
                                     : (useDefault_ ? defaultSymbol_ : nullptr));
        }
        plan.SetWhich(i, index);
    }
}

QStringList ValueMapRenderer::FieldsUsed() const {
    return {Field()};
}

}  // namespace mapcontrol

#pragma once

#include <vector>

#include <QHash>
#include <QString>

namespace mapcontrol {

// A list of distinct texts in the order they were first added (exact, case-sensitive
// comparison). Adding is constant time, so collecting a field's values over many records
// stays fast.
class Strings {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Empty text for an index out of range.
    QString Item(int i) const;
    // True when the text was new.
    bool Add(const QString& text);
    void Clear();

  private:
    std::vector<QString> items_;
    QHash<QString, int> index_;
};

}  // namespace mapcontrol

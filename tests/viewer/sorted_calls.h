#pragma once

#include <QStringList>

namespace viewer_tests {

// The calls a fake recorded, in an order of their own: for tests that check what was asked of it,
// not the order in which it was asked.
inline QStringList Sorted(QStringList calls) {
    calls.sort();
    return calls;
}

}  // namespace viewer_tests

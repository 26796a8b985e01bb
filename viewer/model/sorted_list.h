#pragma once

#include <QString>
#include <QStringList>

namespace viewer {

// The order of the windows' sorted lists: Portuguese alphabetical order without regard to
// letter case or accents ("Águas" beside "Aguazinha"), texts that differ only there ordered by
// their exact characters, so equal texts always end up side by side.
bool ListOrderLess(const QString& a, const QString& b);

// Sorts the entries in that order.
void SortListEntries(QStringList& entries);

}  // namespace viewer

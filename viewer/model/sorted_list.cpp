/*
 * Sorts list entries with one Brazilian Portuguese collator, built once on first use, that ignores
 * letter case and keeps punctuation and digits as plain characters.
 */
#include "viewer/model/sorted_list.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace viewer {

namespace {

const QCollator& ListCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

}  // namespace

bool ListOrderLess(const QString& a, const QString& b) {
    const int order = ListCollator().compare(a, b);
    if (order != 0) {
        return order < 0;
    }
    // The plain UTF-16 comparison breaks collator ties, so only identical texts compare equal.
    return a < b;
}

void SortListEntries(QStringList& entries) {
    std::sort(entries.begin(), entries.end(), ListOrderLess);
}

}  // namespace viewer

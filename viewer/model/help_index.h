#pragma once

// The keyword index of the help pages: its rows, the filter of the search box and the page
// file of a chosen row.

#include <QString>
#include <QStringList>

namespace viewer {

// Every row of the index: a keyword, blanks that push the rest out of sight, "*" and the page
// number. Grouped by page; a keyword listed twice stands twice.
QStringList HelpIndexRows();

// The page number of a row: its text after the first "*", outer blanks trimmed.
QString HelpPageOfRow(const QString& row);

// The rows whose lower-case text contains the lower-case filter, page marker included ("*2"
// finds pages 2 and 20 to 29), in the order of the sorted lists. An empty filter finds nothing.
QStringList FilterHelpTopics(const QStringList& rows, const QString& filter);

// The help folder on the boot drive, "<drive>:\ruzerorav\".
QString HelpFolder();

// The page file of a page number in the help folder ("29" gives "C:\ruzerorav\29.htm"). The name
// is looked up without regard to letter case, so "29.HTM" serves as well.
QString HelpPagePath(const QString& page);

}  // namespace viewer

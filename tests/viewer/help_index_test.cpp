// The help index: its rows, the filter of the search box, the page of a row and the page files
// installed with the program.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "platform/settings.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/model/help_index.h"

namespace {

// Takes each row's text before its first '*', with the spaces around it trimmed, so the padding
// and page marker drop out; a row without '*' gives the whole trimmed row.
QStringList Keywords(const QStringList& rows) {
    QStringList keywords;
    for (const QString& row : rows) {
        keywords << row.section(u'*', 0, 0).trimmed();
    }
    return keywords;
}

// A set, so a page named by several rows counts once, which lets the result be compared with the
// set of page files.
QSet<QString> Pages(const QStringList& rows) {
    QSet<QString> pages;
    for (const QString& row : rows) {
        pages << viewer::HelpPageOfRow(row);
    }
    return pages;
}

// The pages as kept with the sources, which the set-up installs.
QDir SourcePages() {
    // Two folders up from the fixtures folder, where the help sources sit beside the tests.
    return QDir(support::FixturesFolder() + "/../../help");
}

// Both cases must give the same rows in the same order. That list also shows that the filter keeps
// the index's own order.
TEST(HelpIndex, ZoomInAnyCaseListsTheSameEightKeywords) {
    const QStringList rows = viewer::HelpIndexRows();
    const QStringList lower = viewer::FilterHelpTopics(rows, "zoom");
    EXPECT_EQ(lower, viewer::FilterHelpTopics(rows, "ZOOM"));
    EXPECT_EQ(Keywords(lower),
              QStringList({"zoom", "zoom coordenadas", "zoom de pesquisa query", "zoom dentro",
                           "zoom fora", "zoom no mapa de navegação", "zoom pan", "zoom toll"}));
}

TEST(HelpIndex, PageMarkerIsPartOfTheRow) {
    // The filter searches the whole row, hidden marker included, so "*2" matches every page whose
    // number begins with 2: 23 rows in all across eight distinct pages.
    const QStringList found = viewer::FilterHelpTopics(viewer::HelpIndexRows(), "*2");
    EXPECT_EQ(Pages(found), QSet<QString>({"2", "20", "22", "25", "26", "27", "28", "29"}));
    EXPECT_EQ(found.size(), 7 + 1 + 1 + 1 + 4 + 4 + 4 + 1);
}

// An empty filter gives no rows rather than every row.
TEST(HelpIndex, EmptyFilterListsNothing) {
    EXPECT_TRUE(viewer::FilterHelpTopics(viewer::HelpIndexRows(), "").isEmpty());
}

TEST(HelpIndex, AccentsAndCaseOfKeywordsAreFound) {
    const QStringList rows = viewer::HelpIndexRows();
    // An upper-case query with an accent finds the lower-case keyword, so case folding covers
    // accented letters too.
    EXPECT_EQ(Keywords(viewer::FilterHelpTopics(rows, "DISTÂNCIA")), QStringList({"distância"}));
    EXPECT_EQ(Keywords(viewer::FilterHelpTopics(rows, "arcview")), QStringList({"ArcView"}));
}

TEST(HelpIndex, RowsHideTheirPageAfterTheKeywordAndRepeatsStay) {
    const QStringList rows = viewer::HelpIndexRows();
    // Repeated keywords such as "(" stay as separate rows. The page marker is pushed out of sight
    // by padding the keyword column to 120 characters.
    EXPECT_EQ(rows.size(), 98);
    EXPECT_EQ(Keywords(rows).count("("), 2);
    EXPECT_TRUE(rows.contains(QString("  '").leftJustified(120) + "*9"));
    const QString troca = viewer::FilterHelpTopics(rows, "troca de ambientes").value(0);
    EXPECT_TRUE(troca.startsWith("troca de ambientes - blend e mapas   "));
    // Spaces around the page number are dropped, and a row with no '*' has no page.
    EXPECT_EQ(viewer::HelpPageOfRow(troca), "29");
    EXPECT_EQ(viewer::HelpPageOfRow("  mapa   *  7  "), "7");
    EXPECT_EQ(viewer::HelpPageOfRow("sem marca"), "");
}

TEST(HelpIndex, PagesLieInRuzeroravOfTheBootDrive) {
    support::TestHome home;
    // The test home's boot drive gives C:\. Setting Registry/BOOTDIR moves the folder to the new
    // drive, and the page name just gains ".htm".
    EXPECT_EQ(viewer::HelpPagePath("29"), "C:\\ruzerorav\\29.htm");
    platform::SetSetting("Registry/BOOTDIR", "D:\\");
    EXPECT_EQ(viewer::HelpPagePath("1"), "D:\\ruzerorav\\1.htm");
}

// Equal sets fail both on an indexed page with no file and on a file that no row names; chopped(4)
// strips ".htm".
TEST(HelpPages, EveryIndexedPageHasItsFileAndEveryFileIsIndexed) {
    const QDir folder = SourcePages();
    ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
    QSet<QString> files;
    for (const QString& name : folder.entryList({"*.htm"}, QDir::Files)) {
        files << name.chopped(4);
    }
    EXPECT_EQ(files, Pages(viewer::HelpIndexRows()));
}

TEST(HelpPages, PagesArePortugueseHtmlInUtf8WithoutScripts) {
    const QDir folder = SourcePages();
    for (const QString& name : folder.entryList({"*.htm"}, QDir::Files)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // fromUtf8 replaces invalid byte sequences, so encoding the text again only gives the same
        // bytes when the file was valid UTF-8.
        const QString text = QString::fromUtf8(bytes);
        EXPECT_EQ(text.toUtf8(), bytes) << name.toStdString() << " is not UTF-8";
        EXPECT_TRUE(text.contains("<meta charset=\"utf-8\">")) << name.toStdString();
        EXPECT_TRUE(text.contains("lang=\"pt-BR\"")) << name.toStdString();
        EXPECT_FALSE(text.contains("<script", Qt::CaseInsensitive)) << name.toStdString();
    }
}

}  // namespace

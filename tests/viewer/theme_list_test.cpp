// The theme list as a plain model, without a window or a map: what each operation returns, what
// it leaves in the list and what its one observer hears.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "viewer/model/theme_list.h"

namespace {

// Builds "C:\dados\<base>.shp", so ThemeBaseName of the result gives back the base.
QString Path(const char* base) {
    return QStringLiteral("C:\\dados\\%1.shp").arg(QLatin1String(base));
}

// Copies a fresh entry's path and display text into a Theme; every other field keeps the Theme's
// own default.
Theme NewTheme(const char* base) {
    const ThemeEntry entry = NewThemeEntry(Path(base));
    Theme theme;
    theme.path = entry.path;
    theme.displayText = entry.displayText;
    return theme;
}

// Writes down every change it hears of, in order.
class Heard final : public ThemeListObserver {
  public:
    // Insert, Remove and Clear report through this whole-list call rather than naming a row, as
    // the table cases show.
    void ThemesReset() override { log << QStringLiteral("reset"); }
    void ThemeMoved(int from, int to) override {
        log << QStringLiteral("moved %1 %2").arg(from).arg(to);
    }
    // Single-row changes report the row, as SetChecked and SetDisplayText do in these tests.
    void ThemeChanged(int row) override { log << QStringLiteral("changed %1").arg(row); }

    QStringList log;
};

// One operation case: the operation, the value it must return, the bases left top first, the bases
// left checked, and the observer log.
struct Case {
    const char* name;
    std::function<bool(ThemeList&)> operation;  // returns what the operation returned
    bool returns;
    QStringList bases;    // the list afterwards, top first
    QStringList checked;  // the bases whose check mark is on afterwards
    QStringList heard;    // what the observer heard
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ThemeListOperations : public testing::TestWithParam<Case> {
  protected:
    // Three themes, "c" on top; "b" hidden.
    void SetUp() override {
        // Each insert at row 0 pushes the earlier themes down, so the list ends as c, b, a.
        for (const char* base : {"a", "b", "c"}) {
            themes_.Insert(0, NewTheme(base));
        }
        // Row 1 is "b", which leaves "c" and "a" checked.
        themes_.SetChecked(1, false);
        // The observer is attached only after setup, so the log holds the operation under test and
        // nothing of the fixture's own changes.
        themes_.SetObserver(&heard_);
    }

    ThemeList themes_;
    Heard heard_;
};

TEST_P(ThemeListOperations, ReturnLeaveAndTell) {
    const Case& c = GetParam();
    // Whatever the operation, the list is then read top first to collect every base and each
    // checked one.
    EXPECT_EQ(c.operation(themes_), c.returns);
    QStringList bases;
    QStringList checked;
    for (int i = 0; i < themes_.Count(); ++i) {
        const QString base = ThemeBaseName(themes_.At(i).path);
        bases << base;
        if (themes_.At(i).checked) {
            checked << base;
        }
    }
    EXPECT_EQ(bases, c.bases);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(heard_.log, c.heard);
}

// Out-of-range and no-op calls return false and tell the observer nothing. Move(1, 1) stays in
// place, and Move(0, 3) on three rows is past the end. A successful move reports its from and to
// rows, and the moved theme's check mark goes with it.
INSTANTIATE_TEST_SUITE_P(Table, ThemeListOperations,
                         testing::Values(Case{"InsertOnTop",
                                              [](ThemeList& t) {
                                                  // Insert gives no result of its own, so this case
                                                  // returns true itself.
                                                  t.Insert(0, NewTheme("d"));
                                                  return true;
                                              },
                                              true,
                                              {"d", "c", "b", "a"},
                                              {"d", "c", "a"},
                                              {"reset"}},
                                         Case{"RemoveTakesOnlyItsRow",
                                              [](ThemeList& t) { return t.Remove(1); },
                                              true,
                                              {"c", "a"},
                                              {"c", "a"},
                                              {"reset"}},
                                         Case{"RemoveOutsideChangesNothing",
                                              [](ThemeList& t) { return t.Remove(3); },
                                              false,
                                              {"c", "b", "a"},
                                              {"c", "a"},
                                              {}},
                                         Case{"RemoveBeforeTheTopChangesNothing",
                                              [](ThemeList& t) { return t.Remove(-1); },
                                              false,
                                              {"c", "b", "a"},
                                              {"c", "a"},
                                              {}},
                                         Case{"MoveDownCarriesTheCheckMark",
                                              [](ThemeList& t) { return t.Move(1, 2); },
                                              true,
                                              {"c", "a", "b"},
                                              {"c", "a"},
                                              {"moved 1 2"}},
                                         Case{"MoveToTheTop",
                                              [](ThemeList& t) { return t.Move(2, 0); },
                                              true,
                                              {"a", "c", "b"},
                                              {"a", "c"},
                                              {"moved 2 0"}},
                                         Case{"MoveInPlaceChangesNothing",
                                              [](ThemeList& t) { return t.Move(1, 1); },
                                              false,
                                              {"c", "b", "a"},
                                              {"c", "a"},
                                              {}},
                                         Case{"MovePastTheEndChangesNothing",
                                              [](ThemeList& t) { return t.Move(0, 3); },
                                              false,
                                              {"c", "b", "a"},
                                              {"c", "a"},
                                              {}},
                                         Case{"ShowAHiddenTheme",
                                              [](ThemeList& t) { return t.SetChecked(1, true); },
                                              true,
                                              {"c", "b", "a"},
                                              {"c", "b", "a"},
                                              {"changed 1"}},
                                         Case{"HideOutsideChangesNothing",
                                              [](ThemeList& t) { return t.SetChecked(5, false); },
                                              false,
                                              {"c", "b", "a"},
                                              {"c", "a"},
                                              {}},
                                         Case{"ClearEmptiesTheList",
                                              [](ThemeList& t) {
                                                  t.Clear();
                                                  // Clear returns nothing, so the case reports whether
                                                  // the list is empty afterwards.
                                                  return t.Empty();
                                              },
                                              true,
                                              {},
                                              {},
                                              {"reset"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One admission case: the path offered, the verdict it must get and the message for that verdict.
struct AdmissionCase {
    const char* name;
    QString path;
    ThemeAdmission admission;
    QString message;
};

void PrintTo(const AdmissionCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeListAdmission : public testing::TestWithParam<AdmissionCase> {};

// The list already holds "geologia" before any path is offered.
TEST_P(ThemeListAdmission, SaysWhyAThemeIsRefused) {
    ThemeList themes;
    themes.Insert(0, NewTheme("geologia"));
    const AdmissionCase& c = GetParam();
    EXPECT_EQ(themes.Admission(c.path), c.admission);
    EXPECT_EQ(AdmissionMessage(c.admission), c.message);
    // Admission only answers; it never inserts the path it was asked about.
    EXPECT_EQ(themes.Count(), 1);  // asking changes nothing
}

// A base name clash is refused whatever the folder, extension or kind, and letter case still
// separates themes. A file of no known kind gets its own message. An accepted path maps to an
// empty message.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeListAdmission,
    testing::Values(
        AdmissionCase{"NewShapefile", "C:\\b\\relevo.shp", ThemeAdmission::Accepted, QString()},
        AdmissionCase{"NewImage", "C:\\b\\relevo.tif", ThemeAdmission::Accepted, QString()},
        AdmissionCase{"SameBaseNameElsewhere", "D:\\x\\geologia.shp", ThemeAdmission::Duplicate,
                      kDuplicateThemeMessage},
        AdmissionCase{"SameBaseNameAsImage", "D:\\x\\geologia.v2.tif", ThemeAdmission::Duplicate,
                      kDuplicateThemeMessage},
        AdmissionCase{"OtherLetterCaseIsAnotherTheme", "C:\\dados\\GEOLOGIA.shp",
                      ThemeAdmission::Accepted, QString()},
        AdmissionCase{"NoThemeFile", "C:\\b\\notas.txt", ThemeAdmission::UnknownKind,
                      kUnknownThemeKindMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills the list to kMaxThemes with distinct base names "tema0", "tema1" and so on, so only the
// count can cause a refusal.
TEST(ThemeListAdmission, AFullListRefusesOneMore) {
    ThemeList themes;
    std::vector<Theme> full(static_cast<size_t>(kMaxThemes));
    for (size_t i = 0; i < full.size(); ++i) {
        full[i].path = QStringLiteral("C:\\t\\tema%1.shp").arg(i);
    }
    // Replace takes the whole prepared vector at once rather than inserting row by row.
    themes.Replace(std::move(full));
    EXPECT_EQ(themes.Admission(Path("novo")), ThemeAdmission::Full);
    EXPECT_EQ(AdmissionMessage(ThemeAdmission::Full), kTooManyThemesMessage);
    // With one row freed, the same path is accepted, so the limit is exactly kMaxThemes.
    themes.Remove(0);
    EXPECT_EQ(themes.Admission(Path("novo")), ThemeAdmission::Accepted);
}

// A label leaves the path alone, stores the comma-free text padded to kLabelWidth, and is heard as
// exactly one change of row 0.
TEST(ThemeListFields, ALabelChangesTheDisplayTextOnly) {
    ThemeList themes;
    Heard heard;
    themes.Insert(0, NewTheme("rios"));
    // The observer is attached after the insert so that only the label's notification is logged.
    themes.SetObserver(&heard);
    themes.SetDisplayText(0, LabelDisplayText(QStringLiteral("Rios, lagos")));
    EXPECT_EQ(themes.At(0).path, Path("rios"));
    EXPECT_EQ(themes.At(0).displayText, QString("Rios lagos").leftJustified(kLabelWidth));
    EXPECT_EQ(ThemeItemText(themes.At(0).Entry()),
              QString("Rios lagos").leftJustified(kLabelWidth) + "," + Path("rios"));
    EXPECT_EQ(heard.log, QStringList{QStringLiteral("changed 0")});
}

// Paths lists top first and keeps "C:\mapas,2024\geo.shp" whole. "D:\geo.tif" is then a duplicate
// because its base name "geo" matches that path's file name.
TEST(ThemeListFields, APathWithACommaStaysWhole) {
    ThemeList themes;
    Theme theme;
    theme.path = QStringLiteral("C:\\mapas,2024\\geo.shp");
    themes.Insert(0, NewTheme("a"));
    themes.Insert(0, theme);
    EXPECT_EQ(themes.Paths(), (QStringList{QStringLiteral("C:\\mapas,2024\\geo.shp"), Path("a")}));
    EXPECT_EQ(themes.Admission(QStringLiteral("D:\\geo.tif")), ThemeAdmission::Duplicate);
}

TEST(ThemeListFields, FlagsStayWithTheThemeAndOutsideRowsAreIgnored) {
    ThemeList themes;
    themes.Insert(0, NewTheme("a"));
    themes.Insert(0, NewTheme("b"));
    themes.SetStatistical(1, 1);
    // Row 7 is outside the two-row list; setting it is ignored, and reading it gives 0.
    themes.SetStatistical(7, 1);
    EXPECT_EQ(themes.Statistical(1), 1);
    EXPECT_EQ(themes.Statistical(7), 0);
    // Moving row 1 to row 0 carries the flag with the theme, so "a" on top now reads 1.
    EXPECT_TRUE(themes.Move(1, 0));
    EXPECT_EQ(themes.Statistical(0), 1);
    EXPECT_EQ(ThemeBaseName(themes.At(0).path), "a");
    const std::vector<ThemeEntry> entries = themes.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The flagged theme's entry still equals a fresh entry for its path.
    EXPECT_EQ(entries[0], NewThemeEntry(Path("a")));
}

}  // namespace

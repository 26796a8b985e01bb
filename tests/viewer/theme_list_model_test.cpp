// The theme-list model without a window: two maps and a list widget as its views, small
// shapefiles of its own, and after every operation of every sequence the check that the list,
// Map1 and Map2 hold the same themes in the same order with the same visibility and flags.

#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>
#include <ostream>
#include <vector>

#include "mapcontrol/layer.h"
#include "mapcontrol/map.h"
#include "platform/scripted_dialogs.h"
#include "support/shapefile_writer.h"
#include "support/test_home.h"
#include "viewer/themes/theme_list.h"

namespace {

using Operation = std::function<void(ThemeList&)>;

// One theme as a sequence should leave it: its base name, check mark and statistical flag.
struct Expected {
    QString base;
    bool checked;
    int statistical;
};

struct Sequence {
    const char* name;
    std::vector<Operation> operations;
    std::vector<Expected> themes;
    int messages;  // messages shown along the way
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

QString Path(const char* base) {
    return QStringLiteral("C:\\dados\\%1.shp").arg(QLatin1String(base));
}

Operation Add(const char* base) {
    return [base](ThemeList& themes) { themes.Add(Path(base)); };
}

Operation Load(std::vector<std::pair<const char*, bool>> project) {
    return [project](ThemeList& themes) {
        std::vector<ThemeEntry> entries;
        for (const auto& [base, checked] : project) {
            entries.push_back({ThemeItem(Path(base)), checked});
        }
        themes.LoadProject(entries);
    };
}

class ThemeListModel : public testing::TestWithParam<Sequence> {
  protected:
    void SetUp() override {
        // "cinza" gets the default colours whenever its layer is made; the others a palette.
        for (const char* base : {"a", "b", "c", "cinza"}) {
            ASSERT_TRUE(support::WriteShapefile(home_.DriveC() + "/dados/" + base + ".shp",
                                                wkbPoint, {}, {{support::PointWkt(1, 2), {}}}));
        }
        themes_.SetLayerLoaded([](mapcontrol::Layer&, const QString& path) {
            return path.contains(QLatin1String("cinza")) ? ThemeList::Colours::Default
                                                         : ThemeList::Colours::Own;
        });
    }

    void ExpectInStep(const std::string& step) const {
        SCOPED_TRACE(step);
        const int n = themes_.Count();
        ASSERT_EQ(list_.count(), n);
        ASSERT_EQ(map1_.Layers().Count(), n);
        ASSERT_EQ(map2_.Layers().Count(), n);
        for (int i = 0; i < n; ++i) {
            const Theme& theme = themes_.At(i);
            ASSERT_TRUE(theme.layer) << i;
            EXPECT_EQ(list_.item(i)->text(), theme.item) << i;
            EXPECT_EQ(list_.item(i)->checkState() == Qt::Checked, theme.checked) << i;
            EXPECT_EQ(map1_.Layers().Item(i), theme.layer) << i;
            EXPECT_EQ(map2_.Layers().Item(i), theme.layer) << i;
            EXPECT_EQ(theme.layer->Visible(), theme.checked) << i;
            EXPECT_EQ(theme.layer->Name(), LayerKeyOfItem(theme.item)) << i;
        }
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    mapcontrol::Map map1_;
    mapcontrol::Map map2_;
    QListWidget list_;
    ThemeList themes_{map1_, map2_, &list_};
};

TEST_P(ThemeListModel, ListAndBothMapsStayInStep) {
    const Sequence& sequence = GetParam();
    ExpectInStep("at start");
    for (size_t i = 0; i < sequence.operations.size(); ++i) {
        sequence.operations[i](themes_);
        ExpectInStep("after operation " + std::to_string(i + 1));
    }
    ASSERT_EQ(themes_.Count(), static_cast<int>(sequence.themes.size()));
    for (int i = 0; i < themes_.Count(); ++i) {
        const Expected& expected = sequence.themes[static_cast<size_t>(i)];
        EXPECT_EQ(ThemeBaseName(ThemePathOfItem(themes_.At(i).item)), expected.base) << i;
        EXPECT_EQ(themes_.At(i).checked, expected.checked) << i;
        EXPECT_EQ(themes_.At(i).statistical, expected.statistical) << i;
    }
    EXPECT_EQ(static_cast<int>(dialogs_.messages.size()), sequence.messages);
}

const Operation kReload = [](ThemeList& t) { t.Reload(); };

INSTANTIATE_TEST_SUITE_P(
    Table, ThemeListModel,
    testing::Values(
        Sequence{"AddedThemesGoOnTop",
                 {Add("a"), Add("b"), Add("c")},
                 {{"c", true, 0}, {"b", true, 0}, {"a", true, 0}},
                 0},
        Sequence{"RemoveTakesTheThemeFromListAndMaps",
                 {Add("a"), Add("b"), Add("c"), [](ThemeList& t) { t.Remove(1); },
                  [](ThemeList& t) { t.Remove(5); }},
                 {{"c", true, 0}, {"a", true, 0}},
                 0},
        Sequence{"MovedThemeTakesItsFlagAndCheckAlong",
                 {Add("a"), Add("b"), Add("c"), [](ThemeList& t) { t.SetStatistical(2, 1); },
                  [](ThemeList& t) { t.SetChecked(2, false); }, [](ThemeList& t) { t.Move(2, 0); },
                  [](ThemeList& t) { t.Move(0, 1); }, [](ThemeList& t) { t.Move(1, 3); }},
                 {{"c", true, 0}, {"a", false, 1}, {"b", true, 0}},
                 0},
        Sequence{"ReloadKeepsOrderChecksAndPaletteFlags",
                 {Add("a"), Add("cinza"), Add("b"), [](ThemeList& t) { t.SetChecked(0, false); },
                  [](ThemeList& t) { t.SetStatistical(1, 1); },
                  [](ThemeList& t) { t.SetStatistical(2, 1); }, kReload},
                 // A theme that got the default colours is no longer statistical.
                 {{"b", false, 0}, {"cinza", true, 0}, {"a", true, 1}},
                 0},
        Sequence{"ReloadDropsAThemeWhoseFileWentMissing",
                 {Load({{"a", true}, {"sumiu", false}, {"c", true}}), kReload},
                 {{"a", true, 0}, {"c", true, 0}},
                 1},
        Sequence{"ProjectReplacesEveryTheme",
                 {Add("a"), [](ThemeList& t) { t.SetStatistical(0, 1); },
                  Load({{"b", false}, {"a", true}})},
                 {{"b", false, 0}, {"a", true, 0}},
                 0},
        Sequence{
            "RefusedAddsChangeNothing",
            {Add("a"), Add("a"), Add("sumiu"), [](ThemeList& t) { t.Add("C:\\dados\\a.txt"); }},
            {{"a", true, 0}},
            3},
        Sequence{"AllChecksAndALabel",
                 {Add("a"), Add("b"), [](ThemeList& t) { t.SetAllChecked(false); },
                  [](ThemeList& t) { t.SetChecked(1, true); },
                  [](ThemeList& t) { t.SetItemText(0, LabelledThemeItem(t.At(0).item, "Rios")); }},
                 {{"b", false, 0}, {"a", true, 0}},
                 0},
        Sequence{"ClearEmptiesListAndMaps",
                 {Add("a"), Add("b"), [](ThemeList& t) { t.Clear(); }},
                 {},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeListModel, AProjectBeyondTheCapacityKeepsTheFirst2001Themes) {
    std::vector<ThemeEntry> entries(kMaxThemes + 1, ThemeEntry{ThemeItem(Path("a")), true});
    entries.back().item = ThemeItem(Path("b"));
    themes_.LoadProject(entries);
    ExpectInStep("after the project");
    EXPECT_EQ(themes_.Count(), kMaxThemes);
    EXPECT_EQ(ThemeBaseName(ThemePathOfItem(themes_.At(kMaxThemes - 1).item)), "a");
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kTooManyThemesMessage});

    // Full: one more theme is refused and nothing changes.
    dialogs_.messages.clear();
    EXPECT_FALSE(themes_.Add(Path("c")));
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kTooManyThemesMessage});
    ExpectInStep("after the refused add");
}

TEST_F(ThemeListModel, ALabelledEntryKeepsItsLayer) {
    ASSERT_TRUE(themes_.Add(Path("a")));
    const auto layer = themes_.At(0).layer;
    themes_.SetItemText(0, LabelledThemeItem(themes_.At(0).item, "Rios, lagos"));
    EXPECT_EQ(themes_.At(0).item,
              QString("Rios lagos").leftJustified(kLabelWidth) + "," + Path("a"));
    EXPECT_EQ(themes_.At(0).layer, layer);
    ExpectInStep("after the label");
}

}  // namespace

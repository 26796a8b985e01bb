// The theme list with its views but without a window: the list widget's adapter and the two
// maps kept in step, small shapefiles of its own, and after every operation of every sequence the
// check that the list, Map1 and Map2 hold the same themes in the same order with the same
// visibility and flags.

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
#include "viewer/model/theme_list.h"
#include "viewer/themes/theme_list_view.h"
#include "viewer/themes/theme_maps.h"

namespace {

// What an operation reaches: the model and the one place that keeps the maps in step with it.
struct Themes {
    ThemeList& list;
    ThemeMaps& maps;
    std::vector<QString>& messages;  // what the window would show, in order
};
using Operation = std::function<void(Themes&)>;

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

// An add as the window runs it: a refusal's message is shown.
void AddShowing(Themes& t, const QString& path) {
    const ThemeMaps::AddResult result = t.maps.Add(path);
    if (!result.message.isEmpty()) {
        t.messages.push_back(result.message);
    }
}

Operation Add(const char* base) {
    return [base](Themes& t) { AddShowing(t, Path(base)); };
}

Operation Load(std::vector<std::pair<const char*, bool>> project) {
    return [project](Themes& t) {
        std::vector<ThemeEntry> entries;
        for (const auto& [base, checked] : project) {
            ThemeEntry entry = NewThemeEntry(Path(base));
            entry.checked = checked;
            entries.push_back(entry);
        }
        const ThemeLoadReport report = t.maps.LoadProject(entries);
        if (!report.Empty()) {
            t.messages.push_back(ThemeLoadMessage(report));
        }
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
        maps_.SetLayerLoaded([](mapcontrol::Layer&, const QString& path) {
            return path.contains(QLatin1String("cinza")) ? ThemeMaps::Colours::Default
                                                         : ThemeMaps::Colours::Own;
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
            EXPECT_EQ(list_.item(i)->text(), ThemeItemText(theme.Entry())) << i;
            EXPECT_EQ(list_.item(i)->checkState() == Qt::Checked, theme.checked) << i;
            EXPECT_EQ(map1_.Layers().Item(i), theme.layer) << i;
            EXPECT_EQ(map2_.Layers().Item(i), theme.layer) << i;
            EXPECT_EQ(theme.layer->Visible(), theme.checked) << i;
            EXPECT_EQ(theme.layer->Name(), LayerKeyOf(theme.path)) << i;
        }
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    mapcontrol::Map map1_;
    mapcontrol::Map map2_;
    QListWidget list_;
    ThemeList themes_;
    ThemeListView view_{themes_, list_};
    ThemeMaps maps_{themes_, map1_, map2_};
    std::vector<QString> messages_;
    Themes reach_{themes_, maps_, messages_};
};

TEST_P(ThemeListModel, ListAndBothMapsStayInStep) {
    const Sequence& sequence = GetParam();
    ExpectInStep("at start");
    for (size_t i = 0; i < sequence.operations.size(); ++i) {
        sequence.operations[i](reach_);
        ExpectInStep("after operation " + std::to_string(i + 1));
    }
    ASSERT_EQ(themes_.Count(), static_cast<int>(sequence.themes.size()));
    for (int i = 0; i < themes_.Count(); ++i) {
        const Expected& expected = sequence.themes[static_cast<size_t>(i)];
        EXPECT_EQ(ThemeBaseName(themes_.At(i).path), expected.base) << i;
        EXPECT_EQ(themes_.At(i).checked, expected.checked) << i;
        EXPECT_EQ(themes_.At(i).statistical, expected.statistical) << i;
    }
    EXPECT_EQ(static_cast<int>(messages_.size()), sequence.messages);
    EXPECT_TRUE(dialogs_.messages.empty());  // the window shows them, not the themes
}

const Operation kReload = [](Themes& t) {
    const ThemeLoadReport report = t.maps.Reload();
    if (!report.Empty()) {
        t.messages.push_back(ThemeLoadMessage(report));
    }
};

INSTANTIATE_TEST_SUITE_P(
    Table, ThemeListModel,
    testing::Values(
        Sequence{"AddedThemesGoOnTop",
                 {Add("a"), Add("b"), Add("c")},
                 {{"c", true, 0}, {"b", true, 0}, {"a", true, 0}},
                 0},
        Sequence{"RemoveTakesTheThemeFromListAndMaps",
                 {Add("a"), Add("b"), Add("c"), [](Themes& t) { t.maps.Remove(1); },
                  [](Themes& t) { t.maps.Remove(5); }},
                 {{"c", true, 0}, {"a", true, 0}},
                 0},
        Sequence{
            "MovedThemeTakesItsFlagAndCheckAlong",
            {Add("a"), Add("b"), Add("c"), [](Themes& t) { t.list.SetStatistical(2, 1); },
             [](Themes& t) { t.maps.SetChecked(2, false); }, [](Themes& t) { t.maps.Move(2, 0); },
             [](Themes& t) { t.maps.Move(0, 1); }, [](Themes& t) { t.maps.Move(1, 3); }},
            {{"c", true, 0}, {"a", false, 1}, {"b", true, 0}},
            0},
        Sequence{"ReloadKeepsOrderChecksAndPaletteFlags",
                 {Add("a"), Add("cinza"), Add("b"), [](Themes& t) { t.maps.SetChecked(0, false); },
                  [](Themes& t) { t.list.SetStatistical(1, 1); },
                  [](Themes& t) { t.list.SetStatistical(2, 1); }, kReload},
                 // A theme that got the default colours is no longer statistical.
                 {{"b", false, 0}, {"cinza", true, 0}, {"a", true, 1}},
                 0},
        Sequence{"ReloadDropsAThemeWhoseFileWentMissing",
                 {Load({{"a", true}, {"sumiu", false}, {"c", true}}), kReload},
                 {{"a", true, 0}, {"c", true, 0}},
                 1},
        Sequence{"ProjectReplacesEveryTheme",
                 {Add("a"), [](Themes& t) { t.list.SetStatistical(0, 1); },
                  Load({{"b", false}, {"a", true}})},
                 {{"b", false, 0}, {"a", true, 0}},
                 0},
        Sequence{"RefusedAddsChangeNothing",
                 {Add("a"), Add("a"), Add("sumiu"),
                  [](Themes& t) { AddShowing(t, "C:\\dados\\a.txt"); }},
                 {{"a", true, 0}},
                 3},
        Sequence{"AllChecksAndALabel",
                 {Add("a"), Add("b"), [](Themes& t) { t.maps.SetAllChecked(false); },
                  [](Themes& t) { t.maps.SetChecked(1, true); },
                  [](Themes& t) { t.list.SetDisplayText(0, LabelDisplayText("Rios")); }},
                 {{"b", false, 0}, {"a", true, 0}},
                 0},
        Sequence{"ClearEmptiesListAndMaps",
                 {Add("a"), Add("b"), [](Themes& t) { t.maps.Clear(); }},
                 {},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeListModel, AProjectBeyondTheCapacityKeepsTheFirst2001Themes) {
    std::vector<ThemeEntry> entries(kMaxThemes + 1, NewThemeEntry(Path("a")));
    entries.back() = NewThemeEntry(Path("b"));
    const ThemeLoadReport report = maps_.LoadProject(entries);
    ExpectInStep("after the project");
    EXPECT_EQ(themes_.Count(), kMaxThemes);
    EXPECT_EQ(ThemeBaseName(themes_.At(kMaxThemes - 1).path), "a");
    // Reported once, for the window to say: not worded for adding a theme.
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(report.projectThemes, kMaxThemes + 1);
    EXPECT_EQ(report.leftOut, 1);
    EXPECT_TRUE(messages_.empty());

    // Full: one more theme is refused and nothing changes.
    const ThemeMaps::AddResult refused = maps_.Add(Path("c"));
    EXPECT_FALSE(refused.Added());
    EXPECT_EQ(refused.message, kTooManyThemesMessage);
    ExpectInStep("after the refused add");
}

TEST_F(ThemeListModel, ALabelledEntryKeepsItsLayer) {
    ASSERT_TRUE(maps_.Add(Path("a")).Added());
    const auto layer = themes_.At(0).layer;
    themes_.SetDisplayText(0, LabelDisplayText("Rios, lagos"));
    EXPECT_EQ(list_.item(0)->text(),
              QString("Rios lagos").leftJustified(kLabelWidth) + "," + Path("a"));
    EXPECT_EQ(themes_.At(0).path, Path("a"));
    EXPECT_EQ(themes_.At(0).layer, layer);
    ExpectInStep("after the label");
}

}  // namespace

// What turning transparency off gives back: the former looks of the themes the switch or a
// statistics classification changed, and nothing of the others.
#include <gtest/gtest.h>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "theme_windows_fixture.h"
#include "viewer/model/temporary_looks.h"
#include "viewer/model/theme_list.h"
#include "viewer/model/transparency.h"

namespace viewer_tests {
namespace {

class TemporaryLooksTest : public ThemeWindowsFixture {
  protected:
    // A theme of the list on the made shapefile, with a renderer of its own.
    std::shared_ptr<mapcontrol::MapLayer> ListTheme(const QString& stem, int statistical) {
        const QString path = MakeShapefile(stem, wkbPolygon, {{1, "a"}, {2, "b"}});
        const auto layer = AddTheme(path);
        layer->SetRenderer(mapcontrol::CreateValueMapRenderer());
        Theme theme;
        theme.path = path;
        theme.statistical = statistical;
        theme.layer = layer;
        themes_.Insert(0, std::move(theme));
        return layer;
    }
    int Row(const std::shared_ptr<mapcontrol::MapLayer>& layer) const {
        for (int row = 0; row < themes_.Count(); ++row) {
            if (themes_.At(row).layer == layer) {
                return row;
            }
        }
        return -1;
    }

    ThemeList themes_;
    TemporaryLooks looks_;
};

// A theme made see-through and then classified by statistics ends as it was before both; the
// theme the user classified by hand keeps its classes.
TEST_F(TemporaryLooksTest, ThemesChangedForAWhileGetTheirFirstLookBackAndNoOtherChanges) {
    const auto classified = ListTheme("classificado", 1);
    const auto seeThrough = ListTheme("transparente", 1);
    const auto classes = classified->Renderer();
    const auto own = seeThrough->Renderer();

    looks_.Remember(seeThrough, themes_.Statistical(Row(seeThrough)));
    themes_.SetStatistical(Row(seeThrough), 0);
    ASSERT_TRUE(ApplyTransparentRenderer(*seeThrough));
    looks_.Remember(seeThrough, themes_.Statistical(Row(seeThrough)));
    seeThrough->SetRenderer(mapcontrol::CreateValueMapRenderer());  // statistics over it
    themes_.SetStatistical(Row(seeThrough), 1);

    looks_.PutBack(themes_);
    EXPECT_EQ(seeThrough->Renderer(), own);
    EXPECT_EQ(themes_.Statistical(Row(seeThrough)), 1);
    EXPECT_EQ(classified->Renderer(), classes);
    EXPECT_EQ(themes_.Statistical(Row(classified)), 1);
    EXPECT_TRUE(looks_.Empty());
}

// A theme deleted since, or loaded again as a new layer, is not touched.
TEST_F(TemporaryLooksTest, ThemesNoLongerInTheListKeepWhatTheyHave) {
    const auto deleted = ListTheme("apagado", 0);
    const auto kept = ListTheme("mantido", 0);
    const auto ownKept = kept->Renderer();
    looks_.Remember(deleted, 0);
    looks_.Remember(kept, 0);
    const auto seeThroughDeleted = ApplyTransparentRenderer(*deleted);
    ASSERT_TRUE(ApplyTransparentRenderer(*kept));
    themes_.Remove(Row(deleted));
    themes_.SetStatistical(Row(kept), 1);

    looks_.PutBack(themes_);
    EXPECT_EQ(deleted->Renderer(), seeThroughDeleted);
    EXPECT_EQ(kept->Renderer(), ownKept);
    EXPECT_EQ(themes_.Statistical(Row(kept)), 0);
    EXPECT_EQ(themes_.Count(), 1);
}

}  // namespace
}  // namespace viewer_tests

// After a theme is added the tool switch enables identify when a shapefile theme is on the map,
// and help otherwise.

#include <QDir>
#include <QFileInfo>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "support/test_data.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

using ToolSwitch = ViewerFixture;

// Each name is resolved through SamplePath. A .shp file becomes a map layer and anything else
// becomes an image layer.
struct LayerRow {
    const char* name;
    std::vector<const char*> files;  // added in this order; the last is on top
    bool identifyEnabled;
    bool helpEnabled;
};

// Both buttons are disabled first, so their final state must come from EnableToolButtons. A
// shapefile anywhere in the stack, even under a picture, enables identify. Without a shapefile,
// help is enabled instead.
TEST_F(ToolSwitch, IdentifyWithAShapefileThemeHelpWithPicturesOnly) {
    const LayerRow rows[] = {
        {"shapefile", {"nc.shp"}, true, false},
        {"picture only", {"geomatrix.tif"}, false, true},
        {"picture over a shapefile", {"nc.shp", "geomatrix.tif"}, true, false},
        {"no theme", {}, false, true},
    };
    for (const LayerRow& row : rows) {
        SCOPED_TRACE(row.name);
        TForm1& form = MakeForm();
        form.SpeedButton6->setEnabled(false);
        form.SpeedButton16->setEnabled(false);
        for (const char* file : row.files) {
            const QString path = support::SamplePath(file);
            if (!QFileInfo::exists(path)) {
                // GTEST_SKIP leaves the whole test body, so a missing sample also skips the rows
                // after it.
                GTEST_SKIP() << "sample data missing: " << path.toStdString();
            }
            std::shared_ptr<mapcontrol::Layer> layer;
            if (QString(file).endsWith(".shp")) {
                layer = mapcontrol::CreateMapLayer();
            } else {
                layer = mapcontrol::CreateImageLayer();
            }
            layer->SetFile(path);
            ASSERT_TRUE(form.Map1->Layers().Add(layer)) << file;
        }
        form.EnableToolButtons();
        EXPECT_EQ(form.SpeedButton6->isEnabled(), row.identifyEnabled);
        EXPECT_EQ(form.SpeedButton16->isEnabled(), row.helpEnabled);
    }
}

}  // namespace
}  // namespace viewer_tests

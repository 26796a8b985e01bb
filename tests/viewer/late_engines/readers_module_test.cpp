// The file readers' module beside the program, loaded with the first theme or picture. This suite
// does not link the readers in, as the program: before the first theme the module is not in the
// process; afterwards themes, searches, labels and pictures work through it; a module that is
// missing or is not ours is said in a message naming its file, and asked again, it tries again.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "mapcontrol/error.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/file_readers.h"
#include "module_checks.h"
#include "support/test_data.h"

namespace {

TEST(ReadersLoadedLate, FirstThemeLoadsTheModuleThenThemesAndPicturesWork) {
    QUINTARA_SAMPLE_OR_SKIP(counties, "nc.shp");
    QUINTARA_SAMPLE_OR_SKIP(picture, "geomatrix.tif");
    ASSERT_FALSE(Mapped(mapcontrol::kReadersModuleFile));

    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(counties);
    ASSERT_TRUE(layer->Open()) << layer->LastError().toStdString();
    EXPECT_TRUE(Mapped(mapcontrol::kReadersModuleFile));
    EXPECT_EQ(layer->FeatureCount(), 100);
    // OGR's attribute filter and geometry predicates, through the module.
    EXPECT_EQ(layer->SearchExpression(QStringLiteral("NAME = 'Ashe'")).Count(), 1);
    EXPECT_EQ(layer->SearchExpression(QStringLiteral("NAME = ")).Count(), 0);
    const mapcontrol::Rectangle e = layer->Extent();
    const mapcontrol::Shape box = mapcontrol::Shape::FromRectangle(
        {e.left, e.left + e.Width() / 4, e.top, e.top - e.Height() / 4});
    const int near = layer->SearchByDistance(box, 0).Count();
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 100);
    mapcontrol::Point anchor;
    ASSERT_TRUE(mapcontrol::LabelPlacer::LabelAnchor(*layer, 0, anchor));
    EXPECT_TRUE(layer->Geometry().Bounds(0).Contains(anchor));

    auto image = mapcontrol::CreateImageLayer();
    image->SetFile(picture);
    ASSERT_TRUE(image->Open()) << image->LastError().toStdString();
    EXPECT_TRUE(image->HasGeoreference());
    const QImage view = image->ReadForView(image->Extent(), QSize(20, 20));
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(qAlpha(view.pixel(10, 10)), 255);
}

TEST(ReadersModule, ModuleThatCannotBeLoadedIsSaidAndTriedAgain) {
    for (const BadModule& bad : BadModules()) {
        SCOPED_TRACE(bad.name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(mapcontrol::kReadersModuleFile));
        ASSERT_TRUE(bad.make(file));
        mapcontrol::ReadersModule module(folder.path());
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                module.Get();
                ADD_FAILURE() << "the module was loaded";
            } catch (const mapcontrol::MapControlError& e) {
                const QString message = e.Message();
                EXPECT_TRUE(message.startsWith("Não foi possível carregar o módulo"))
                    << message.toStdString();
                EXPECT_TRUE(message.contains(file)) << message.toStdString();
                EXPECT_TRUE(message.contains(QString::fromUtf8(bad.reason)))
                    << message.toStdString();
            }
        }
    }
}

}  // namespace

// The sample project that the set-up writes: a second run keeps what the user saved under its
// name, and the project opens with the set-up's palettes on the counties and census sectors and
// with the county boundaries drawn dark over them. Pictures of both places are saved.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <cmath>
#include <set>

#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "support/test_data.h"
#include "viewer/model/theme_list.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

const QString kSampleDataScript =
    QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../scripts/sample_data.sh");

class SampleProject : public ViewerFixture {
  protected:
    void SetUp() override {
        for (const char* set : {"naturalearth_lowres", "naturalearth_cities", "nc", "olinda1"}) {
            if (support::ExistingSample(QString(set) + ".shp").isEmpty()) {
                GTEST_SKIP() << "sample data missing: " << set;
            }
        }
        support::CopySamples(Folder(), {"naturalearth_*", "nc.*", "olinda1.*", "*.tif"});
        for (const char* picture : {"geomatrix.tif", "olinda_dem.tif"}) {
            if (!QFile::exists(Folder() + "/" + picture)) {
                GTEST_SKIP() << "sample data missing: " << picture;
            }
        }
    }

    QString Folder() const { return home_.DriveC() + "/amostra"; }

    // The set-up's sample step on a folder that already holds the data sets (nothing is
    // downloaded then).
    void RunSetUp() {
        QProcess setUp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUINTARA_SAMPLES", Folder());
        setUp.setProcessEnvironment(env);
        setUp.start("bash", {kSampleDataScript});
        ASSERT_TRUE(setUp.waitForFinished(120000));
        ASSERT_EQ(setUp.exitCode(), 0) << setUp.readAllStandardError().toStdString();
    }

    // The set-up's sample step, then the sample project opened on a main window of 1024 x 730.
    TForm1& OpenAfterSetUp() {
        RunSetUp();
        TForm1& form = MakeForm();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1024, 730);
        form.show();
        form.LoadStartupProject({"*C:\\amostra\\amostra.jjj"});
        return form;
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Distinct colours of Map1's picture inside the box, in pixels of every fourth row and column.
    std::set<QRgb> ColoursIn(TForm1& form, const mapcontrol::Rectangle& box) {
        form.Map1->SetExtent(box);
        QCoreApplication::processEvents();
        const QImage picture = form.Map1->grab().toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                colours.insert(picture.pixel(x, y));
            }
        }
        return colours;
    }

    int ClassesOf(TForm1& form, const QString& layerName) {
        for (int i = 0; i < form.Map1->Layers().Count(); ++i) {
            auto layer =
                std::dynamic_pointer_cast<mapcontrol::MapLayer>(form.Map1->Layers().Item(i));
            if (layer && layer->Name() == layerName) {
                auto renderer =
                    std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(layer->Renderer());
                return renderer ? renderer->ValueCount() : 0;
            }
        }
        return -1;
    }
};

TEST_F(SampleProject, SecondSetUpKeepsTheUsersProject) {
    RunSetUp();
    const QString project = Folder() + "/amostra.jjj";
    ASSERT_TRUE(QFile::exists(project));
    for (const char* palette : {"nc.cor", "olinda1.cor", "nc_limites.cor"}) {
        EXPECT_TRUE(QFile::exists(Folder() + "/" + palette)) << palette;
    }
    QFile edit(project);
    ASSERT_TRUE(edit.open(QIODevice::Append));
    edit.write("nc.shp\r\n");
    edit.close();
    const QByteArray users = Read(project);
    QFile palette(Folder() + "/nc.cor");
    ASSERT_TRUE(palette.open(QIODevice::WriteOnly | QIODevice::Truncate));
    palette.write("NAME,1\r\nAshe,0,0,255,0\r\n");
    palette.close();

    RunSetUp();
    EXPECT_EQ(Read(project), users);
    EXPECT_EQ(Read(Folder() + "/nc.cor"), QByteArray("NAME,1\r\nAshe,0,0,255,0\r\n"));
}

// The project an earlier set-up wrote (a class for every city) is the set-up's own and is
// brought up to date; the cities then come as one class.
TEST_F(SampleProject, SetUpReplacesTheProjectOfAnEarlierSetUp) {
    const QString blanks(26, ' ');
    QByteArray earlier;
    for (const char* name :
         {"naturalearth_cities", "nc_limites", "olinda1", "nc", "naturalearth_lowres"}) {
        earlier += (QString(name) + ".shp" + blanks + ",amostra\\" + name + ".shp\r\n").toLatin1();
    }
    QFile project(Folder() + "/amostra.jjj");
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(earlier);
    project.close();
    RunSetUp();
    EXPECT_TRUE(Read(Folder() + "/amostra.jjj")
                    .startsWith("cidades.shp" + blanks.toLatin1() + ",amostra\\cidades.shp\r\n"));
    EXPECT_EQ(Read(Folder() + "/cidades.cor"), QByteArray("tipo,1\r\ncidade,150,0,0,0,6\r\n"));
}

TEST_F(SampleProject, OpensWithItsPalettesAndVisibleCountyOutlines) {
    TForm1& form = OpenAfterSetUp();
    ASSERT_EQ(form.CheckListBox1->count(), 5);
    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    EXPECT_GT(ClassesOf(form, "nc"), 10);
    EXPECT_GT(ClassesOf(form, "olinda1"), 20);
    EXPECT_EQ(ClassesOf(form, "nc_limites"), 3);

    // North Carolina: many county colours and dark boundaries among them.
    const std::set<QRgb> carolina = ColoursIn(form, Box(-84.4, -75.4, 33.8, 36.6));
    EXPECT_GT(carolina.size(), 10u);
    const bool darkLines = std::any_of(carolina.begin(), carolina.end(), [](QRgb c) {
        return qRed(c) <= 110 && qGreen(c) <= 60 && qBlue(c) <= 50;
    });
    EXPECT_TRUE(darkLines);
    form.grab().save(support::ArtifactsFolder() + "/sample_project_carolina_1024x730.png");

    // Olinda: its neighbourhoods in colours of their own.
    const std::set<QRgb> olinda = ColoursIn(form, Box(-34.91, -34.82, -8.04, -7.96));
    EXPECT_GT(olinda.size(), 15u);
    form.grab().save(support::ArtifactsFolder() + "/sample_project_olinda_1024x730.png");
}

// Every sample theme, the pictures too, lies in the degrees of the others: added to the sample
// project, none stretches the map's full extent and the scale box shows its whole number. The
// project's legend starts with the one class of the cities, then the county boundaries.
TEST_F(SampleProject, EverySampleThemeShowsBesideTheOthers) {
    TForm1& form = OpenAfterSetUp();
    ASSERT_EQ(form.CheckListBox1->count(), 5);
    form.SpeedButton18Click();
    ASSERT_GE(form.ListBox1->count(), 4);
    const QString blanks(72, ' ');
    QStringList first;
    for (int i = 0; i < 4; ++i) {
        first << form.ListBox1->item(i)->text();
    }
    EXPECT_EQ(first, (QStringList{" ***cidades.shp***" + blanks + ",tipo", "cidade", "  ",
                                  " ***nc_limites.shp***" + blanks + ",SID74"}));

    for (const char* picture : {"geomatrix.tif", "olinda_dem.tif"}) {
        dialogs_.openFileNames.push_back(QString("C:\\amostra\\") + picture);
        form.SpeedButton3Click();
    }
    ASSERT_EQ(form.CheckListBox1->count(), 7);
    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();

    const mapcontrol::Rectangle full = form.Map1->FullExtent();
    EXPECT_GE(full.left, -180.0 - 1e-6);
    EXPECT_LE(full.right, 180.0 + 1e-6);
    EXPECT_GE(full.bottom, -90.0 - 1e-6);
    EXPECT_LE(full.top, 90.0 + 1e-6);
    auto& layers = form.Map1->Layers();
    const mapcontrol::Rectangle world = layers.Item("naturalearth_lowres")->Extent();
    for (int i = 0; i < layers.Count(); ++i) {
        const mapcontrol::Rectangle e = layers.Item(i)->Extent();
        EXPECT_TRUE(e.left < world.right && world.left < e.right && e.bottom < world.top &&
                    world.bottom < e.top)
            << layers.Item(i)->Name().toStdString();
    }
    // The elevations of Olinda lie under its census sectors.
    const mapcontrol::Rectangle dem = layers.Item("olinda_dem.tif")->Extent();
    const mapcontrol::Rectangle sectors = layers.Item("olinda1")->Extent();
    EXPECT_TRUE(dem.left < sectors.right && sectors.left < dem.right && dem.bottom < sectors.top &&
                sectors.bottom < dem.top);
    EXPECT_LT(std::abs(dem.Width() - sectors.Width()), 0.01);

    const QLineEdit& scaleBox = *form.Edit4;
    EXPECT_LE(QFontMetrics(scaleBox.font()).horizontalAdvance(scaleBox.text()),
              scaleBox.contentsRect().width())
        << scaleBox.text().toStdString();
    form.grab().save(support::ArtifactsFolder() + "/sample_project_with_pictures_1024x730.png");
}

}  // namespace
}  // namespace viewer_tests

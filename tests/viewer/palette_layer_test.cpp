// Palette files on real layers: reading a palette into a theme's renderer, and writing it back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/value_map_renderer.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/model/palette_file.h"

using mapcontrol::Bgr;
using support::FixturesFolder;
using support::SamplesFolder;

namespace {

// Fixture that works on a MapLayer directly, without the window. Each test has its own drive C,
// where shapefiles are copied or written and palettes are placed. The palette functions get the
// Windows-style path of the shapefile.
class PaletteLayerTest : public ::testing::Test {
  protected:
    // Copies a sample shapefile into C:\dados of the test's drive C; returns its Windows path.
    QString CopySample(const QString& stem) {
        // An empty return tells the caller that the sample is missing, so the test can skip.
        const QString from = SamplesFolder();
        if (!QFileInfo::exists(from + "/" + stem + ".shp")) {
            return {};
        }
        QDir().mkpath(home_.DriveC() + "/dados");
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
            QFile::copy(from + "/" + stem + ext, home_.DriveC() + "/dados/" + stem + ext);
        }
        return "C:\\dados\\" + stem + ".shp";
    }

    // Maps "C:\dados\x.shp" to a native path under the test's drive C. It drops the first three
    // characters, the drive letter, colon and backslash, and so expects a path of that form.
    QString Native(const QString& windowsPath) const {
        QString rest = windowsPath.mid(3);
        rest.replace('\\', '/');
        return home_.DriveC() + "/" + rest;
    }

    // An open failure is reported through EXPECT with the layer's last error, yet the layer is
    // still returned.
    std::shared_ptr<mapcontrol::MapLayer> Open(const QString& windowsPath) {
        auto layer = mapcontrol::CreateMapLayer();
        layer->SetFile(Native(windowsPath));
        EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
        return layer;
    }

    // A small shapefile made through OGR: one feature per value of the text field VALOR.
    QString MakeShapefile(const QString& stem, OGRwkbGeometryType type,
                          const std::vector<QString>& values) {
        // Feature i is the point (i, i) or the line from (i, 0) to (i+1, 1). Only its VALOR text,
        // at most 40 characters wide, matters to the palette.
        std::vector<support::ShapeFeature> rows;
        for (size_t i = 0; i < values.size(); ++i) {
            const double x = static_cast<double>(i);
            rows.push_back({type == wkbPoint ? support::PointWkt(x, x)
                                             : support::LineWkt({{x, 0}, {x + 1, 1}}),
                            {values[i].toStdString()}});
        }
        EXPECT_TRUE(support::WriteShapefile(home_.DriveC() + "/dados/" + stem + ".shp", type,
                                            {{"VALOR", OFTString, 40}}, rows));
        return "C:\\dados\\" + stem + ".shp";
    }

    void WriteFile(const QString& windowsPath, const QByteArray& bytes) {
        QFile file(Native(windowsPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives null when the layer's renderer is not a value renderer, so tests assert on it before
    // use.
    static std::shared_ptr<mapcontrol::ValueMapRenderer> ValueMap(
        const mapcontrol::MapLayer& layer) {
        return std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(layer.Renderer());
    }

    static int ClassOf(const mapcontrol::ValueMapRenderer& renderer, const QString& value) {
        return renderer.ClassOf(value);
    }

    support::TestHome home_;
};

// OLINDA1.cor beside the lower-case olinda1.shp is still found. An empty string from
// LoadPaletteBeside means there is nothing to report.
TEST_F(PaletteLayerTest, Windows1252PaletteColoursOlindaByNeighbourhood) {
    const QString shp = CopySample("olinda1");
    if (shp.isEmpty()) {
        GTEST_SKIP() << "sample data missing";
    }
    // Upper-case stem and extension beside a lower-case shapefile, as palettes come from Windows.
    QFile::copy(FixturesFolder() + "/palettes/olinda1_bairros.cor",
                home_.DriveC() + "/dados/OLINDA1.cor");
    const auto layer = Open(shp);
    ASSERT_EQ(palette::LoadPaletteBeside(*layer, shp), QString());

    const auto renderer = ValueMap(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "NM_BAIR");
    EXPECT_EQ(renderer->SymbolType(), 2);
    EXPECT_EQ(renderer->ValueCount(), 32);  // 31 neighbourhoods and the empty (NULL) value

    struct Expected {
        const char* value;
        quint32 color;
        int style;
    };
    // When a value appears on two lines, the later line wins, as for Sítio Novo. Style 9 is kept
    // on reading.
    const Expected expected[] = {
        {"São Benedito", Bgr(200, 30, 40), 0},
        {"Sítio Novo", Bgr(15, 125, 205), 3},  // the later of two lines wins
        {"Caixa D'Água", Bgr(250, 200, 0), 7},
        {"Águas Compridas", Bgr(0, 90, 0), 1},
        {"Alto da Nação", Bgr(120, 60, 180), 9},
    };
    for (const Expected& e : expected) {
        const int cls = ClassOf(*renderer, QString::fromUtf8(e.value));
        ASSERT_GE(cls, 0) << e.value;
        EXPECT_EQ(renderer->Symbol(cls)->Color(), e.color) << e.value;
        EXPECT_EQ(renderer->Symbol(cls)->Style(), e.style) << e.value;
    }
    // Style 99 is no fill style: the colour is taken, the style stays.
    const int atlantico = ClassOf(*renderer, QString::fromUtf8("Jardim Atlântico"));
    ASSERT_GE(atlantico, 0);
    EXPECT_EQ(renderer->Symbol(atlantico)->Color(), Bgr(1, 2, 3));
    EXPECT_EQ(renderer->Symbol(atlantico)->Style(), 0);
    // A neighbourhood the palette does not list keeps the control's default colour.
    const int amparo = ClassOf(*renderer, "Amparo");
    ASSERT_GE(amparo, 0);
    EXPECT_EQ(renderer->Symbol(amparo)->Color(), mapcontrol::DefaultClassColor(amparo));

    // And the features draw with those symbols.
    const int field = layer->FieldIndex("NM_BAIR");
    int coloured = 0;
    for (int f = 0; f < layer->FeatureCount(); ++f) {
        if (layer->ValueAsString(f, field) == QString::fromUtf8("São Benedito")) {
            EXPECT_EQ(layer->SymbolOf(f)->Color(), Bgr(200, 30, 40));
            ++coloured;
        }
    }
    EXPECT_GT(coloured, 0);
}

// Classes follow the order in which values are first met in the features, c, a, b, not sorted
// order. The palette's single class b therefore lands at index 2 with colour (1, 2, 3), style 2
// and size 8.
TEST_F(PaletteLayerTest, ValuesInFirstMetOrder) {
    const QString shp = MakeShapefile("ordem", wkbPoint, {"c", "a", "c", "b", "a"});
    WriteFile("C:\\dados\\ordem.cor", "VALOR,1\r\nb,1,2,3,2,8\r\n");
    const auto layer = Open(shp);
    ASSERT_EQ(palette::LoadPaletteBeside(*layer, shp), QString());
    const auto renderer = ValueMap(*layer);
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->ValueCount(), 3);
    EXPECT_EQ(renderer->Value(0), "c");
    EXPECT_EQ(renderer->Value(1), "a");
    EXPECT_EQ(renderer->Value(2), "b");
    EXPECT_EQ(renderer->SymbolType(), 0);
    EXPECT_EQ(renderer->Symbol(2)->Color(), Bgr(1, 2, 3));
    EXPECT_EQ(renderer->Symbol(2)->Style(), 2);
    EXPECT_EQ(renderer->Symbol(2)->Size(), 8);
}

// A colour-only point line keeps the class's style, 0 here, and sets size 0. A line with a style
// but no size gets size 6.
TEST_F(PaletteLayerTest, PointLineWithColourOnlyKeepsStyleAndGetsSize0) {
    const QString shp = MakeShapefile("pontos", wkbPoint, {"a", "b"});
    WriteFile("C:\\dados\\PONTOS.COR", "VALOR,2\r\na,9,8,7\r\nb,1,1,1,3\r\n");
    const auto layer = Open(shp);
    ASSERT_EQ(palette::LoadPaletteBeside(*layer, shp), QString());
    const auto renderer = ValueMap(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(9, 8, 7));
    EXPECT_EQ(renderer->Symbol(0)->Style(), 0);
    EXPECT_EQ(renderer->Symbol(0)->Size(), 0);
    EXPECT_EQ(renderer->Symbol(1)->Style(), 3);
    EXPECT_EQ(renderer->Symbol(1)->Size(), 6);
}

// Line styles up to 4 are taken, and 5 leaves the class at 0. Line c carries a sixth field, and
// its style 2 is still taken.
TEST_F(PaletteLayerTest, LineStylesUpTo4) {
    const QString shp = MakeShapefile("rios", wkbLineString, {"a", "b", "c"});
    WriteFile("C:\\dados\\rios.cor", "VALOR,3\r\na,1,2,3,4\r\nb,1,2,3,5\r\nc,1,2,3,2,3\r\n");
    const auto layer = Open(shp);
    ASSERT_EQ(palette::LoadPaletteBeside(*layer, shp), QString());
    const auto renderer = ValueMap(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->SymbolType(), 1);
    EXPECT_EQ(renderer->Symbol(0)->Style(), 4);
    EXPECT_EQ(renderer->Symbol(1)->Style(), 0);  // 5 is no line style
    EXPECT_EQ(renderer->Symbol(2)->Style(), 2);
}

// Without a palette beside the shapefile, the layer keeps the very same renderer object and the
// message is empty.
TEST_F(PaletteLayerTest, NoPaletteLeavesLayerAlone) {
    const QString shp = MakeShapefile("sem", wkbPoint, {"a"});
    const auto layer = Open(shp);
    const auto before = layer->Renderer();
    EXPECT_EQ(palette::LoadPaletteBeside(*layer, shp), QString());
    EXPECT_EQ(layer->Renderer(), before);
}

// The header's field OUTRO is not in the layer, so the message names it and the renderer set
// before stays, the same object.
TEST_F(PaletteLayerTest, UnknownFieldIsReportedAndRendererKept) {
    const QString shp = MakeShapefile("campo", wkbPoint, {"a"});
    WriteFile("C:\\dados\\campo.cor", "OUTRO,1\r\na,1,2,3,0,5\r\n");
    const auto layer = Open(shp);
    const auto before = mapcontrol::CreateValueMapRenderer();
    layer->SetRenderer(before);
    const QString message = palette::LoadPaletteBeside(*layer, shp);
    EXPECT_TRUE(message.contains("OUTRO")) << message.toStdString();
    EXPECT_EQ(layer->Renderer(), before);
}

// Takes the first eleven distinct non-empty values in feature order. Class i gets style i and
// colour Bgr(20*i, 255-i, 3*i). The classes are saved as a polygon palette and read back through a
// freshly opened layer. For example, i = 10 gives Bgr(200, 245, 30) and reads back style 0.
TEST_F(PaletteLayerTest, PolygonRoundTripOfStyles0To10) {
    const QString shp = CopySample("olinda1");
    if (shp.isEmpty()) {
        GTEST_SKIP() << "sample data missing";
    }
    const auto layer = Open(shp);
    // Classes as a user leaves them: the first eleven neighbourhoods with fill styles 0 to 10.
    auto written = mapcontrol::CreateValueMapRenderer();
    written->SetField("NM_BAIR");
    written->SetSymbolType(2);
    const int field = layer->FieldIndex("NM_BAIR");
    std::vector<QString> values;
    // The loop stops at eleven values or at the last feature, whichever comes first.
    for (int f = 0; f < layer->FeatureCount() && values.size() < 11; ++f) {
        const QString v = layer->ValueAsString(f, field);
        if (!v.isEmpty() && std::find(values.begin(), values.end(), v) == values.end()) {
            values.push_back(v);
        }
    }
    written->SetValueCount(static_cast<int>(values.size()));
    for (int i = 0; i < written->ValueCount(); ++i) {
        written->SetValue(i, values[static_cast<size_t>(i)]);
        written->Symbol(i)->SetStyle(i);
        written->Symbol(i)->SetColor(Bgr(20 * i, 255 - i, 3 * i));
    }
    // The palette written beside the shapefile takes the lower-case name olinda1.cor.
    palette::SavePaletteBeside(shp, *written, palette::PaletteKind::Polygon);
    EXPECT_TRUE(QFileInfo::exists(home_.DriveC() + "/dados/olinda1.cor"));

    const auto reread = Open(shp);
    ASSERT_EQ(palette::LoadPaletteBeside(*reread, shp), QString());
    const auto renderer = ValueMap(*reread);
    ASSERT_TRUE(renderer);
    for (int i = 0; i < written->ValueCount(); ++i) {
        const int cls = renderer->ClassOf(written->Value(i));
        ASSERT_GE(cls, 0);
        EXPECT_EQ(renderer->Symbol(cls)->Color(), Bgr(20 * i, 255 - i, 3 * i)) << i;
        EXPECT_EQ(renderer->Symbol(cls)->Style(), i <= 7 ? i : 0) << i;
    }
}

// Writing while CAIXA.COR exists leaves a single palette, not two that differ only in case. Its
// content is the new point palette, with size 0 written as 6.
TEST_F(PaletteLayerTest, WritingOverAnUpperCasePaletteReplacesIt) {
    const QString shp = MakeShapefile("caixa", wkbPoint, {"a"});
    WriteFile("C:\\dados\\CAIXA.COR", "VALOR,1\r\na,1,1,1,0,5\r\n");
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField("VALOR");
    renderer->SetSymbolType(0);
    renderer->SetValueCount(1);
    renderer->SetValue(0, "a");
    renderer->Symbol(0)->SetColor(Bgr(7, 7, 7));
    renderer->Symbol(0)->SetSize(0);
    palette::SavePaletteBeside(shp, *renderer, palette::PaletteKind::Point);
    // One palette beside the theme, not two that differ in letter case only.
    const QStringList cors =
        QDir(home_.DriveC() + "/dados").entryList({"*.cor", "*.COR"}, QDir::Files);
    ASSERT_EQ(cors.size(), 1) << cors.join(' ').toStdString();
    QFile file(home_.DriveC() + "/dados/" + cors.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("VALOR,1\r\na,7,7,7,0,6\r\n"));
}

// A palette edited by hand: the junk line's class keeps the default colour instead of black, the
// line past the count still colours its class, and the message names the file and both lines.
TEST_F(PaletteLayerTest, JunkLinesAreNamedAndTheGoodLinesKept) {
    const QString shp = MakeShapefile("mapa", wkbLineString, {"1", "2", "3"});
    WriteFile("C:\\dados\\Mapa.Cor", "VALOR,2\r\n1,abc,xyz,,0\r\n2,0,0,255,1\r\n3,0,128,0,2\r\n");
    const auto layer = Open(shp);
    const QString message = palette::LoadPaletteBeside(*layer, shp);
    EXPECT_TRUE(message.contains("C:\\dados\\Mapa.Cor")) << message.toStdString();
    EXPECT_TRUE(message.contains("A linha 2 foi ignorada")) << message.toStdString();
    EXPECT_TRUE(message.contains("A linha 1 declara 2 classes, mas a linha 4"))
        << message.toStdString();
    const auto renderer = ValueMap(*layer);
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->ValueCount(), 3);
    // Class 0's line was unreadable, so it keeps the default colour for index 0.
    EXPECT_EQ(renderer->Symbol(0)->Color(), mapcontrol::DefaultClassColor(0));
    EXPECT_EQ(renderer->Symbol(1)->Color(), Bgr(0, 0, 255));
    EXPECT_EQ(renderer->Symbol(1)->Style(), 1);
    EXPECT_EQ(renderer->Symbol(2)->Color(), Bgr(0, 128, 0));
    EXPECT_EQ(renderer->Symbol(2)->Style(), 2);
}

}  // namespace

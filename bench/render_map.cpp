// render_map: draws one shapefile the way the map widget does and reports the times, for the
// comparison with MapServer's map2img (bench/compare_render.sh).
//
//   render_map SHAPEFILE OUT.png WIDTH HEIGHT full|zoom16 REPEATS [MARKER.png]
//
// SHAPEFILE may also name a benchmark data set ("synthetic-polygons", "synthetic-points",
// "synthetic-polygons-1m-id", ...; see map_synthetic_data.h), written on first use, or be
// "theme:FILE".
//
// The data sets with an ID field (synthetic-polygons-1m-id and -id-first) and any "theme:FILE"
// are coloured as the viewer colours a theme opened without a palette: one class per value of
// the table's last field, all blue (colour_ms times making those classes). Otherwise a layer with
// an integer field CLASS is coloured by it in the benchmark's ten class colours, and any other
// gets one grey symbol. All have black one-pixel outlines (polygons); points are 3-pixel circles
// but for a theme's, which are the viewer's. Each repeat renders the picture (render_ms, the part
// map2img reports as msDrawMap) and then encodes it as PNG (encode_ms, its msSaveImage). With
// REPEATS 1 the program is one whole run: open, read, colour, draw, write, as map2img's.
// MARKER.png, when given for a point layer, receives the marker picture that is stamped at every
// point.
// Prints the file, its shape type, the class colours (class_color=) or the theme's one colour
// (theme_color=), load_ms, colour_ms, the first render (first_render_ms), the medians of
// render_ms over the redraws (the renders after the first) and of encode_ms over the repeats,
// and the fitted extent, one "name=value" per line.
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "map_layers_common.h"
#include "mapcontrol/render_job.h"
#include "mapcontrol/symbol_style.h"
#include "mapcontrol/view_transform.h"
#include "viewer/model/default_renderer.h"

namespace {

// Qt's PNG quality 85 is zlib level 1, the level the map file asks of map2img: both sides then
// spend the same effort on compression, and the comparison is about drawing.
constexpr int kPngQuality = 85;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The redraws: every render after the first, or the first when it is the only one.
std::vector<double> Redraws(const std::vector<double>& renders) {
    return renders.size() > 1 ? std::vector<double>(renders.begin() + 1, renders.end()) : renders;
}

int Fail(const char* message) {
    std::fprintf(stderr, "render_map: %s\n", message);
    return 1;
}

void Symbolise(mapcontrol::MapLayer& layer, bool asTheme) {
    if (asTheme) {
        ApplyDefaultRenderer(layer);
        return;
    }
    const int type = layer.ShapeType() == 23   ? mapcontrol::Symbol::Fill
                     : layer.ShapeType() == 22 ? mapcontrol::Symbol::Line
                                               : mapcontrol::Symbol::Marker;
    if (layer.FieldIndex("CLASS") >= 0) {
        layer.SetRenderer(benchdata::ClassRenderer(type));
        return;
    }
    auto symbol = layer.Symbol();
    symbol->SetSymbolType(type);
    symbol->SetColor(mapcontrol::Bgr(200, 200, 200));
    symbol->SetOutline(true);
    symbol->SetOutlineColor(0);
    symbol->SetSize(type == mapcontrol::Symbol::Marker ? 3 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 7 && argc != 8) {
        return Fail(
            "usage: render_map SHAPEFILE OUT.png WIDTH HEIGHT full|zoom16 REPEATS "
            "[MARKER.png]");
    }
    QString file = QString::fromLocal8Bit(argv[1]);
    const QLatin1String themePrefix("theme:");
    const bool asTheme =
        file.startsWith(themePrefix) || file.startsWith(QLatin1String("synthetic-polygons-1m-id"));
    if (file.startsWith(themePrefix)) {
        file = file.mid(themePrefix.size());
    }
    file = benchdata::ResolveDataSet(file);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QSize size(std::atoi(argv[3]), std::atoi(argv[4]));
    const bool zoom = QByteArray(argv[5]) == "zoom16";
    const int repeats = std::max(1, std::atoi(argv[6]));
    if (size.isEmpty()) {
        return Fail("width and height must be positive");
    }

    QElapsedTimer clock;
    clock.start();
    auto layer = benchdata::OpenLayer(file);
    if (!layer) {
        return Fail("cannot open the shapefile");
    }
    const double loadMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    Symbolise(*layer, asTheme);
    const double colourMs = clock.nsecsElapsed() / 1e6;

    mapcontrol::Rectangle area = layer->Extent();
    if (zoom) {
        area.ScaleRectangle(0.25);
    }
    mapcontrol::MapSettings settings;
    settings.size = size;
    settings.extent = mapcontrol::FitToAspect(area, size);
    settings.layers = {layer};

    std::vector<double> renderTimes;
    std::vector<double> encodeTimes;
    QByteArray png;
    for (int i = 0; i < repeats; ++i) {
        clock.restart();
        mapcontrol::RenderJob job(settings);
        QImage image = job.Run();
        renderTimes.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Drawn over an opaque background, every pixel is opaque: written as RGB, as map2img's.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        image.save(&buffer, "PNG", kPngQuality);
        encodeTimes.push_back(clock.nsecsElapsed() / 1e6);
    }
    QFile target(out);
    if (!target.open(QIODevice::WriteOnly) || target.write(png) != png.size()) {
        return Fail("cannot write the picture");
    }
    if (argc == 8 && layer->ShapeType() != 23 && layer->ShapeType() != 22) {
        QPoint hotSpot;
        const auto symbol =
            layer->Renderer() ? layer->Renderer()->SymbolFor(*layer, 0) : layer->Symbol();
        if (!mapcontrol::MarkerImage(*symbol, hotSpot).save(QString::fromLocal8Bit(argv[7]))) {
            return Fail("cannot write the marker picture");
        }
    }
    const mapcontrol::Rectangle& e = settings.extent;
    std::printf("file=%s\nshape_type=%d\n", file.toLocal8Bit().constData(), layer->ShapeType());
    if (asTheme) {
        const QColor c = mapcontrol::ToQColor(kDefaultThemeColor);
        std::printf("theme_color=%d %d %d\n", c.red(), c.green(), c.blue());
    } else if (layer->FieldIndex("CLASS") >= 0) {
        for (int i = 0; i < benchdata::kClasses; ++i) {
            const QColor c = mapcontrol::ToQColor(benchdata::ClassColor(i));
            std::printf("class_color=%d %d %d %d\n", i, c.red(), c.green(), c.blue());
        }
    }
    std::printf(
        "load_ms=%.1f\ncolour_ms=%.1f\nfirst_render_ms=%.2f\nrender_ms=%.2f\nencode_ms=%.2f\n"
        "extent=%.6f %.6f %.6f %.6f\n",
        loadMs, colourMs, renderTimes.front(), Median(Redraws(renderTimes)), Median(encodeTimes),
        e.left, e.bottom, e.right, e.top);
    return 0;
}

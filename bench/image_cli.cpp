// Draws windows of a large RGB GeoTIFF the way a redraw does (the image layer reads the window at
// screen size and paints it onto the map picture) and reads the same windows with a plain GDAL
// RasterIO into a byte buffer, in interleaved pairs; checks that both give the same pixels and
// prints the median times per view, then the ratios.
//
//   image_cli PICTURE [RUNS]
//
// PICTURE is made (a colour pattern, tiled, uncompressed) when it does not exist yet; its size
// comes from IMAGE_WIDTH and IMAGE_HEIGHT (default 12000 x 9600).
#include <gdal_priv.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mapcontrol/factories.h"
#include "mapcontrol/view_transform.h"

namespace {

using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

bool MakePicture(const std::string& path, int width, int height) {
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    char** options = CSLSetNameValue(nullptr, "TILED", "YES");
    GDALDatasetUniquePtr ds(gtiff->Create(path.c_str(), width, height, 3, GDT_Byte, options));
    CSLDestroy(options);
    if (!ds) {
        return false;
    }
    double transform[6] = {500000, 2.0, 0, 9000000, 0, -2.0};
    ds->SetGeoTransform(transform);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<size_t>(x) * 3;
            row[i] = static_cast<uint8_t>(x * 7 + y);
            row[i + 1] = static_cast<uint8_t>(y * 3 + (x >> 4));
            row[i + 2] = static_cast<uint8_t>((x ^ y) & 0xff);
        }
        if (ds->RasterIO(GF_Write, 0, y, width, 1, row.data(), width, 1, GDT_Byte, 3, nullptr, 3, 0,
                         1, nullptr) != CE_None) {
            return false;
        }
    }
    return true;
}

struct View {
    const char* name;
    double column, row, columns, rows;  // the window in the picture's pixels
    int width, height;                  // the screen
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_cli PICTURE [RUNS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    GDALAllRegister();
    if (!QFileInfo::exists(QString::fromStdString(path)) &&
        !MakePicture(path, EnvInt("IMAGE_WIDTH", 12000), EnvInt("IMAGE_HEIGHT", 9600))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    auto layer = mapcontrol::CreateImageLayer();
    layer->SetFile(QString::fromStdString(path));
    if (!layer->Open()) {
        std::fprintf(stderr, "%s\n", layer->LastError().toUtf8().constData());
        return 1;
    }
    GDALDatasetUniquePtr peer(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    const int w = peer->GetRasterXSize();
    const int h = peer->GetRasterYSize();
    const auto& t = layer->GeoTransform();
    std::printf("picture: %d x %d RGB, tiled, %lld bytes\n", w, h,
                static_cast<long long>(QFileInfo(QString::fromStdString(path)).size()));

    // The whole picture, a sixteenth of it, and a window at one picture pixel per screen pixel;
    // screens of the picture's shape, so that the window fills them.
    const int sw = 1280;
    const int sh = static_cast<int>(static_cast<long long>(sw) * h / w);
    const View views[] = {
        {"full", 0, 0, static_cast<double>(w), static_cast<double>(h), sw, sh},
        {"zoom16", w * 0.375, h * 0.375, w / 4.0, h / 4.0, sw, sh},
        {"native", w * 0.25, h * 0.25, static_cast<double>(sw), static_cast<double>(sh), sw, sh},
    };

    double worst = 0;
    std::vector<std::string> lines;
    for (const View& v : views) {
        const mapcontrol::Rectangle extent{t[0] + v.column * t[1],
                                           t[0] + (v.column + v.columns) * t[1],
                                           t[3] + v.row * t[5], t[3] + (v.row + v.rows) * t[5]};
        const mapcontrol::ViewTransform transform(extent, QSize(v.width, v.height));
        QImage screen(v.width, v.height, QImage::Format_ARGB32_Premultiplied);
        std::vector<uint8_t> buffer(static_cast<size_t>(v.width) * v.height * 3);

        // The map picture's background is the render's, not the layer's: filled before timing.
        const auto ours = [&] {
            QPainter painter(&screen);
            layer->Draw(painter, transform);
        };
        const auto plain = [&] {
            GDALRasterIOExtraArg extra;
            INIT_RASTERIO_EXTRA_ARG(extra);
            extra.eResampleAlg = GRIORA_NearestNeighbour;
            extra.bFloatingPointWindowValidity = TRUE;
            extra.dfXOff = v.column;
            extra.dfYOff = v.row;
            extra.dfXSize = v.columns;
            extra.dfYSize = v.rows;
            const int ix = static_cast<int>(v.column);
            const int iy = static_cast<int>(v.row);
            const int iw = std::min(w - ix, static_cast<int>(std::ceil(v.column + v.columns)) - ix);
            const int ih = std::min(h - iy, static_cast<int>(std::ceil(v.row + v.rows)) - iy);
            if (peer->RasterIO(GF_Read, ix, iy, iw, ih, buffer.data(), v.width, v.height, GDT_Byte,
                               3, nullptr, 3, static_cast<GSpacing>(v.width) * 3, 1,
                               &extra) != CE_None) {
                std::fprintf(stderr, "RasterIO failed\n");
                std::exit(1);
            }
        };
        screen.fill(Qt::white);
        ours();  // warm-up: both sides find the file in the page cache
        plain();

        std::vector<double> ourTimes, plainTimes;
        for (int r = 0; r < runs; ++r) {
            // Each side goes first in every other pair.
            screen.fill(Qt::white);
            const auto timeOurs = [&] {
                const auto start = Clock::now();
                ours();
                ourTimes.push_back(Seconds(Clock::now() - start));
            };
            const auto timePlain = [&] {
                const auto start = Clock::now();
                plain();
                plainTimes.push_back(Seconds(Clock::now() - start));
            };
            if (r % 2 == 0) {
                timeOurs();
                timePlain();
            } else {
                timePlain();
                timeOurs();
            }
        }

        long long differ = 0;
        for (int y = 0; y < v.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            for (int x = 0; x < v.width; ++x) {
                const uint8_t* p = &buffer[(static_cast<size_t>(y) * v.width + x) * 3];
                if (line[x] != qRgb(p[0], p[1], p[2])) {
                    ++differ;
                }
            }
        }
        const double ratio = Median(ourTimes) / Median(plainTimes);
        worst = std::max(worst, ratio);
        std::printf(
            "view=%s window %.0f x %.0f -> %d x %d: ours %.2f ms, RasterIO %.2f ms, "
            "pixels differing %lld of %lld\n",
            v.name, v.columns, v.rows, v.width, v.height, Median(ourTimes) * 1e3,
            Median(plainTimes) * 1e3, differ, static_cast<long long>(v.width) * v.height);
        if (differ != 0) {
            std::fprintf(stderr, "pictures differ in view %s\n", v.name);
            return 1;
        }
        char line[96];
        std::snprintf(line, sizeof line, "image_ratio=%.3f view=%s", ratio, v.name);
        lines.emplace_back(line);
    }
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
    std::printf("image_ratio=%.3f\n", worst);
    return 0;
}

#include "mapcontrol/image_layer.h"

#include "mapcontrol/error.h"
#include "mapcontrol/view_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gdal_priv.h>
#include <QFileInfo>
#include <QPainter>

namespace mapcontrol {

struct ImageLayer::Dataset {
    GDALDatasetUniquePtr handle;
};

namespace {

// GDAL on Debian has no MrSID driver; say so instead of a generic failure.
bool IsMrSid(const QString& path) {
    return path.endsWith(QStringLiteral(".sid"), Qt::CaseInsensitive);
}

struct BandLayout {
    int red = 0, green = 0, blue = 0, alpha = 0;  // 1-based band numbers, 0 = none
    const GDALColorTable* palette = nullptr;
};

BandLayout LayoutOf(GDALDataset& ds) {
    BandLayout layout;
    const int count = ds.GetRasterCount();
    for (int b = 1; b <= count; ++b) {
        switch (ds.GetRasterBand(b)->GetColorInterpretation()) {
            case GCI_RedBand:
                layout.red = b;
                break;
            case GCI_GreenBand:
                layout.green = b;
                break;
            case GCI_BlueBand:
                layout.blue = b;
                break;
            case GCI_AlphaBand:
                layout.alpha = b;
                break;
            default:
                break;
        }
    }
    if (layout.red && layout.green && layout.blue)
        return layout;
    layout = {};
    if (count >= 3) {
        layout.red = 1;
        layout.green = 2;
        layout.blue = 3;
        if (count >= 4 && ds.GetRasterBand(4)->GetColorInterpretation() == GCI_AlphaBand) {
            layout.alpha = 4;
        }
        return layout;
    }
    layout.red = layout.green = layout.blue = 1;
    if (ds.GetRasterBand(1)->GetColorInterpretation() == GCI_PaletteIndex) {
        layout.palette = ds.GetRasterBand(1)->GetColorTable();
    }
    if (count == 2 && ds.GetRasterBand(2)->GetColorInterpretation() == GCI_AlphaBand) {
        layout.alpha = 2;
    }
    return layout;
}

// Reads one band of the window into bytes; values outside 0..255 (16-bit, float grids) are
// stretched from the band's minimum to its maximum. Nodata cells are flagged in `nodata`.
bool ReadBand(GDALRasterBand* band, double x, double y, double w, double h, int bw, int bh,
              bool nearest, std::vector<uint8_t>& out, std::vector<uint8_t>& nodata) {
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = nearest ? GRIORA_NearestNeighbour : GRIORA_Bilinear;
    extra.bFloatingPointWindowValidity = TRUE;
    extra.dfXOff = x;
    extra.dfYOff = y;
    extra.dfXSize = w;
    extra.dfYSize = h;
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const int iw =
        std::max(1, std::min(band->GetXSize() - ix, static_cast<int>(std::ceil(x + w)) - ix));
    const int ih =
        std::max(1, std::min(band->GetYSize() - iy, static_cast<int>(std::ceil(y + h)) - iy));
    const size_t n = static_cast<size_t>(bw) * static_cast<size_t>(bh);
    std::vector<double> values(n);
    if (band->RasterIO(GF_Read, ix, iy, iw, ih, values.data(), bw, bh, GDT_Float64, 0, 0, &extra) !=
        CE_None) {
        return false;
    }
    int hasNoData = FALSE;
    const double noDataValue = band->GetNoDataValue(&hasNoData);
    double low = 0;
    double high = 255;
    if (band->GetRasterDataType() != GDT_Byte) {
        double minMax[2] = {0, 255};
        if (band->ComputeRasterMinMax(TRUE, minMax) == CE_None) {
            low = minMax[0];
            high = minMax[1];
        }
    }
    const double scale = high > low ? 255.0 / (high - low) : 0.0;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = values[i];
        if (hasNoData && (v == noDataValue || (std::isnan(v) && std::isnan(noDataValue)))) {
            nodata[i] = 1;
        }
        out[i] = static_cast<uint8_t>(std::clamp(std::lround((v - low) * scale), 0L, 255L));
    }
    return true;
}

// Reads the raster window (x, y, w, h in columns and rows) resampled to bw x bh pixels.
QImage ReadTile(GDALDataset& ds, double x, double y, double w, double h, int bw, int bh) {
    const BandLayout layout = LayoutOf(ds);
    const bool nearest =
        layout.palette != nullptr || (static_cast<double>(bw) < w && layout.red == layout.blue);
    const size_t n = static_cast<size_t>(bw) * static_cast<size_t>(bh);
    std::vector<uint8_t> nodata(n, 0);
    std::vector<uint8_t> red, green, blue, alpha;
    auto read = [&](int band, std::vector<uint8_t>& out) {
        return ReadBand(ds.GetRasterBand(band), x, y, w, h, bw, bh, nearest || layout.palette, out,
                        nodata);
    };
    if (!read(layout.red, red))
        return {};
    if (layout.palette || layout.green == layout.red) {
        green = blue = red;
    } else if (!read(layout.green, green) || !read(layout.blue, blue)) {
        return {};
    }
    if (layout.alpha && !read(layout.alpha, alpha))
        return {};

    QImage tile(bw, bh, QImage::Format_ARGB32);
    for (int y = 0; y < bh; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < bw; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x);
            int a = alpha.empty() ? 255 : alpha[i];
            if (nodata[i])
                a = 0;
            if (layout.palette) {
                const GDALColorEntry* entry = layout.palette->GetColorEntry(red[i]);
                if (!entry) {
                    line[x] = qRgba(0, 0, 0, 0);
                    continue;
                }
                line[x] = qRgba(entry->c1, entry->c2, entry->c3, std::min<int>(a, entry->c4));
            } else {
                line[x] = qRgba(red[i], green[i], blue[i], a);
            }
        }
    }
    return tile;
}

}  // namespace

QString ImageLayer::ReadFailure() const {
    return QStringLiteral("Não foi possível ler a imagem %1: %2")
        .arg(File(), QString::fromUtf8(CPLGetLastErrorMsg()));
}

ImageLayer::ImageLayer() : dataset_(std::make_unique<Dataset>()) {}

ImageLayer::~ImageLayer() = default;

QString ImageLayer::Name() const {
    return FileNameOf(File());
}

bool ImageLayer::IsOpen() const {
    return dataset_->handle != nullptr;
}

void ImageLayer::Close() {
    std::lock_guard lock(readMutex_);
    dataset_->handle.reset();
    width_ = height_ = 0;
    georeferenced_ = false;
}

bool ImageLayer::Open() {
    try {
        return OpenDataset();
    } catch (const std::exception& e) {
        Close();
        SetLastError(QStringLiteral("Cannot read the picture %1: %2")
                         .arg(File(), QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool ImageLayer::OpenDataset() {
    Close();
    const QString path = File();
    if (!QFileInfo(path).isFile()) {
        SetLastError(QStringLiteral("File not found: %1").arg(path));
        return false;
    }
    if (IsMrSid(path)) {
        SetLastError(QStringLiteral("MrSID pictures cannot be read: %1").arg(path));
        return false;
    }
    GDALAllRegister();
    const QByteArray native = path.toUtf8();
    GDALDatasetUniquePtr ds(
        GDALDataset::Open(native.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!ds || ds->GetRasterCount() < 1) {
        SetLastError(QStringLiteral("Cannot read the picture %1: %2")
                         .arg(path, QString::fromUtf8(CPLGetLastErrorMsg())));
        return false;
    }
    width_ = ds->GetRasterXSize();
    height_ = ds->GetRasterYSize();
    double gt[6];
    georeferenced_ = ds->GetGeoTransform(gt) == CE_None && gt[1] != 0 && gt[5] != 0;
    if (georeferenced_) {
        std::copy(gt, gt + 6, transform_.begin());
    } else {
        transform_ = {0, 1, 0, static_cast<double>(height_), 0, -1};
    }
    std::lock_guard lock(readMutex_);
    dataset_->handle = std::move(ds);
    SetLastError({});
    return true;
}

Rectangle ImageLayer::Extent() const {
    if (!IsOpen())
        return {};
    // The bounding box of the four corners, so that rotated pictures fit in it too.
    const auto& t = transform_;
    double xs[4], ys[4];
    int i = 0;
    for (double col : {0.0, static_cast<double>(width_)}) {
        for (double row : {0.0, static_cast<double>(height_)}) {
            xs[i] = t[0] + col * t[1] + row * t[2];
            ys[i] = t[3] + col * t[4] + row * t[5];
            ++i;
        }
    }
    return Rectangle{*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4),
                     *std::max_element(ys, ys + 4), *std::min_element(ys, ys + 4)};
}

QImage ImageLayer::ReadForView(const Rectangle& view, QSize pixels) const {
    try {
        return ReadWindow(view, pixels);
    } catch (const std::exception&) {
        return {};
    }
}

void ImageLayer::Draw(QPainter& painter, const ViewTransform& view) const {
    try {
        painter.drawImage(QPoint(0, 0), ReadWindow(view.Extent(), view.Size()));
    } catch (const MapControlError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw MapControlError(
            QStringLiteral("Memória insuficiente para ler a imagem %1").arg(File()));
    }
}

QImage ImageLayer::ReadWindow(const Rectangle& view, QSize pixels) const {
    std::lock_guard lock(readMutex_);
    GDALDataset* ds = dataset_->handle.get();
    if (!ds || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Rectangle v = view.Normalized();
    if (v.Width() <= 0 || v.Height() <= 0)
        return image;
    if (transform_[2] != 0 || transform_[4] != 0)
        return DrawRotated(*ds, v, std::move(image));

    // The view in raster (column, row) coordinates.
    const double c0 = (v.left - transform_[0]) / transform_[1];
    const double c1 = (v.right - transform_[0]) / transform_[1];
    const double r0 = (v.top - transform_[3]) / transform_[5];
    const double r1 = (v.bottom - transform_[3]) / transform_[5];
    const double colLow = std::min(c0, c1);
    const double colHigh = std::max(c0, c1);
    const double rowLow = std::min(r0, r1);
    const double rowHigh = std::max(r0, r1);
    const double wc0 = std::max(0.0, colLow);
    const double wc1 = std::min<double>(width_, colHigh);
    const double wr0 = std::max(0.0, rowLow);
    const double wr1 = std::min<double>(height_, rowHigh);
    if (wc0 >= wc1 || wr0 >= wr1)
        return image;

    // Where the window lands on the screen (pixel 0,0 at the view's top-left).
    const double sx0 = (transform_[0] + wc0 * transform_[1] - v.left) / v.Width() * pixels.width();
    const double sx1 = (transform_[0] + wc1 * transform_[1] - v.left) / v.Width() * pixels.width();
    const double sy0 =
        (v.top - (transform_[3] + wr0 * transform_[5])) / v.Height() * pixels.height();
    const double sy1 =
        (v.top - (transform_[3] + wr1 * transform_[5])) / v.Height() * pixels.height();
    const bool flipX = sx1 < sx0;  // columns run westwards
    const bool flipY = sy1 < sy0;  // rows run northwards
    const int dx = static_cast<int>(std::lround(std::min(sx0, sx1)));
    const int dy = static_cast<int>(std::lround(std::min(sy0, sy1)));
    const int bw = std::max(1, static_cast<int>(std::lround(std::max(sx0, sx1))) - dx);
    const int bh = std::max(1, static_cast<int>(std::lround(std::max(sy0, sy1))) - dy);

    QImage tile = ReadTile(*ds, wc0, wr0, wc1 - wc0, wr1 - wr0, bw, bh);
    if (tile.isNull())
        throw MapControlError(ReadFailure());
    if (flipX || flipY)
        tile = tile.mirrored(flipX, flipY);
    QPainter painter(&image);
    painter.drawImage(QPoint(dx, dy), tile);
    return image;
}

// A picture whose world file or geotransform rotates it: read it whole at about screen
// resolution and let the painter place it through the affine transform.
QImage ImageLayer::DrawRotated(GDALDataset& ds, const Rectangle& v, QImage image) const {
    const Rectangle box = Extent();
    if (!box.Intersects(v))
        return image;
    const double onScreen = std::max(box.Width() / v.Width() * image.width(),
                                     box.Height() / v.Height() * image.height());
    const double reduce = std::max(1.0, std::max(width_, height_) / std::max(1.0, onScreen));
    const int tw = std::clamp(static_cast<int>(std::ceil(width_ / reduce)), 1, width_);
    const int th = std::clamp(static_cast<int>(std::ceil(height_ / reduce)), 1, height_);
    const QImage tile = ReadTile(ds, 0, 0, width_, height_, tw, th);
    if (tile.isNull())
        throw MapControlError(ReadFailure());
    const auto& t = transform_;
    const double kx = image.width() / v.Width();
    const double ky = image.height() / v.Height();
    const double fc = static_cast<double>(width_) / tw;
    const double fr = static_cast<double>(height_) / th;
    const QTransform toScreen(kx * t[1] * fc, -ky * t[4] * fc, kx * t[2] * fr, -ky * t[5] * fr,
                              kx * (t[0] - v.left), ky * (v.top - t[3]));
    QPainter painter(&image);
    painter.setTransform(toScreen);
    painter.drawImage(QPoint(0, 0), tile);
    return image;
}

}  // namespace mapcontrol

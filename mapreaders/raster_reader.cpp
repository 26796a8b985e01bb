/*
 * Turns windows of a GDAL dataset into QImage pixels. LayoutOf decides once which bands give red,
 * green, blue and alpha, and the constructor chooses a path from it: 8-bit colour without nodata
 * goes straight into RGB888/RGBA8888 memory, palette pictures are looked up in a copied colour
 * table, and everything else is built channel by channel into 32-bit pixels with a stretch and a
 * nodata test. The picture, the band value buffer and each band's stretch are kept between reads.
 * Read and ReadInto reset GDAL's error state first, so a false result leaves GDAL's own message
 * behind.
 */
#include "mapreaders/raster_reader.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace mapreaders {

namespace {

// Byte offsets of the components inside one 32-bit pixel of QImage::Format_(A)RGB32.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3;
#else
// A QRgb holds 0xAARRGGBB; these are the positions of its bytes in memory for each byte order.
constexpr int kAlpha = 0, kRed = 1, kGreen = 2, kBlue = 3;
#endif

// One band's values into one component of every pixel, stretched to 0..255 without a rounding
// call per value; nodata makes the pixel transparent.
struct ChannelTarget {
    uint8_t* pixels;  // the picture's first byte: 4 bytes a pixel, rows without padding
    // Pixels in the picture, which is also the number of band values.
    size_t count;
    // Byte offset of the component within each pixel (kRed, kGreen, kBlue or kAlpha).
    int channel;
    double low;
    double scale;  // 1 with low 0 for bytes: the value itself
    bool hasNoData;
    double noData;
};

// NaN never equals itself, so a NaN nodata value needs its own test.
inline bool IsNoData(double v, double noData) {
    return v == noData || (std::isnan(v) && std::isnan(noData));
}

// Writes one component of every pixel and clears alpha for nodata cells, relying on the picture
// having been filled opaque beforehand; a nodata cell still gets its colour byte.
template <typename T>
void ToChannel(const T* values, const ChannelTarget& t) {
    uint8_t* out = t.pixels + t.channel;
    uint8_t* alpha = t.pixels + kAlpha;
    if constexpr (std::is_same_v<T, uint8_t>) {
        // A byte band's stretch is always the identity, so its values are copied without
        // arithmetic.
        if (t.low == 0 && t.scale == 1) {
            // A nodata value that no byte can hold marks nothing.
            const bool byteNoData =
                t.hasNoData && t.noData >= 0 && t.noData <= 255 && t.noData == std::floor(t.noData);
            // -1 equals no byte value, so this marks nothing as nodata.
            const int noData = byteNoData ? static_cast<int>(t.noData) : -1;
            for (size_t i = 0; i < t.count; ++i) {
                out[4 * i] = values[i];
                if (values[i] == noData) {
                    alpha[4 * i] = 0;
                }
            }
            return;
        }
    }
    for (size_t i = 0; i < t.count; ++i) {
        const double v = static_cast<double>(values[i]);
        if (t.hasNoData && IsNoData(v, t.noData)) {
            alpha[4 * i] = 0;
        }
        // Adding 0.5 before truncating rounds to the nearest value: with low 100 and scale 1.275,
        // the value 200 gives 128.
        const double f = (v - t.low) * t.scale + 0.5;
        // NaN fails the first test and lands on 0.
        out[4 * i] = !(f > 0) ? 0 : f >= 255 ? 255 : static_cast<uint8_t>(f);
    }
}

template <typename T>
void ThroughPalette(const T* values, size_t count, const std::vector<QRgb>& colours, QRgb* pixels) {
    for (size_t i = 0; i < count; ++i) {
        // Floating values are truncated to an index; a negative index or one past the table gives
        // a transparent pixel.
        const auto index = static_cast<long long>(values[i]);
        pixels[i] = index >= 0 && index < static_cast<long long>(colours.size())
                        ? colours[static_cast<size_t>(index)]
                        : qRgba(0, 0, 0, 0);
    }
}

// The type a band's values are read in: its own, or Float64 for the rare kinds (complex,
// 64-bit integers) that have no plain C++ type here.
GDALDataType ReadTypeOf(GDALDataType type) {
    switch (type) {
        case GDT_Byte:
        case GDT_UInt16:
        case GDT_Int16:
        case GDT_UInt32:
        case GDT_Int32:
        case GDT_Float32:
        case GDT_Float64:
            return type;
        default:
            return GDT_Float64;
    }
}

// Calls `f` with the buffer viewed as the C++ type of `type`; every type ReadTypeOf does not keep
// falls to double.
template <typename F>
void WithType(GDALDataType type, const std::byte* data, F&& f) {
    switch (type) {
        case GDT_Byte:
            return f(reinterpret_cast<const uint8_t*>(data));
        case GDT_UInt16:
            return f(reinterpret_cast<const uint16_t*>(data));
        case GDT_Int16:
            return f(reinterpret_cast<const int16_t*>(data));
        case GDT_UInt32:
            return f(reinterpret_cast<const uint32_t*>(data));
        case GDT_Int32:
            return f(reinterpret_cast<const int32_t*>(data));
        case GDT_Float32:
            return f(reinterpret_cast<const float*>(data));
        default:
            return f(reinterpret_cast<const double*>(data));
    }
}

}  // namespace

// Red always comes first, and green and blue are added only when they differ from bands already
// listed, so a grey layout gives {1}, or {1, 2} with an alpha band.
std::vector<int> BandLayout::Bands() const {
    std::vector<int> bands{red};
    for (const int b : {green, blue}) {
        if (std::find(bands.begin(), bands.end(), b) == bands.end()) {
            bands.push_back(b);
        }
    }
    if (alpha != 0) {
        bands.push_back(alpha);
    }
    return bands;
}

// Uses the bands' colour interpretation when it names red, green and blue (the last band with each
// interpretation wins). Otherwise it falls back to bands 1 to 3 as colour, or band 1 as grey or
// palette. Needs at least one band.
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
    if (layout.red && layout.green && layout.blue) {
        return layout;
    }
    // Dropped so that an alpha band found above is kept only when the checks below accept it.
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
    layout.palette = ds.GetRasterBand(1)->GetColorInterpretation() == GCI_PaletteIndex &&
                     ds.GetRasterBand(1)->GetColorTable() != nullptr;
    if (count == 2 && ds.GetRasterBand(2)->GetColorInterpretation() == GCI_AlphaBand) {
        layout.alpha = 2;
    }
    return layout;
}

// Sums one block of each distinct band read: three Byte bands in 256 x 256 blocks give 196608
// bytes.
double OneBlockBytes(GDALDataset& ds, const BandLayout& layout) {
    double bytes = 0;
    for (const int b : layout.Bands()) {
        GDALRasterBand* band = ds.GetRasterBand(b);
        int bx = 0;
        int by = 0;
        band->GetBlockSize(&bx, &by);
        bytes += static_cast<double>(bx) * static_cast<double>(by) *
                 GDALGetDataTypeSizeBytes(band->GetRasterDataType());
    }
    return bytes;
}

// One stretch per band number plus an unused slot 0, so 1-based band numbers index it directly;
// layout_ is set before the body, where every step depends on it.
RasterReader::RasterReader(GDALDataset& ds)
    : ds_(ds), layout_(LayoutOf(ds)), stretch_(static_cast<size_t>(ds.GetRasterCount()) + 1) {
    transparent_ = MayBeTransparent();
    direct_ = Direct();
    if (layout_.palette) {
        const GDALColorTable* table = ds.GetRasterBand(layout_.red)->GetColorTable();
        colours_.resize(static_cast<size_t>(std::max(0, table->GetColorEntryCount())));
        for (size_t i = 0; i < colours_.size(); ++i) {
            const GDALColorEntry* e = table->GetColorEntry(static_cast<int>(i));
            // Colour entries are read as red, green, blue, alpha; a missing entry becomes
            // transparent.
            colours_[i] = e ? qRgba(e->c1, e->c2, e->c3, e->c4) : qRgba(0, 0, 0, 0);
        }
    }
}

bool RasterReader::MayBeTransparent() const {
    if (layout_.alpha != 0 || layout_.palette) {
        return true;
    }
    for (const int b : layout_.Bands()) {
        int hasNoData = FALSE;
        ds_.GetRasterBand(b)->GetNoDataValue(&hasNoData);
        if (hasNoData) {
            return true;
        }
    }
    return false;
}

// Computed on a band's first read and cached. Wider types map min..max to 0..255, so min 0 and max
// 1000 give scale 0.255; a failed or flat range gets scale 0, which turns every value black.
const RasterReader::Stretch& RasterReader::StretchOf(int band) {
    Stretch& s = stretch_[static_cast<size_t>(band)];
    if (s.known) {
        return s;
    }
    s.known = true;
    GDALRasterBand* b = ds_.GetRasterBand(band);
    if (b->GetRasterDataType() == GDT_Byte) {
        return s;  // the values themselves
    }
    double minMax[2] = {0, 255};
    // TRUE lets GDAL give approximate bounds.
    if (b->ComputeRasterMinMax(TRUE, minMax) == CE_None && minMax[1] > minMax[0]) {
        s.low = minMax[0];
        s.scale = 255.0 / (minMax[1] - minMax[0]);
    } else {
        s.low = 0;
        s.scale = 0;
    }
    CPLErrorReset();  // a band without statistics is no read failure
    return s;
}

namespace {

// The window of a read in whole cells (GDAL's integer window) and its exact fractions.
struct ReadWindow {
    GDALRasterIOExtraArg extra;
    // The whole cells covering the window, in GDAL's integer terms.
    int ix, iy, iw, ih;
};

// With x = 10.4 and w = 2.2, ix is 10 and ceil(12.6) = 13 gives iw = 3. Sizes are clipped at the
// raster's far edge but kept at least 1, while `extra` carries the exact fractional window to
// GDAL.
ReadWindow WindowOf(GDALDataset& ds, double x, double y, double w, double h) {
    ReadWindow r{};
    INIT_RASTERIO_EXTRA_ARG(r.extra);
    r.extra.eResampleAlg = GRIORA_NearestNeighbour;
    r.extra.bFloatingPointWindowValidity = TRUE;
    r.extra.dfXOff = x;
    r.extra.dfYOff = y;
    r.extra.dfXSize = w;
    r.extra.dfYSize = h;
    r.ix = static_cast<int>(std::floor(x));
    r.iy = static_cast<int>(std::floor(y));
    r.iw = std::max(
        1, std::min(ds.GetRasterXSize() - r.ix, static_cast<int>(std::ceil(x + w)) - r.ix));
    r.ih = std::max(
        1, std::min(ds.GetRasterYSize() - r.iy, static_cast<int>(std::ceil(y + h)) - r.iy));
    return r;
}

}  // namespace

bool RasterReader::Read(double x, double y, double w, double h, QSize size, QImage& out) {
    ReadWindow window = WindowOf(ds_, x, y, w, h);
    // Plain colour is read in the bands' own order, as GDAL reads pixel-interleaved files
    // fastest; everything else is put together in 32-bit pixels.
    QImage::Format format = transparent_ ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // Direct reads fill the image's bytes as R, G, B (and A), the order of these formats.
    if (direct_) {
        format = layout_.alpha != 0 ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    }
    // The previous picture is reused when size and format match; bits() on a picture still shared
    // with the caller copies it first, so an earlier result is not overwritten.
    if (image_.size() != size || image_.format() != format) {
        image_ = QImage(size, format);
        if (image_.isNull()) {
            CPLError(CE_Failure, CPLE_OutOfMemory, "no memory for %d x %d pixels", size.width(),
                     size.height());
            return false;
        }
    }
    if (!direct_) {
        // Opaque black, so alpha is 255 wherever no alpha band or nodata lowers it.
        image_.fill(qRgba(0, 0, 0, 255));
    }
    CPLErrorReset();
    if (!ReadPixels(window.ix, window.iy, window.iw, window.ih, &window.extra)) {
        return false;
    }
    out = image_;
    return true;
}

// Chooses the path fixed at construction: direct, palette, or one band at a time; any band's
// failure stops the read.
bool RasterReader::ReadPixels(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra) {
    if (direct_) {
        return ReadDirect(ix, iy, iw, ih, extra, image_);
    }
    if (layout_.palette) {
        return ReadPaletteInto(ix, iy, iw, ih, extra, image_) &&
               (layout_.alpha == 0 || ReadPaletteAlpha(ix, iy, iw, ih, extra));
    }
    if (!ReadBandInto(layout_.red, kRed, ix, iy, iw, ih, extra, image_)) {
        return false;
    }
    // Grey pictures copy the red byte into green and blue instead of reading the same band twice.
    if (layout_.Grey()) {
        uchar* p = image_.bits();
        const auto n = static_cast<size_t>(image_.width()) * static_cast<size_t>(image_.height());
        for (size_t i = 0; i < n; ++i) {
            p[4 * i + kGreen] = p[4 * i + kBlue] = p[4 * i + kRed];
        }
    } else if (!ReadBandInto(layout_.green, kGreen, ix, iy, iw, ih, extra, image_) ||
               !ReadBandInto(layout_.blue, kBlue, ix, iy, iw, ih, extra, image_)) {
        return false;
    }
    return layout_.alpha == 0 || ReadBandInto(layout_.alpha, kAlpha, ix, iy, iw, ih, extra, image_);
}

// Reads the alpha band into an opaque mask picture and keeps the lower alpha for each pixel:
// palette alpha 200 with band alpha 100 gives 100.
bool RasterReader::ReadPaletteAlpha(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra) {
    // The palette's own alpha, further lowered by the alpha band.
    QImage mask(image_.size(), QImage::Format_ARGB32);
    mask.fill(qRgba(0, 0, 0, 255));
    if (!ReadBandInto(layout_.alpha, kAlpha, ix, iy, iw, ih, extra, mask)) {
        return false;
    }
    auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
    const auto* masks = reinterpret_cast<const QRgb*>(mask.constBits());
    const auto n = static_cast<size_t>(image_.width()) * static_cast<size_t>(image_.height());
    for (size_t i = 0; i < n; ++i) {
        pixels[i] = qRgba(qRed(pixels[i]), qGreen(pixels[i]), qBlue(pixels[i]),
                          std::min(qAlpha(pixels[i]), qAlpha(masks[i])));
    }
    return true;
}

// Palette and grey layouts need a lookup or a copy, and nodata needs a test per value, so these
// never read straight into the picture.
bool RasterReader::Direct() const {
    if (layout_.palette || layout_.Grey()) {
        return false;
    }
    for (const int b : layout_.Bands()) {
        GDALRasterBand* band = ds_.GetRasterBand(b);
        int hasNoData = FALSE;
        band->GetNoDataValue(&hasNoData);
        if (band->GetRasterDataType() != GDT_Byte || hasNoData) {
            return false;
        }
    }
    return true;
}

// Pixel spacing `count` and band spacing 1 interleave the bands in each pixel; only the first
// `count` entries of `bands` are read.
bool RasterReader::ReadDirect(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra,
                              QImage& image) {
    // Red, green, blue (and alpha) are the bytes of each pixel in this order: one call fills them.
    int bands[] = {layout_.red, layout_.green, layout_.blue, layout_.alpha};
    const int count = layout_.alpha != 0 ? 4 : 3;
    return ds_.RasterIO(GF_Read, ix, iy, iw, ih, image.bits(), image.width(), image.height(),
                        GDT_Byte, count, bands, count, image.bytesPerLine(), 1, extra) == CE_None;
}

// Needs the direct layout without alpha, as ReadsOpaqueColour reports, and `target` inside
// `picture`. GDAL writes three bytes per 4-byte pixel starting at kFirst, leaving the alpha byte
// untouched.
bool RasterReader::ReadInto(double x, double y, double w, double h, QImage& picture,
                            const QRect& target) {
    ReadWindow window = WindowOf(ds_, x, y, w, h);
    // Red, green and blue go to their bytes of each 32-bit pixel, in the order those bytes lie.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    int bands[] = {layout_.blue, layout_.green, layout_.red};
    constexpr int kFirst = kBlue;
#else
    int bands[] = {layout_.red, layout_.green, layout_.blue};
    constexpr int kFirst = kRed;
#endif
    const int width = target.width();  // locals: the pixel writes below could alias `target`
    const int height = target.height();
    const qsizetype line = picture.bytesPerLine();
    uchar* corner = picture.bits() + target.y() * line + target.x() * 4;
    CPLErrorReset();
    if (ds_.RasterIO(GF_Read, window.ix, window.iy, window.iw, window.ih, corner + kFirst, width,
                     height, GDT_Byte, 3, bands, 4, line, 1, &window.extra) != CE_None) {
        return false;
    }
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(corner + row * line);
        for (int column = 0; column < width; ++column) {
            // Sets the alpha byte GDAL left alone, which makes each pixel valid in premultiplied
            // format too.
            pixels[column] |= 0xff000000u;
        }
    }
    return true;
}

// Reads one band, packed in its read type, at the picture's size into values_, then stretches it
// into `channel` of every pixel. The stretch is looked up only after a successful read.
bool RasterReader::ReadBandInto(int band, int channel, int ix, int iy, int iw, int ih,
                                GDALRasterIOExtraArg* extra, QImage& image) {
    GDALRasterBand* b = ds_.GetRasterBand(band);
    const GDALDataType type = ReadTypeOf(b->GetRasterDataType());
    const auto count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    values_.resize(count * static_cast<size_t>(GDALGetDataTypeSizeBytes(type)));
    if (b->RasterIO(GF_Read, ix, iy, iw, ih, values_.data(), image.width(), image.height(), type, 0,
                    0, extra) != CE_None) {
        return false;
    }
    const Stretch& stretch = StretchOf(band);
    int hasNoData = FALSE;
    const double noData = b->GetNoDataValue(&hasNoData);
    const ChannelTarget target{image.bits(),  count,          channel, stretch.low,
                               stretch.scale, hasNoData != 0, noData};
    WithType(type, values_.data(), [&](const auto* values) { ToChannel(values, target); });
    return true;
}

bool RasterReader::ReadPaletteInto(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra,
                                   QImage& image) {
    GDALRasterBand* b = ds_.GetRasterBand(layout_.red);
    // Indices wider than a byte are read as Int32.
    const GDALDataType type = b->GetRasterDataType() == GDT_Byte ? GDT_Byte : GDT_Int32;
    const auto count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    values_.resize(count * static_cast<size_t>(GDALGetDataTypeSizeBytes(type)));
    if (b->RasterIO(GF_Read, ix, iy, iw, ih, values_.data(), image.width(), image.height(), type, 0,
                    0, extra) != CE_None) {
        return false;
    }
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    WithType(type, values_.data(),
             [&](const auto* values) { ThroughPalette(values, count, colours_, pixels); });
    int hasNoData = FALSE;
    const double noData = b->GetNoDataValue(&hasNoData);
    // Nodata cells become transparent after the lookup, whatever colour the palette gave them.
    if (hasNoData) {
        WithType(type, values_.data(), [&](const auto* values) {
            for (size_t i = 0; i < count; ++i) {
                if (IsNoData(static_cast<double>(values[i]), noData)) {
                    pixels[i] = qRgba(0, 0, 0, 0);
                }
            }
        });
    }
    return true;
}

}  // namespace mapreaders

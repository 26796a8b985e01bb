#pragma once

#include <gdal.h>

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <vector>

class GDALDataset;
class GDALRasterBand;

namespace mapreaders {

// Which bands of a picture give red, green, blue and alpha (1-based, 0 = none); one band with a
// colour table is a palette picture, one band without is grey.
struct BandLayout {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    bool palette = false;

    bool Grey() const { return !palette && red == green && red == blue; }
    // The distinct bands read, alpha last.
    std::vector<int> Bands() const;
};

BandLayout LayoutOf(GDALDataset& ds);

// The memory that one screen read of the picture needs at least: GDAL reads whole blocks, and a
// pixel-interleaved file reads every band of a block at once.
double OneBlockBytes(GDALDataset& ds, const BandLayout& layout);

// Reads windows of one picture at screen size into a picture. The band values are read in the
// bands' own data type into buffers kept from one read to the next; plain 8-bit colour goes
// straight into the picture's memory. Values of wider types are stretched from the band's
// minimum to its maximum (computed once). Nodata cells and missing palette entries are
// transparent. Not copyable: it holds a reference to the dataset.
class RasterReader final {
  public:
    explicit RasterReader(GDALDataset& ds);
    RasterReader(const RasterReader&) = delete;
    RasterReader& operator=(const RasterReader&) = delete;

    // The window (x, y, w, h in columns and rows, fractions allowed) resampled by nearest
    // neighbour to `size` pixels, through the file's overviews when it has them. False when GDAL
    // fails (CPLGetLastErrorMsg() says why). The picture's memory is reused by the next read
    // once the caller has let go of it.
    bool Read(double x, double y, double w, double h, QSize size, QImage& out);

    // Opaque 8-bit colour: a read can go straight into a 32-bit picture's pixels.
    bool ReadsOpaqueColour() const { return direct_ && layout_.alpha == 0; }
    // As Read, for opaque colour, into the part `target` of `picture` (Format_RGB32, ARGB32 or
    // ARGB32_Premultiplied): its pixels there are replaced, alpha 255, without a picture between.
    bool ReadInto(double x, double y, double w, double h, QImage& picture, const QRect& target);

  private:
    struct Stretch {
        bool known = false;
        double low = 0;
        double scale = 1;
    };

    bool ReadPixels(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra);
    bool ReadPaletteAlpha(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra);
    bool ReadDirect(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra, QImage& image);
    bool ReadBandInto(int band, int channel, int ix, int iy, int iw, int ih,
                      GDALRasterIOExtraArg* extra, QImage& image);
    bool ReadPaletteInto(int ix, int iy, int iw, int ih, GDALRasterIOExtraArg* extra,
                         QImage& image);
    const Stretch& StretchOf(int band);
    bool MayBeTransparent() const;
    // 8-bit colour (alpha too) without nodata: read straight into the picture's pixels.
    bool Direct() const;

    GDALDataset& ds_;
    BandLayout layout_;
    std::vector<std::byte> values_;  // one band's values, in its own type
    std::vector<QRgb> colours_;      // palette entries
    std::vector<Stretch> stretch_;   // by band number
    bool transparent_ = false;       // alpha, nodata or a palette: ARGB pixels
    bool direct_ = false;            // see Direct()
    QImage image_;
};

}  // namespace mapreaders

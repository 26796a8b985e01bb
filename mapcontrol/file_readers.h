#pragma once

// What the control asks of GDAL and shapelib: reading shapefiles and pictures, OGR's attribute
// filter and geometry predicates. They live in a module of their own (mapreaders/), loaded with
// the first theme or picture, so that the program starts and shows its window without GDAL's
// hundred libraries.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/read_progress.h"

namespace mapcontrol {

struct LayerData;

// One open picture. Not safe for concurrent reads: the caller holds one read at a time.
class RasterFile {
  public:
    virtual ~RasterFile() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // GDAL's geotransform, when the file or a world file gives a usable one.
    virtual bool GeoTransform(std::array<double, 6>& transform) const = 0;
    // What reading one block of the file takes, in bytes.
    virtual double OneBlockBytes() const = 0;

    // The window (x, y, w, h) in columns and rows of the picture, fractions allowed, resampled to
    // `size`. False when GDAL cannot read it; LastError() says why.
    virtual bool Read(double x, double y, double w, double h, QSize size, QImage& out) = 0;
    // Whether ReadInto may be used: every pixel read is opaque colour.
    virtual bool ReadsOpaqueColour() const = 0;
    // The window read straight into `target` of a 32-bit `picture`.
    virtual bool ReadInto(double x, double y, double w, double h, QImage& picture,
                          const QRect& target) = 0;
    // GDAL's words for the last failure.
    virtual QString LastError() const = 0;
};

class FileReaders {
  public:
    virtual ~FileReaders() = default;

    // The shapefile read into memory; null with `error` set when it cannot be read.
    virtual std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error,
                                                     const ReadProgress& progress) const = 0;
    // The features of `data` (read from `nativePath`) that pass OGR's attribute filter
    // `filter`, ascending; `ok` false, and nothing, when it does not parse or fails.
    virtual std::vector<int> FilterRecords(const QString& nativePath, const LayerData& data,
                                           const QByteArray& filter, bool& ok) const = 0;
    // Features whose geometry comes within `distance` of the shape (0: meets it), ascending.
    virtual std::vector<int> FeaturesNearShape(const LayerData& data, const Shape& shape,
                                               double distance) const = 0;
    // A point inside the polygons (OGR's point on surface); false when GEOS cannot give one.
    virtual bool PointOnSurface(const Shape& polygons, Point& point) const = 0;
    // The picture opened for reading; null with `error` (GDAL's words) when it cannot be.
    virtual std::unique_ptr<RasterFile> OpenRaster(const QString& nativePath,
                                                   QString& error) const = 0;
};

// The module file in a folder, loaded on the first Get and kept until the program ends (layers and
// pictures it made hold its code).
class ReadersModule final {
  public:
    explicit ReadersModule(const QString& folder);
    ReadersModule(const ReadersModule&) = delete;
    ReadersModule& operator=(const ReadersModule&) = delete;

    // The module's readers. When it cannot be loaded, throws MapControlError naming its file and
    // the loader's reason; the next call tries again.
    const FileReaders& Get();

  private:
    QString path_;
    std::atomic<const FileReaders*> readers_{nullptr};
    std::mutex mutex_;
};

// The readers. A program that links them in (tests, benchmarks) uses its own; the viewer loads
// the module beside the program on the first call (see ReadersModule).
const FileReaders& Readers();

// The module's file name, and the name of its one entry: `const FileReaders* entry()`.
inline constexpr char kReadersModuleFile[] = "quintara_readers.so";
inline constexpr char kReadersEntry[] = "quintara_file_readers_1";

}  // namespace mapcontrol

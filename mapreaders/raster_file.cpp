/*
 * Opens a picture with GDAL and wraps the dataset in a GdalRasterFile, the mapcontrol::RasterFile
 * the map reads from. Size and georeferencing come straight from the dataset, while pixel reads go
 * through a RasterReader built over it. The wrapper owns the dataset, which keeps the reader's
 * reference valid for the wrapper's whole life.
 */
#include "mapreaders/raster_file.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>

#include "mapreaders/raster_reader.h"

namespace mapreaders {

namespace {

class GdalRasterFile final : public mapcontrol::RasterFile {
  public:
    explicit GdalRasterFile(GDALDatasetUniquePtr dataset)
        : dataset_(std::move(dataset)), reader_(*dataset_) {}

    int Width() const override { return dataset_->GetRasterXSize(); }
    int Height() const override { return dataset_->GetRasterYSize(); }
    bool GeoTransform(std::array<double, 6>& transform) const override {
        return dataset_->GetGeoTransform(transform.data()) == CE_None;
    }
    double OneBlockBytes() const override {
        // The band layout is worked out again on each call.
        return mapreaders::OneBlockBytes(*dataset_, LayoutOf(*dataset_));
    }
    bool Read(double x, double y, double w, double h, QSize size, QImage& out) override {
        return reader_.Read(x, y, w, h, size, out);
    }
    bool ReadsOpaqueColour() const override { return reader_.ReadsOpaqueColour(); }
    bool ReadInto(double x, double y, double w, double h, QImage& picture,
                  const QRect& target) override {
        return reader_.ReadInto(x, y, w, h, picture, target);
    }
    // The text GDAL last set, which a failed Read or ReadInto leaves describing its failure.
    QString LastError() const override { return QString::fromUtf8(CPLGetLastErrorMsg()); }

  private:
    GDALDatasetUniquePtr dataset_;
    RasterReader reader_;  // reads `dataset_`: declared after it, gone before it
};

}  // namespace

std::unique_ptr<mapcontrol::RasterFile> OpenGdalRaster(const QString& nativePath, QString& error) {
    GDALAllRegister();
    // Cleared so that a message read after a failure belongs to this open.
    CPLErrorReset();
    const QByteArray native = nativePath.toUtf8();
    GDALDatasetUniquePtr ds(
        GDALDataset::Open(native.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    // A dataset without a band or without pixels is rejected like one that failed to open.
    if (!ds || ds->GetRasterCount() < 1 || ds->GetRasterXSize() < 1 || ds->GetRasterYSize() < 1) {
        error = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
        // No format knows the file (a text or an empty file named .tif): GDAL says nothing then,
        // and the user would read the file's name followed by nothing.
        if (error.isEmpty()) {
            // The two fallback texts tell a file no driver recognises from one with no pixels.
            error = !ds ? QStringLiteral("o arquivo não é uma imagem num formato conhecido")
                        : QStringLiteral("o arquivo não contém uma imagem");
        }
        return nullptr;
    }
    return std::make_unique<GdalRasterFile>(std::move(ds));
}

}  // namespace mapreaders

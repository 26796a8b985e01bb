#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>

#include <QImage>
#include <QSize>
#include <QString>

#include "mapcontrol/layer.h"

namespace mapcontrol {

class RasterFile;

// A georeferenced picture read through GDAL: TIFF, BMP, JPEG with a world file (.tfw, .bpw,
// .jgw, .wld) or internal georeferencing; without any, one map unit per pixel with the
// picture's bottom-left corner at (0, 0). A world file's rotation terms turn the picture.
class ImageLayer final : public Layer {
  public:
    ImageLayer();
    ~ImageLayer() override;

    // File name with its extension.
    QString Name() const override;
    int LayerType() const override { return ImageLayerKind; }
    Rectangle Extent() const override;
    bool Open() override;
    bool IsOpen() const override;

    int RasterWidth() const { return width_; }
    int RasterHeight() const { return height_; }
    // GDAL geotransform (origin x, pixel width, row rotation, origin y, column rotation,
    // pixel height (negative for north up)).
    const std::array<double, 6>& GeoTransform() const { return transform_; }
    bool HasGeoreference() const { return georeferenced_; }

    // The part of the picture inside `view`, resampled to `pixels` (the view's top-left at
    // pixel 0,0) by nearest neighbour, read at that resolution (from overviews when the file has
    // them, otherwise by a decimated read). Pixels outside the picture are transparent. ARGB32
    // premultiplied; a null image on failure.
    QImage ReadForView(const Rectangle& view, QSize pixels) const;
    // The picture read for the view; throws MapControlError naming the file when GDAL cannot
    // read it (a damaged or truncated file).
    void Draw(QPainter& painter, const ViewTransform& view) const override;

  protected:
    void Close() override;

  private:
    struct Placement;

    bool OpenDataset();
    // Why the last read failed, in a message naming the file.
    QString ReadFailure() const;
    // Draws the part of the picture inside `view` (normalised) at `pixels`; throws
    // MapControlError when GDAL cannot read it.
    void Paint(QPainter& painter, const Rectangle& view, QSize pixels) const;
    std::optional<Placement> PlaceWindow(const Rectangle& view, QSize pixels) const;
    void PaintRotated(QPainter& painter, const Rectangle& view, QSize pixels) const;

    std::unique_ptr<RasterFile> file_;
    mutable std::mutex readMutex_;  // a picture file is not safe for concurrent reads
    int width_ = 0;
    int height_ = 0;
    std::array<double, 6> transform_{0, 1, 0, 0, 0, -1};
    bool georeferenced_ = false;
};

}  // namespace mapcontrol

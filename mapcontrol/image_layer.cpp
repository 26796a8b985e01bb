#include "mapcontrol/image_layer.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "mapcontrol/error.h"
#include "mapcontrol/file_readers.h"
#include "mapcontrol/view_transform.h"

namespace mapcontrol {

namespace {

// GDAL on Debian has no MrSID driver; say so instead of a generic failure.
bool IsMrSid(const QString& path) {
    return path.endsWith(QStringLiteral(".sid"), Qt::CaseInsensitive);
}

// What one screen read of a picture may need at most. GDAL reads whole blocks: a file whose one
// block is larger (a strip of two thousand million pixels in a 300-byte TIFF) is refused rather
// than read for minutes into gigabytes on every redraw.
constexpr double kScreenReadBudgetBytes = 256.0 * 1024 * 1024;

QString Megabytes(double bytes) {
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 0);
}

// The picture a painter draws on, when an opaque tile drawn at `target` would simply replace its
// pixels there: a 32-bit picture of the raster engine with no transform, clip, opacity or blend
// in the way. Null otherwise.
QImage* PixelsReplacedBy(QPainter& painter, const QRect& target) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* picture = static_cast<QImage*>(device);
    const QImage::Format format = picture->format();
    const bool plain = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    if (!plain || picture->devicePixelRatio() != 1.0 || !painter.deviceTransform().isIdentity() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.hasClipping() || !picture->rect().contains(target)) {
        return nullptr;
    }
    return picture;
}

}  // namespace

// Where the part of a north-up picture inside a view is read from and drawn to.
struct ImageLayer::Placement {
    double column = 0;  // the window, in columns and rows of the picture (fractions allowed)
    double row = 0;
    double columns = 0;
    double rows = 0;
    QRect target;        // on the screen, pixel (0, 0) at the view's top-left
    bool flipX = false;  // columns run westwards
    bool flipY = false;  // rows run northwards
};

QString ImageLayer::ReadFailure() const {
    return QStringLiteral("Não foi possível ler a imagem %1: %2")
        .arg(File(), file_ ? file_->LastError() : QString());
}

ImageLayer::ImageLayer() = default;

ImageLayer::~ImageLayer() = default;

QString ImageLayer::Name() const {
    return FileNameOf(File());
}

bool ImageLayer::IsOpen() const {
    return file_ != nullptr;
}

void ImageLayer::Close() {
    std::lock_guard lock(readMutex_);
    file_.reset();
    width_ = height_ = 0;
    georeferenced_ = false;
}

bool ImageLayer::Open() {
    try {
        return OpenDataset();
    } catch (const std::exception& e) {
        Close();
        SetLastError(QStringLiteral("Não foi possível ler a imagem %1: %2")
                         .arg(File(), QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool ImageLayer::OpenDataset() {
    Close();
    const QString path = File();
    if (!QFileInfo(path).isFile()) {
        SetLastError(QStringLiteral("Arquivo não encontrado: %1").arg(path));
        return false;
    }
    if (IsMrSid(path)) {
        SetLastError(QStringLiteral("Imagens MrSID não podem ser lidas: %1").arg(path));
        return false;
    }
    QString error;
    std::unique_ptr<RasterFile> file = Readers().OpenRaster(path, error);
    if (!file) {
        SetLastError(QStringLiteral("Não foi possível ler a imagem %1: %2").arg(path, error));
        return false;
    }
    const double block = file->OneBlockBytes();
    if (block > kScreenReadBudgetBytes) {
        SetLastError(QStringLiteral("A imagem %1 (%2 x %3 pixels) não pode ser desenhada: cada "
                                    "leitura precisaria de %4 MB, mais que os %5 MB permitidos")
                         .arg(path)
                         .arg(file->Width())
                         .arg(file->Height())
                         .arg(Megabytes(block), Megabytes(kScreenReadBudgetBytes)));
        return false;
    }
    width_ = file->Width();
    height_ = file->Height();
    std::array<double, 6> gt{};
    georeferenced_ = file->GeoTransform(gt) &&
                     std::all_of(gt.begin(), gt.end(), [](double v) { return std::isfinite(v); }) &&
                     gt[1] != 0 && gt[5] != 0;
    if (georeferenced_) {
        transform_ = gt;
    } else {
        transform_ = {0, 1, 0, static_cast<double>(height_), 0, -1};
    }
    std::lock_guard lock(readMutex_);
    file_ = std::move(file);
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
    if (!IsOpen() || pixels.isEmpty()) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    try {
        QPainter painter(&image);
        Paint(painter, view, pixels);
    } catch (const std::exception&) {
        return {};
    }
    return image;
}

void ImageLayer::Draw(QPainter& painter, const ViewTransform& view) const {
    try {
        Paint(painter, view.Extent(), view.Size());
    } catch (const std::bad_alloc&) {
        throw MapControlError(
            QStringLiteral("Memória insuficiente para desenhar a imagem %1").arg(File()));
    }
}

void ImageLayer::Paint(QPainter& painter, const Rectangle& view, QSize pixels) const {
    std::lock_guard lock(readMutex_);
    if (!file_ || pixels.isEmpty()) {
        return;
    }
    const Rectangle v = view.Normalized();
    if (!(v.Width() > 0) || !(v.Height() > 0)) {
        return;
    }
    if (transform_[2] != 0 || transform_[4] != 0) {
        PaintRotated(painter, v, pixels);
        return;
    }
    const std::optional<Placement> place = PlaceWindow(v, pixels);
    if (!place) {
        return;
    }
    RasterFile& reader = *file_;
    if (!place->flipX && !place->flipY && reader.ReadsOpaqueColour()) {
        if (QImage* picture = PixelsReplacedBy(painter, place->target)) {
            // The redraw's most common case: no tile between the file and the map picture.
            if (!reader.ReadInto(place->column, place->row, place->columns, place->rows, *picture,
                                 place->target)) {
                throw MapControlError(ReadFailure());
            }
            return;
        }
    }
    QImage tile;
    if (!reader.Read(place->column, place->row, place->columns, place->rows, place->target.size(),
                     tile)) {
        throw MapControlError(ReadFailure());
    }
    if (place->flipX || place->flipY) {
        tile = tile.mirrored(place->flipX, place->flipY);
    }
    painter.drawImage(place->target.topLeft(), tile);
}

std::optional<ImageLayer::Placement> ImageLayer::PlaceWindow(const Rectangle& v,
                                                             QSize pixels) const {
    const auto& t = transform_;
    // The view in raster (column, row) coordinates, cut to the picture.
    const double c0 = (v.left - t[0]) / t[1];
    const double c1 = (v.right - t[0]) / t[1];
    const double r0 = (v.top - t[3]) / t[5];
    const double r1 = (v.bottom - t[3]) / t[5];
    const double wc0 = std::max(0.0, std::min(c0, c1));
    const double wc1 = std::min<double>(width_, std::max(c0, c1));
    const double wr0 = std::max(0.0, std::min(r0, r1));
    const double wr1 = std::min<double>(height_, std::max(r0, r1));
    if (!(wc0 < wc1) || !(wr0 < wr1)) {
        return std::nullopt;  // beside the view (or a view of no size in map units)
    }
    // Where the window lands on the screen; inside the view, so within the screen's pixels.
    const double sx0 = (t[0] + wc0 * t[1] - v.left) / v.Width() * pixels.width();
    const double sx1 = (t[0] + wc1 * t[1] - v.left) / v.Width() * pixels.width();
    const double sy0 = (v.top - (t[3] + wr0 * t[5])) / v.Height() * pixels.height();
    const double sy1 = (v.top - (t[3] + wr1 * t[5])) / v.Height() * pixels.height();
    const auto toPixel = [](double p, int limit) {
        return static_cast<int>(std::clamp(std::round(p), 0.0, static_cast<double>(limit)));
    };
    const int dx = toPixel(std::min(sx0, sx1), pixels.width());
    const int dy = toPixel(std::min(sy0, sy1), pixels.height());
    const int bw = std::max(1, toPixel(std::max(sx0, sx1), pixels.width()) - dx);
    const int bh = std::max(1, toPixel(std::max(sy0, sy1), pixels.height()) - dy);
    return Placement{wc0, wr0, wc1 - wc0, wr1 - wr0, QRect(dx, dy, bw, bh), sx1 < sx0, sy1 < sy0};
}

// A picture whose world file or geotransform rotates it: read it whole at about screen
// resolution and let the painter place it through the affine transform.
void ImageLayer::PaintRotated(QPainter& painter, const Rectangle& v, QSize pixels) const {
    const Rectangle box = Extent();
    if (!box.Intersects(v))
        return;
    const double onScreen = std::max(box.Width() / v.Width() * pixels.width(),
                                     box.Height() / v.Height() * pixels.height());
    const double reduce = std::max(1.0, std::max(width_, height_) / std::max(1.0, onScreen));
    const int tw = std::clamp(static_cast<int>(std::ceil(width_ / reduce)), 1, width_);
    const int th = std::clamp(static_cast<int>(std::ceil(height_ / reduce)), 1, height_);
    QImage tile;
    if (!file_->Read(0, 0, width_, height_, QSize(tw, th), tile)) {
        throw MapControlError(ReadFailure());
    }
    const auto& t = transform_;
    const double kx = pixels.width() / v.Width();
    const double ky = pixels.height() / v.Height();
    const double fc = static_cast<double>(width_) / tw;
    const double fr = static_cast<double>(height_) / th;
    const QTransform toScreen(kx * t[1] * fc, -ky * t[4] * fc, kx * t[2] * fr, -ky * t[5] * fr,
                              kx * (t[0] - v.left), ky * (v.top - t[3]));
    painter.save();
    painter.setTransform(toScreen, true);
    painter.drawImage(QPoint(0, 0), tile);
    painter.restore();
}

}  // namespace mapcontrol

/*
 * Records QPainter drawing as an Enhanced Metafile built in memory with libUEMF. EmfPaintDevice
 * owns an EmfPaintEngine, which writes the header and setup records when it is made. The engine
 * turns paths, polygons and images into polygon, polyline and stretched-bitmap records, with the
 * current transform already applied to the points. It creates GDI pens and brushes lazily, only
 * when a draw needs them. Finish releases the selected objects, appends the end record and fills
 * in the header totals, and Bytes returns the metafile only after Finish succeeded. A failed
 * record build or append sets one flag that turns every later step into a no-op.
 */
#include "mapcontrol/emf_paint_device.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <uemf.h>

namespace mapcontrol {

namespace {

// Used both for the header's physical sizes and for the metrics reported to QPainter.
constexpr double kDotsPerInch = 96;

// Alpha is dropped; GDI colour references carry only red, green and blue.
U_COLORREF ColourRef(const QColor& colour) {
    return colorref3_set(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                         static_cast<uint8_t>(colour.blue()));
}

// Far beyond any frame, yet clear of the overflow of GDI's 32-bit coordinates: vertices of a
// large feature far outside a close zoom are pulled in to this, and clipped away.
constexpr double kFarCoordinate = 1 << 30;

// Clamped before rounding: 3e9 becomes 1073741824, and -3e9 becomes -1073741824.
int32_t CoordinateOf(double v) {
    return static_cast<int32_t>(std::lround(std::clamp(v, -kFarCoordinate, kFarCoordinate)));
}

U_POINTL PointOf(const QPointF& p) {
    return pointl_set(CoordinateOf(p.x()), CoordinateOf(p.y()));
}

// Expects a non-empty vector; DrawPolygons returns before calling it when no point was collected.
U_RECTL BoundsOf(const std::vector<U_POINTL>& points) {
    U_RECTL r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const U_POINTL& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// QRect's right and bottom are inclusive, so QRect(0, 0, 10, 10) gives 9 for both.
U_RECTL RectOf(const QRect& r) {
    return rectl_set(pointl_set(r.left(), r.top()), pointl_set(r.right(), r.bottom()));
}

// libUEMF builds the whole metafile in its tracker's buffer; only emf_start and emf_finish touch
// a file: the first insists on opening one of its own, the second writes the buffer there and
// ignores a failed close. So the tracker is made here without a file, as emf_start makes it (its
// memory is the C library's, since emf_append grows it and emf_free releases it), and
// FinishHeader does what emf_finish does before its write.
EMFTRACK* StartInMemory(uint32_t initialSize, uint32_t growth) {
    // calloc leaves the tracker's used size and record counts at zero, so the first append writes
    // at the start of the buffer.
    auto* track = static_cast<EMFTRACK*>(std::calloc(1, sizeof(EMFTRACK)));
    if (track == nullptr) {
        return nullptr;
    }
    track->buf = static_cast<char*>(std::malloc(initialSize));
    if (track->buf == nullptr) {
        std::free(track);
        return nullptr;
    }
    track->allocated = initialSize;
    track->chunk = growth;
    return track;
}

// The header's totals, known only at the end. The records are in the machine's byte order,
// which libUEMF swaps only on big-endian machines.
static_assert(std::endian::native == std::endian::little);
bool FinishHeader(EMFTRACK& track, const EMFHANDLES& handles) {
    if (track.used < sizeof(U_EMRHEADER) || track.used > std::numeric_limits<uint32_t>::max()) {
        return false;  // no header, or more than an EMF can count
    }
    auto* header = reinterpret_cast<U_EMRHEADER*>(track.buf);
    header->nBytes = static_cast<uint32_t>(track.used);
    header->nRecords = track.records;
    header->nHandles = static_cast<uint16_t>(handles.peak + 1);
    header->nPalEntries = track.PalEntries;
    return true;
}

}  // namespace

// Turns QPainter's calls into EMF records. Every transform is applied here, so QPainter never
// has to emulate anything; pens and brushes become the nearest plain GDI pen and brush.
class EmfPaintEngine final : public QPaintEngine {
  public:
    // The buffer starts at 1 MiB and grows by 1 MiB; the handle table starts at 128 entries and
    // grows by 128. If setup fails, begin reports false, so QPainter does not paint.
    explicit EmfPaintEngine(QSize size)
        : QPaintEngine(QPaintEngine::AllFeatures),
          size_(size),
          track_(StartInMemory(1 << 20, 1 << 20)) {
        if (track_ == nullptr || htable_create(128, 128, &handles_) != 0) {
            failed_ = true;
            return;
        }
        WriteHeader();
    }

    // Either pointer may be null when the constructor failed part-way.
    ~EmfPaintEngine() override {
        if (track_ != nullptr) {
            emf_free(&track_);
        }
        if (handles_ != nullptr) {
            htable_free(&handles_);
        }
    }
    EmfPaintEngine(const EmfPaintEngine&) = delete;
    EmfPaintEngine& operator=(const EmfPaintEngine&) = delete;

    bool begin(QPaintDevice*) override { return !failed_; }
    bool end() override { return !failed_; }
    Type type() const override { return QPaintEngine::User; }

    // Only records the new state and marks it dirty; GDI objects are made at the next draw.
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & QPaintEngine::DirtyPen) {
            pen_ = state.pen();
            penDirty_ = true;
        }
        if (dirty & QPaintEngine::DirtyBrush) {
            brush_ = state.brush();
            brushDirty_ = true;
        }
        if (dirty & QPaintEngine::DirtyTransform) {
            transform_ = state.transform();
            penDirty_ = true;  // the pen's width follows the scale
        }
    }

    void drawPath(const QPainterPath& path) override {
        // The transform is applied while curves are flattened, so the polygons are already in
        // device coordinates.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(transform_);
        // The brush alone decides filling; the outline follows the pen, which is the null pen
        // under Qt::NoPen.
        const bool fill = brush_.style() != Qt::NoBrush;
        SetFillRule(path.fillRule());
        DrawPolygons(polygons, fill);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) {
            polygon << transform_.map(points[i]);
        }
        // Polyline mode draws the points as an open, unfilled line.
        if (mode == PolylineMode) {
            DrawPolygons({polygon}, false);
            return;
        }
        SetFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        DrawPolygons({polygon}, true);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        // Under rotation or shear the target is the bounding rectangle of the mapped one, so the
        // picture stays axis-aligned.
        const QRect target = transform_.mapRect(r).toAlignedRect();
        const QImage part = image.copy(source.toAlignedRect());
        if (target.isEmpty() || part.isNull()) {
            return;
        }
        // GDI bitmaps have no alpha: what is see-through shows white, as on the screen's map.
        QImage opaque(part.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        {
            QPainter onto(&opaque);
            onto.drawImage(0, 0, part);
        }
        // Bottom-up rows of blue, green, red and a spare byte: Format_RGB32 as it lies in memory.
        const QImage rows = opaque.mirrored(false, true);
        // Includes each row's padding, which DIB rows also expect.
        const uint32_t bytes = static_cast<uint32_t>(rows.sizeInBytes());
        std::vector<char> pixels(rows.constBits(), rows.constBits() + bytes);
        const U_BITMAPINFOHEADER header = bitmapinfoheader_set(
            rows.width(), rows.height(), 1, U_BCBM_COLOR32, U_BI_RGB, bytes, 0, 0, 0, 0);
        PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
        // The destination is the target rectangle; the source is the whole flipped image from its
        // origin, copied as is.
        Append(U_EMRSTRETCHDIBITS_set(RectOf(target), pointl_set(target.x(), target.y()),
                                      pointl_set(target.width(), target.height()), pointl_set(0, 0),
                                      pointl_set(rows.width(), rows.height()), U_DIB_RGB_COLORS,
                                      U_SRCCOPY, info, bytes, pixels.data()));
        std::free(info);
    }

    // Deleting the pen and brush before the end record leaves no object open in the metafile.
    bool Finish() {
        if (failed_) {
            return false;
        }
        ReleaseObject(pen_handle_);
        ReleaseObject(brush_handle_);
        Append(U_EMREOF_set(0, nullptr, track_));
        // The end record's own append can set failed_, so it is checked again here.
        if (failed_ || !FinishHeader(*track_, *handles_)) {
            failed_ = true;
            return false;
        }
        finished_ = true;
        return true;
    }

    // A view into the tracker's buffer, valid only while the engine lives and empty until Finish
    // succeeded.
    QByteArrayView Bytes() const {
        if (!finished_) {
            return {};
        }
        return QByteArrayView(track_->buf, static_cast<qsizetype>(track_->used));
    }

  private:
    // Takes every record it is given. A null record means its builder failed. After an earlier
    // failure the record is only freed; otherwise it is handed over with U_REC_FREE.
    void Append(char* record) {
        if (record == nullptr) {
            failed_ = true;
            return;
        }
        if (failed_) {
            std::free(record);
            return;
        }
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track_, U_REC_FREE) != 0) {
            failed_ = true;
        }
    }

    void WriteHeader() {
        // Keeps the header's bounds non-empty even for a zero-sized device.
        const int w = std::max(1, size_.width());
        const int h = std::max(1, size_.height());
        // The frame is in hundredths of a millimetre.
        const auto hundredths = [](int pixels) {
            // At 96 dpi, 96 pixels give 2540 hundredths, which is 25.4 mm.
            return static_cast<int32_t>(std::lround(pixels * 2540.0 / kDotsPerInch));
        };
        const auto millimetres = [](int pixels) {
            // A size in whole millimetres, never below 1.
            return static_cast<int32_t>(std::max(1L, std::lround(pixels * 25.4 / kDotsPerInch)));
        };
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(w - 1, h - 1));
        const U_RECTL frame =
            rectl_set(pointl_set(0, 0), pointl_set(hundredths(w) - 1, hundredths(h) - 1));
        Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(w, h),
                               sizel_set(millimetres(w), millimetres(h)), 0));
        // One logical unit per device pixel with y growing down, as in Qt's device coordinates.
        Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // Clips to the picture, so features pulled in to the far coordinate are cut away.
        Append(U_EMRINTERSECTCLIPRECT_set(rectl_set(pointl_set(0, 0), pointl_set(w, h))));
    }

    void SetFillRule(Qt::FillRule rule) {
        const uint32_t mode = rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE;
        // A record is emitted only when the mode changes.
        if (mode != fillMode_) {
            fillMode_ = mode;
            Append(U_EMRSETPOLYFILLMODE_set(mode));
        }
    }

    // Handle 0 means no object of our own is held.
    void ReleaseObject(uint32_t& handle) {
        if (handle != 0) {
            Append(deleteobject_set(&handle, handles_));
            handle = 0;
        }
    }

    void SelectPen() {
        if (!penDirty_) {
            return;
        }
        penDirty_ = false;
        // The stock null pen is selected before our old pen is deleted, so no deleted object stays
        // selected.
        if (pen_.style() == Qt::NoPen) {
            Append(selectobject_set(U_NULL_PEN, handles_));
            ReleaseObject(pen_handle_);
            return;
        }
        // Non-cosmetic widths follow the transform's area scale: under a 2x zoom the determinant
        // is 4 and the scale is 2, so a 1.5 pen becomes 3 pixels. Widths never go below 1.
        const double scale =
            pen_.isCosmetic() ? 1.0 : std::sqrt(std::fabs(transform_.determinant()));
        const int width = std::max(1, static_cast<int>(std::lround(pen_.widthF() * scale)));
        uint32_t handle = 0;
        // The new pen is made and selected before the old one is deleted, for the same reason as
        // above.
        Append(
            createpen_set(&handle, handles_,
                          logpen_set(U_PS_SOLID, pointl_set(width, 0), ColourRef(pen_.color()))));
        Append(selectobject_set(handle, handles_));
        ReleaseObject(pen_handle_);
        pen_handle_ = handle;
    }

    void SelectBrush(bool fill) {
        if (!fill) {
            // The initial -1 counts as not null, so the first unfilled draw selects the null
            // brush.
            if (brushSelected_ != 0) {
                Append(selectobject_set(U_NULL_BRUSH, handles_));
                brushSelected_ = 0;
            }
            return;
        }
        // Our own brush is reused while the brush state has not changed.
        if (!brushDirty_ && brushSelected_ == 1) {
            return;
        }
        brushDirty_ = false;
        brushSelected_ = 1;
        uint32_t handle = 0;
        Append(createbrushindirect_set(&handle, handles_,
                                       logbrush_set(U_BS_SOLID, ColourRef(brush_.color()), 0)));
        Append(selectobject_set(handle, handles_));
        ReleaseObject(brush_handle_);
        brush_handle_ = handle;
    }

    void DrawPolygons(const QList<QPolygonF>& polygons, bool fill) {
        std::vector<U_POINTL> points;
        std::vector<uint32_t> counts;
        for (const QPolygonF& polygon : polygons) {
            // A subpath of fewer than two points draws nothing and is left out of both counts.
            if (polygon.size() < 2) {
                continue;
            }
            for (const QPointF& p : polygon) {
                points.push_back(PointOf(p));
            }
            counts.push_back(static_cast<uint32_t>(polygon.size()));
        }
        if (points.empty()) {
            return;
        }
        // Pen and brush records are written only when something will actually be drawn.
        SelectPen();
        SelectBrush(fill);
        const U_RECTL bounds = BoundsOf(points);
        const auto nPolys = static_cast<uint32_t>(counts.size());
        const auto nPoints = static_cast<uint32_t>(points.size());
        // Polygons are closed and filled with the current fill mode; polylines are only stroked.
        if (fill) {
            Append(U_EMRPOLYPOLYGON_set(bounds, nPolys, counts.data(), nPoints, points.data()));
        } else {
            Append(U_EMRPOLYPOLYLINE_set(bounds, nPolys, counts.data(), nPoints, points.data()));
        }
    }

    QSize size_;
    EMFTRACK* track_ = nullptr;
    EMFHANDLES* handles_ = nullptr;
    bool failed_ = false;
    bool finished_ = false;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    // Starts dirty so the first draw creates a pen from the initial state.
    bool penDirty_ = true;
    bool brushDirty_ = true;
    int brushSelected_ = -1;  // -1 unknown, 0 the null brush, 1 our own
    uint32_t pen_handle_ = 0;
    uint32_t brush_handle_ = 0;
    uint32_t fillMode_ = 0;
};

// The size is at least 1 by 1, and the engine is built with that clamped size.
EmfPaintDevice::EmfPaintDevice(QSize size)
    : size_(size.expandedTo(QSize(1, 1))), engine_(std::make_unique<EmfPaintEngine>(size_)) {}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const {
    return engine_.get();
}

bool EmfPaintDevice::Finish() {
    return engine_->Finish();
}

QByteArrayView EmfPaintDevice::Bytes() const {
    return engine_->Bytes();
}

// Everything is reported at 96 dpi: a width of 960 pixels is 254 mm.
int EmfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return static_cast<int>(std::lround(size_.width() * 25.4 / kDotsPerInch));
        case PdmHeightMM:
            return static_cast<int>(std::lround(size_.height() * 25.4 / kDotsPerInch));
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return static_cast<int>(kDotsPerInch);
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this metric already multiplied by its fixed scale factor.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}

}  // namespace mapcontrol

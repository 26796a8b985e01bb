#include "platform/jpeg.h"

#include <QFile>
#include <QFileInfo>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
// jpeglib.h first: jerror.h needs its types.
#include <jerror.h>

#include "platform/jpeg_errors.h"
#include "platform/long_work.h"
#include "platform/paths.h"

namespace platform {

namespace {

// Larger pictures are refused before any pixel memory is taken: 64 million pixels (256 MB as
// 32-bit pixels) is far beyond any map picture or photo the programs show.
constexpr quint64 kMaxPixels = 64ull * 1024 * 1024;
// A progressive file of thousands of tiny scans would take minutes; real files have about ten.
constexpr int kMaxScans = 1000;

// libjpeg reports errors through error_exit, which must not return; we jump back to the
// function that called into the library. Those functions hold no C++ objects, so no destructor
// is skipped.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Reads from memory; past the end it supplies an end-of-image marker, so an empty or truncated
// stream ends as the library expects rather than failing at random.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) {
        return;
    }
    while (static_cast<size_t>(count) > cinfo->src->bytes_in_buffer) {
        count -= static_cast<long>(cinfo->src->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    cinfo->src->next_input_byte += count;
    cinfo->src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    bool created = false;
    const LongWorkControl* control = nullptr;  // while decoding as long work
    bool cancelled = false;

    ~Decoder() {
        if (created) {
            jpeg_destroy_decompress(&cinfo);
        }
    }
};

// Called by the library between rows and scans: stops a file of absurdly many scans, and a
// decoding the user cancelled.
void MonitorProgress(j_common_ptr cinfo) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) {
        ERREXIT(cinfo, JERR_BAD_PROGRESSION);
    }
    // cinfo is the first member of Decoder.
    auto* decoder = reinterpret_cast<Decoder*>(cinfo);
    if (decoder->control != nullptr && decoder->control->Cancelled()) {
        decoder->cancelled = true;
        std::longjmp(decoder->errors.jump, 1);
    }
}

bool IsCmyk(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// The setjmp functions below hold only plain data.
bool ReadHeader(Decoder& d, const QByteArray& data) {
    if (setjmp(d.errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    d.source.init_source = InitSource;
    d.source.fill_input_buffer = FillInputBuffer;
    d.source.skip_input_data = SkipInputData;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = TermSource;
    d.source.next_input_byte = reinterpret_cast<const JOCTET*>(data.constData());
    d.source.bytes_in_buffer = static_cast<size_t>(data.size());
    d.cinfo.src = &d.source;
    d.progress.progress_monitor = MonitorProgress;
    d.cinfo.progress = &d.progress;
    jpeg_read_header(&d.cinfo, TRUE);
    if (IsCmyk(d.cinfo)) {
        d.cinfo.out_color_space = JCS_CMYK;
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        d.cinfo.out_color_space = JCS_EXT_BGRA;  // the byte order of QImage::Format_RGB32
#else
        d.cinfo.out_color_space = JCS_EXT_ARGB;
#endif
    }
    jpeg_calc_output_dimensions(&d.cinfo);
    return true;
}

bool ReadPixels(Decoder& d, uchar* bits, qsizetype bytesPerLine) {
    if (setjmp(d.errors.jump)) {
        return false;
    }
    jpeg_start_decompress(&d.cinfo);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = bits + bytesPerLine * d.cinfo.output_scanline;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

// CMYK pictures (mostly from Adobe programs, which store the inks inverted) become RGB in place.
void CmykToRgb(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(pixel);
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            int c = pixel[0], m = pixel[1], yellow = pixel[2], k = pixel[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            out[x] = qRgb(c * k / 255, m * k / 255, yellow * k / 255);
        }
    }
}

JpegResult Failure(int libjpegCode) {
    JpegResult result;
    result.error = ReportedJpegErrorNumber(libjpegCode);
    result.message = QStringLiteral("JPEG error #%1").arg(result.error);
    return result;
}

std::unique_ptr<Decoder> NewDecoder() {
    auto decoder = std::make_unique<Decoder>();
    decoder->cinfo.err = jpeg_std_error(&decoder->errors.pub);
    decoder->errors.pub.error_exit = ErrorExit;
    decoder->errors.pub.output_message = IgnoreMessage;
    return decoder;
}

}  // namespace

std::optional<QSize> JpegPixelSize(const QByteArray& data) {
    const auto decoder = NewDecoder();
    if (!ReadHeader(*decoder, data)) {
        return std::nullopt;
    }
    const jpeg_decompress_struct& cinfo = decoder->cinfo;
    if (cinfo.output_width > 65535 || cinfo.output_height > 65535) {
        return QSize(65536, 65536);  // beyond what QSize's int holds safely and any budget
    }
    return QSize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
}

JpegResult DecodeJpeg(const QByteArray& data) {
    const auto decoder = NewDecoder();
    Decoder& d = *decoder;
    if (!ReadHeader(d, data)) {
        return Failure(d.errors.pub.msg_code);
    }
    const quint64 width = d.cinfo.output_width;
    const quint64 height = d.cinfo.output_height;
    if (width == 0 || height == 0 || width * height > kMaxPixels || width > 65535 ||
        height > 65535) {
        return Failure(JERR_IMAGE_TOO_BIG);
    }
    // The library's own buffers (whole-image coefficients of a progressive file) stay within
    // what a picture of this size needs.
    d.cinfo.mem->max_memory_to_use =
        static_cast<long>((width + 64) * (height + 64) * 4 * sizeof(JCOEF) + 16 * 1024 * 1024);
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) {
        return Failure(JERR_OUT_OF_MEMORY);
    }
    bool read = false;
    RunLongWork(QStringLiteral("Lendo figura de %1 x %2 pixels").arg(width).arg(height),
                [&](LongWorkControl& control) {
                    d.control = &control;
                    read = ReadPixels(d, image.bits(), image.bytesPerLine());
                    d.control = nullptr;
                });
    if (d.cancelled) {
        JpegResult cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    if (!read) {
        return Failure(d.errors.pub.msg_code);
    }
    if (d.cinfo.out_color_space == JCS_CMYK) {
        CmykToRgb(image, d.cinfo.saw_Adobe_marker);
    }
    JpegResult result;
    result.image = std::move(image);
    return result;
}

JpegResult DecodeJpegFile(const QString& windowsPath) {
    QFile file(ToNativePath(windowsPath));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        JpegResult result;
        result.error = -1;
        result.message = QStringLiteral("Não foi possível abrir o arquivo %1").arg(windowsPath);
        return result;
    }
    return DecodeJpeg(file.readAll());
}

}  // namespace platform

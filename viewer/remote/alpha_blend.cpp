/*
 * Blends one 32-bit picture into another with a single opacity factor. BlendOnto checks the
 * pointers and the opacity and turns the opacity into a factor. It converts both pictures to 32
 * bits, clips the foreground to the background and hands each clipped row to BlendRow. BlendRow
 * does four pixels at a time with SSE2 where the compiler offers it and the rest with BlendPixel,
 * both giving the same bytes. AlphaBlendBitmaps shows BlendMessage's text for any failed status.
 */
#include "viewer/remote/alpha_blend.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dialogs.h"

namespace remote {

namespace {

bool Is32Bit(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

// b + floor((g - b) f / 256) == (b (256 - f) + g f) / 256 exactly, because b * 256 is a
// multiple of 256; the right side never goes negative nor past 16 bits, so the vector code can
// work on unsigned 16-bit lanes. Giving the fourth byte the weights (256, 0) keeps it as it is.
std::uint32_t BlendPixel(std::uint32_t g, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t keep = 256 - f;
    std::uint32_t out = b & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t gb = (g >> shift) & 0xFFu;
        const std::uint32_t bb = (b >> shift) & 0xFFu;
        // Worked: b 100, g 200, f 128 give (100*128 + 200*128) >> 8 = 150.
        out |= ((bb * keep + gb * f) >> 8) << shift;
    }
    return out;
}

}  // namespace

int BlendFactor(long double alpha) {
    // rint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::rint(alpha * 255.0L));
}

void BlendRow(const std::uint32_t* fore, std::uint32_t* back, int count, int f) {
    int i = 0;
#if defined(__SSE2__)
    // With f from 0 to 255, no lane sum exceeds 255*256 = 65280, so the 16-bit multiplies and adds
    // stay exact and the logical shift yields the byte.
    const auto keep = static_cast<short>(256 - f);
    const auto take = static_cast<short>(f);
    // Lanes 3 and 7 are each pixel's fourth byte; weights 0 and 256 return it unchanged after the
    // shift.
    const __m128i foreWeight = _mm_setr_epi16(take, take, take, 0, take, take, take, 0);
    const __m128i backWeight = _mm_setr_epi16(keep, keep, keep, 256, keep, keep, keep, 256);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fore + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + i));
        const __m128i low =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(g, zero), foreWeight),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), backWeight)),
                           8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(g, zero), foreWeight),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), backWeight)),
                           8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(back + i), _mm_packus_epi16(low, high));
    }
#endif
    // Leftover pixels take the scalar path: fewer than four at the end, or every pixel without
    // SSE2.
    for (; i < count; ++i) {
        back[i] = BlendPixel(fore[i], back[i], static_cast<std::uint32_t>(f));
    }
}

BlendStatus BlendOnto(int x, int y, const QImage* fore, QImage* back, long double alpha) {
    if (fore == nullptr || back == nullptr) {
        return BlendStatus::MissingBitmap;
    }
    if (!(alpha >= 0.0L && alpha <= 1.0L)) {  // NaN fails both
        return BlendStatus::AlphaOutOfRange;
    }
    const int f = BlendFactor(alpha);
    try {
        if (fore->isNull() || back->isNull()) {
            return BlendStatus::Done;
        }
        const QImage foreground =
            Is32Bit(*fore) ? *fore : fore->convertToFormat(QImage::Format_RGB32);
        if (!Is32Bit(*back)) {
            *back = back->convertToFormat(QImage::Format_RGB32);
        }
        if (foreground.isNull() || back->isNull()) {
            // A null image after conversion counts as a failed allocation and is reported as
            // DrawError.
            throw std::bad_alloc();
        }
        // The part of the foreground that lands inside the background.
        const int firstColumn = std::max(0, -x);
        // Worked: a foreground 100 wide at x = -30 on a background 50 wide gives columns 30 to 80.
        // Those 50 columns land at background columns 0 to 49.
        const int lastColumn = std::min(foreground.width(), back->width() - x);
        const int firstRow = std::max(0, -y);
        const int lastRow = std::min(foreground.height(), back->height() - y);
        if (firstColumn >= lastColumn || firstRow >= lastRow) {
            return BlendStatus::Done;
        }
        for (int row = firstRow; row < lastRow; ++row) {
            const auto* source =
                reinterpret_cast<const std::uint32_t*>(foreground.constScanLine(row));
            auto* target = reinterpret_cast<std::uint32_t*>(back->scanLine(y + row));
            BlendRow(source + firstColumn, target + (x + firstColumn), lastColumn - firstColumn, f);
        }
    } catch (const std::exception&) {
        return BlendStatus::DrawError;
    }
    return BlendStatus::Done;
}

QString BlendMessage(BlendStatus status) {
    switch (status) {
        case BlendStatus::Done:
            return {};
        case BlendStatus::MissingBitmap:
            return QStringLiteral(
                "The foreground or background bitmaps do not have any actual images in them!");
        case BlendStatus::AlphaOutOfRange:
            return QStringLiteral(
                "The image blend value must be between 0.0 (fully transparent foreground) to 1.0 "
                "(fully opaque foreground)");
        case BlendStatus::DrawError:
            return QStringLiteral(
                "ERROR: Unable to Draw Foreground Bitmap onto Background Bitmap using an Alpha "
                "Channel");
    }
    return {};
}

void AlphaBlendBitmaps(int X, int Y, const QImage* Fore, QImage* Back, long double Alpha) {
    const BlendStatus status = BlendOnto(X, Y, Fore, Back, Alpha);
    if (status != BlendStatus::Done) {
        platform::Messages().ShowMessage(BlendMessage(status));
    }
}

}  // namespace remote

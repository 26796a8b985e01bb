// The blend of a remote picture over the map picture, 1920 x 1080 at 32 bits per pixel with
// opacity 0.5, timed against other ways of composing the same pictures: Qt's own QPainter
// drawing with an opacity, pixman's OVER through a constant mask (when pixman is built in), and
// a memcpy of the picture's bytes as the floor. All run in every iteration, each iteration
// starting with the next one of them, so that all see the same machine state.
//
// Our blend must give every byte as the program's formula does (b + floor((g - b) f / 256) for
// each colour byte, the fourth byte kept): it is checked byte by byte before timing. The peers
// round their own way; their outputs are compared with ours and the difference reported
// (share of colour bytes that differ, largest difference).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#if defined(QUINTARA_HAVE_PIXMAN)
#include <pixman.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "viewer/remote/alpha_blend.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr long double kAlpha = 0.5L;

QImage NoisePicture(unsigned seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            row[x] = random();  // the fourth byte too: the blend must leave it alone
        }
    }
    return image;
}

int FloorDiv256(int v) {
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}

bool BlendMatchesFormula(const QImage& fore, const QImage& back, const QImage& result, int f) {
    for (int y = 0; y < kHeight; ++y) {
        const uchar* g = fore.constScanLine(y);
        const uchar* b = back.constScanLine(y);
        const uchar* r = result.constScanLine(y);
        for (int i = 0; i < kWidth * 4; ++i) {
            const int expected = i % 4 == 3 ? b[i] : b[i] + FloorDiv256((g[i] - b[i]) * f);
            if (r[i] != expected) {
                return false;
            }
        }
    }
    return true;
}

struct Difference {
    double differingShare = 0;  // of the colour bytes
    int largest = 0;
};

// How far `other` is from `ours`, over the colour bytes (the fourth byte is no colour).
Difference ColourDifference(const QImage& ours, const QImage& other) {
    long long differing = 0;
    int largest = 0;
    for (int y = 0; y < kHeight; ++y) {
        const uchar* a = ours.constScanLine(y);
        const uchar* b = other.constScanLine(y);
        for (int i = 0; i < kWidth * 4; ++i) {
            if (i % 4 != 3 && a[i] != b[i]) {
                ++differing;
                largest = std::max(largest, std::abs(a[i] - b[i]));
            }
        }
    }
    return {static_cast<double>(differing) / (3.0 * kWidth * kHeight), largest};
}

void QPainterOpacity(const QImage& fore, QImage& back) {
    QPainter painter(&back);
    painter.setOpacity(static_cast<double>(kAlpha));
    painter.drawImage(0, 0, fore);
}

#if defined(QUINTARA_HAVE_PIXMAN)
struct PixmanUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

PixmanImage PixmanView(const QImage& image) {
    // pixman reads the bits only for a source and writes them for a destination.
    auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits()));
    return PixmanImage(pixman_image_create_bits(PIXMAN_x8r8g8b8, image.width(), image.height(),
                                                bits, static_cast<int>(image.bytesPerLine())));
}

void PixmanOver(const QImage& fore, QImage& back) {
    const pixman_color_t opacity{0, 0, 0, static_cast<std::uint16_t>(kAlpha * 0xFFFF)};
    const PixmanImage mask(pixman_image_create_solid_fill(&opacity));
    const PixmanImage source = PixmanView(fore);
    back.detach();
    const PixmanImage target = PixmanView(back);
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), mask.get(), target.get(), 0, 0, 0, 0, 0,
                             0, kWidth, kHeight);
}
#endif

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One way of composing `fore` onto a picture of its own, with its times.
struct Contender {
    std::string name;
    std::function<void(const QImage& fore, QImage& back)> compose;
    QImage back;
    std::vector<double> seconds;
};

void BlendAgainstPeers(benchmark::State& state) {
    const QImage fore = NoisePicture(1);
    const QImage original = NoisePicture(2);

    QImage ours = original;
    remote::BlendOnto(0, 0, &fore, &ours, kAlpha);
    if (!BlendMatchesFormula(fore, original, ours, remote::BlendFactor(kAlpha))) {
        state.SkipWithError("the blend differs from the formula");
        return;
    }
    const auto bytes = static_cast<size_t>(fore.sizeInBytes());
    std::vector<uchar> copy(bytes);

    std::vector<Contender> contenders = {
        {"blend",
         [](const QImage& f, QImage& b) { remote::BlendOnto(0, 0, &f, &b, kAlpha); },
         original,
         {}},
        {"qpainter", QPainterOpacity, original, {}},
#if defined(QUINTARA_HAVE_PIXMAN)
        {"pixman", PixmanOver, original, {}},
#endif
        {"memcpy",
         [&copy, bytes](const QImage& f, QImage&) {
             std::memcpy(copy.data(), f.constBits(), bytes);
         },
         original,
         {}},
    };
    for (Contender& contender : contenders) {
        contender.compose(fore, contender.back);
        if (contender.name == "memcpy") {
            if (std::memcmp(copy.data(), fore.constBits(), bytes) != 0) {
                state.SkipWithError("the copy differs from its source");
                return;
            }
        } else if (contender.name != "blend") {
            const Difference difference = ColourDifference(ours, contender.back);
            state.counters[contender.name + "_differing_share"] = difference.differingShare;
            state.counters[contender.name + "_largest_difference"] = difference.largest;
        }
        contender.back = original;
        contender.back.detach();
    }

    using Clock = std::chrono::steady_clock;
    size_t first = 0;
    for (auto _ : state) {
        for (size_t step = 0; step < contenders.size(); ++step) {
            Contender& contender = contenders[(first + step) % contenders.size()];
            const auto start = Clock::now();
            contender.compose(fore, contender.back);
            benchmark::ClobberMemory();
            contender.seconds.push_back(
                std::chrono::duration<double>(Clock::now() - start).count());
        }
        first = (first + 1) % contenders.size();
    }
    benchmark::DoNotOptimize(copy.data());

    const double blend = Median(contenders.front().seconds);
    for (const Contender& contender : contenders) {
        const double seconds = Median(contender.seconds);
        state.counters[contender.name + "_ms"] = seconds * 1e3;
        state.counters[contender.name + "_Gpix_per_s"] = kWidth * double(kHeight) / seconds / 1e9;
        if (contender.name != "blend") {
            state.counters["blend_over_" + contender.name] = blend / seconds;
        }
    }
}
BENCHMARK(BlendAgainstPeers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

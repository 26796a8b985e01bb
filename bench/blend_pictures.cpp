// The blend of a remote picture over the map picture, 1920 x 1080 at 32 bits per pixel, timed
// against a memcpy of the same picture's bytes. Both run in the same benchmark, one after the
// other in every iteration, so that both see the same machine state; each output is checked
// before timing (the blend against the formula written out byte by byte, the copy against its
// source).
#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "viewer/remote/alpha_blend.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BlendAgainstMemcpy(benchmark::State& state) {
    const QImage fore = NoisePicture(1);
    const QImage original = NoisePicture(2);
    const long double alpha = 0.5L;

    QImage checked = original;
    remote::BlendOnto(0, 0, &fore, &checked, alpha);
    if (!BlendMatchesFormula(fore, original, checked, remote::BlendFactor(alpha))) {
        state.SkipWithError("the blend differs from the formula");
        return;
    }
    const auto bytes = static_cast<size_t>(fore.sizeInBytes());
    std::vector<uchar> copy(bytes);
    std::memcpy(copy.data(), fore.constBits(), bytes);
    if (std::memcmp(copy.data(), fore.constBits(), bytes) != 0) {
        state.SkipWithError("the copy differs from its source");
        return;
    }

    QImage back = original;
    back.detach();
    std::vector<double> blendSeconds;
    std::vector<double> copySeconds;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        remote::BlendOnto(0, 0, &fore, &back, alpha);
        benchmark::ClobberMemory();
        const auto blended = Clock::now();
        std::memcpy(copy.data(), fore.constBits(), bytes);
        benchmark::ClobberMemory();
        const auto copied = Clock::now();
        blendSeconds.push_back(std::chrono::duration<double>(blended - start).count());
        copySeconds.push_back(std::chrono::duration<double>(copied - blended).count());
    }
    benchmark::DoNotOptimize(back.constBits());
    benchmark::DoNotOptimize(copy.data());

    const double blend = Median(blendSeconds);
    const double memcpySeconds = Median(copySeconds);
    state.counters["blend_ms"] = blend * 1e3;
    state.counters["memcpy_ms"] = memcpySeconds * 1e3;
    state.counters["blend_Gpix_per_s"] = kWidth * double(kHeight) / blend / 1e9;
    state.counters["memcpy_Gpix_per_s"] = kWidth * double(kHeight) / memcpySeconds / 1e9;
    state.counters["blend_ratio"] = blend / memcpySeconds;
}
BENCHMARK(BlendAgainstMemcpy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// picture_diff: compares two pictures of the same size, for the render comparison
// (bench/compare_render.sh).
//
//   picture_diff A.png B.png [TOLERANCE] [DIFF.png|-] [MOST_DIFFERING]
//
// Two colours match when none of their red, green and blue values differ by more than TOLERANCE
// (default 64 of 255). Prints
//   differing=<share of pixels whose colours do not match in the two pictures>
//   differing_1px=<share of pixels of either picture with no match within one pixel in the other>
// The second forgives two rasterisers placing an edge one pixel apart, and keeps every missing or
// extra feature, wrong colour or shifted drawing. DIFF.png, when given (not "-"), shows the
// pixels counted by differing_1px in red over a faded copy of A.
//
// Exit status: 0 when differing_1px is at most MOST_DIFFERING (default 0.01: one pixel in a
// hundred), 2 when the pictures differ more (a missing or wrong drawing), 1 when they cannot be
// compared (a picture missing, or of another size).
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The share of pixels that may differ by default: edges placed apart by more than a pixel, a
// marker's soft rim. A missing or wrongly coloured drawing differs in far more.
constexpr double kMostDiffering = 0.01;

bool Match(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// True when `colour` matches some pixel of `picture` within one pixel of (x, y).
bool MatchNear(const QImage& picture, int x, int y, QRgb colour, int tolerance) {
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= picture.height()) {
            continue;
        }
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(yy));
        for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx;
            if (xx >= 0 && xx < picture.width() && Match(row[xx], colour, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr,
                     "usage: picture_diff A.png B.png [TOLERANCE] [DIFF.png|-] "
                     "[MOST_DIFFERING]\n");
        return 1;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const int tolerance = argc >= 4 ? std::atoi(argv[3]) : 64;
    const bool drawDiff = argc >= 5 && std::strcmp(argv[4], "-") != 0;
    const double mostDiffering = argc >= 6 ? std::atof(argv[5]) : kMostDiffering;
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "picture_diff: missing pictures or different sizes\n");
        return 1;
    }
    QImage diff = drawDiff ? a.copy() : QImage();
    long long differing = 0;
    long long differingNear = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const bool same = Match(ra[x], rb[x], tolerance);
            const bool near = same || (MatchNear(b, x, y, ra[x], tolerance) &&
                                       MatchNear(a, x, y, rb[x], tolerance));
            differing += same ? 0 : 1;
            differingNear += near ? 0 : 1;
            if (!diff.isNull()) {
                const int grey = 192 + qGray(ra[x]) / 4;
                diff.setPixel(x, y, near ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
            }
        }
    }
    if (!diff.isNull()) {
        diff.save(QString::fromLocal8Bit(argv[4]));
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    const double near = static_cast<double>(differingNear) / pixels;
    std::printf("differing=%.5f\ndiffering_1px=%.5f\n", static_cast<double>(differing) / pixels,
                near);
    if (near > mostDiffering) {
        std::fprintf(stderr, "picture_diff: %.5f of the pixels differ, more than %.5f\n", near,
                     mostDiffering);
        return 2;
    }
    return 0;
}

// picture_diff: compares two pictures of the same size, for the render comparison
// (bench/compare_render.sh).
//
//   picture_diff A.png B.png [TOLERANCE] [DIFF.png]
//
// Two colours match when none of their red, green and blue values differ by more than TOLERANCE
// (default 64 of 255). Prints
//   differing=<share of pixels whose colours do not match in the two pictures>
//   differing_1px=<share of pixels of either picture with no match within one pixel in the other>
// The second forgives two rasterisers placing an edge one pixel apart, and keeps every missing or
// extra feature, wrong colour or shifted drawing. DIFF.png, when given, shows the pixels counted
// by differing_1px in red over a faded copy of A.
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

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
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: picture_diff A.png B.png [TOLERANCE] [DIFF.png]\n");
        return 1;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const int tolerance = argc >= 4 ? std::atoi(argv[3]) : 64;
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "picture_diff: missing pictures or different sizes\n");
        return 1;
    }
    QImage diff = argc == 5 ? a.copy() : QImage();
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
    std::printf("differing=%.5f\ndiffering_1px=%.5f\n", static_cast<double>(differing) / pixels,
                static_cast<double>(differingNear) / pixels);
    return 0;
}

// Presses on a TIF theme's cell file as the identify tool makes them: the first press reads the
// file and indexes it, the later ones find their cells through the index.
//
//   cell_press_cli CELL_FILE ROW COLUMN ROWS COLUMNS [PRESSES]
//
// CELL_FILE is a native path. Prints the first press's time and value, then the median and the
// slowest of PRESSES later presses on cells spread over the grid (ROWS x COLUMNS), and the time
// of one read through the file without an index, as every press took before. With PRESSES 0 it
// ends after the first press, so that a whole run of the program is one first press.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/paths.h"
#include "platform/settings.h"
#include "viewer/attribfrm/grid_cell_index.h"
#include "viewer/attribfrm/raster_identify.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: cell_press_cli CELL_FILE ROW COLUMN ROWS COLUMNS [PRESSES]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString cellFile = platform::ToWindowsPath(QDir(argv[1]).absolutePath());
    const viewer::GridCell first{std::atoll(argv[2]), std::atoll(argv[3])};
    const viewer::GridShape shape{std::atoll(argv[4]), std::atoll(argv[5])};
    const int presses = argc > 6 ? std::max(0, std::atoi(argv[6])) : 20;

    viewer::GridCellFiles files;
    auto start = Clock::now();
    const auto value = files.FindCellValue(cellFile, first, shape);
    const double firstMs = Milliseconds(Clock::now() - start);
    std::printf("first_press_ms=%.1f value=%s\n", firstMs,
                value ? value->toUtf8().constData() : "(none)");
    if (presses == 0) {
        return value ? 0 : 1;
    }

    std::vector<double> later;
    for (int i = 0; i < presses; ++i) {
        const viewer::GridCell cell{(i * 7919LL) % shape.rows, (i * 104729LL) % shape.columns};
        start = Clock::now();
        const auto found = files.FindCellValue(cellFile, cell, shape);
        later.push_back(Milliseconds(Clock::now() - start));
        if (!found) {
            std::fprintf(stderr, "no value for %lld,%lld\n", cell.row, cell.column);
            return 1;
        }
    }
    std::sort(later.begin(), later.end());
    std::printf("later_press_ms_median=%.3f later_press_ms_max=%.3f\n", later[later.size() / 2],
                later.back());

    start = Clock::now();
    const auto through = viewer::FindCellValue(cellFile, first);
    std::printf("read_through_ms=%.1f\n", Milliseconds(Clock::now() - start));
    return through == value ? 0 : 1;
}

// A picture save killed while it writes leaves nothing beside the user's file, and the file is
// either the old one or a whole new one. The saves run in a copy of this test program, over and
// over, and are killed once the writer's file holds bytes.

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <vector>

#include "mapcontrol/factories.h"
#include "mapcontrol/image_layer.h"
#include "mapcontrol/map.h"
#include "mapcontrol/picture_files.h"
#include "support/child_test.h"
#include "support/emf_records.h"

using mapcontrol::Map;

namespace {

constexpr char kChildVariable[] = "QUINTARA_KILLED_SAVE_CHILD";
constexpr int kRasterSide = 2000;  // big enough that every save takes a while to write
constexpr int kMapSide = 200;
constexpr double kScale = double(kRasterSide) / kMapSide;
const QByteArray kOldBytes = "old picture";

struct SaveCase {
    const char* name;
    const char* file;
    bool (*save)(Map& map, const QString& path);
    bool (*whole)(const QString& path);  // a complete file of its kind
};

bool WholePicture(const QString& path) {
    return QImageReader(path).read().size() == QSize(kRasterSide, kRasterSide);
}

const SaveCase kSaveCases[] = {
    {"Metafile", "map.emf",
     [](Map& map, const QString& path) { return map.ExportMap(Map::ExportMetafile, path, kScale); },
     [](const QString& path) { return support::ReadEmf(path).valid; }},
    {"Bitmap", "map.bmp",
     [](Map& map, const QString& path) {
         return map.ExportMap(Map::ExportBitmapFile, path, kScale);
     },
     WholePicture},
    {"Tiff", "map.tif",
     [](Map& map, const QString& path) {
         return mapcontrol::SaveTiffFile(map.RenderToImage(map.size() * kScale), path).ok;
     },
     WholePicture},
    {"Pdf", "map.pdf",
     [](Map& map, const QString& path) { return map.PrintMap("Mapa", path, true); },
     [](const QString& path) {
         QFile file(path);
         const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
         return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
     }},
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

const SaveCase* CaseNamed(const QString& name) {
    for (const SaveCase& c : kSaveCases) {
        if (name == QLatin1String(c.name)) {
            return &c;
        }
    }
    return nullptr;
}

// An RGB GeoTIFF of kRasterSide cells, one map unit each, with cells that do not compress away.
void WriteRaster(const QString& path) {
    GDALAllRegister();
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr ds(
        gtiff->Create(path.toUtf8().constData(), kRasterSide, kRasterSide, 3, GDT_Byte, nullptr));
    ASSERT_TRUE(ds);
    double transform[6] = {0, 1, 0, double(kRasterSide), 0, -1};
    ds->SetGeoTransform(transform);
    std::vector<uint8_t> row(static_cast<size_t>(kRasterSide) * 3);
    for (int y = 0; y < kRasterSide; ++y) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i] = static_cast<uint8_t>((i * 2654435761u + static_cast<size_t>(y) * 40503u) >> 7);
        }
        ASSERT_EQ(ds->RasterIO(GF_Write, 0, y, kRasterSide, 1, row.data(), kRasterSide, 1, GDT_Byte,
                               3, nullptr, 3, 0, 1, nullptr),
                  CE_None);
    }
}

// True while the process holds open a file of `folder` that already has bytes in it: the
// writer's temporary file (which has no name in the folder).
bool WritingInto(qint64 pid, const QString& folder) {
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(fds.constData()), closedir);
    if (!dir) {
        return false;
    }
    const QByteArray prefix = QFile::encodeName(folder) + "/";
    while (const dirent* entry = readdir(dir.get())) {
        const QByteArray fd = fds + "/" + entry->d_name;
        char target[4096];
        const ssize_t length = readlink(fd.constData(), target, sizeof target);
        struct stat file {};
        if (length > 0 && QByteArray(target, length).startsWith(prefix) &&
            stat(fd.constData(), &file) == 0 && file.st_size > 0) {
            return true;
        }
    }
    return false;
}

// The saves, over and over, until the parent kills this process.
TEST(KilledSaveChild, SavesUntilKilled) {
    const QStringList parts = qEnvironmentVariable(kChildVariable).split('|');
    if (parts.size() != 3) {
        GTEST_SKIP() << "runs only as the child of KilledSave";
    }
    const SaveCase* c = CaseNamed(parts[0]);
    ASSERT_NE(c, nullptr);
    Map map;
    map.resize(kMapSide, kMapSide);
    auto raster = mapcontrol::CreateImageLayer();
    raster->SetFile(parts[1]);
    ASSERT_TRUE(map.Layers().Add(raster));
    mapcontrol::Rectangle view;
    view.left = 0;
    view.bottom = 0;
    view.right = kRasterSide;
    view.top = kRasterSide;
    map.SetExtent(view);
    const QString target = parts[2] + "/" + c->file;
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(c->save(map, target));
    }
}

class KilledSave : public testing::TestWithParam<SaveCase> {
  protected:
    static void SetUpTestSuite() {
        data_ = std::make_unique<QTemporaryDir>();
        WriteRaster(data_->filePath("raster.tif"));
    }
    static void TearDownTestSuite() { data_.reset(); }

    static std::unique_ptr<QTemporaryDir> data_;
};

std::unique_ptr<QTemporaryDir> KilledSave::data_;

TEST_P(KilledSave, LeavesNoOtherFileAndAWholeOne) {
    const SaveCase& c = GetParam();
    QTemporaryDir output;
    const QString path = output.filePath(c.file);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOldBytes);
    }
    QProcess child;
    support::StartChildTest(
        child, "KilledSaveChild.SavesUntilKilled", kChildVariable,
        QStringList{c.name, data_->filePath("raster.tif"), output.path()}.join('|'));
    ASSERT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();

    // Patience for a slow, busy machine; the condition itself ends the wait.
    QElapsedTimer clock;
    clock.start();
    bool writing = WritingInto(pid, output.path());
    while (!writing && clock.elapsed() < 300000 && !child.waitForFinished(0)) {
        QThread::usleep(200);
        writing = WritingInto(pid, output.path());
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_TRUE(writing) << "the save was never seen writing\n" << child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QStringList entries =
        QDir(output.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_EQ(entries, QStringList{c.file});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const bool old = file.readAll() == kOldBytes;
    EXPECT_TRUE(old || c.whole(path));
}

INSTANTIATE_TEST_SUITE_P(Table, KilledSave, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// A shapefile that cannot be read says why in Portuguese: which file of the set is missing, cut
// short or of another kind.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/shapefile_fault.h"
#include "support/test_data.h"

namespace {

// One damage to a copied nc set, and the Portuguese reason expected after the fixed prefix; name
// becomes the test's name suffix.
struct FaultCase {
    const char* name;
    std::function<void(const QString& stem)> damage;  // on a whole copy of nc
    const char* reason;
};

// Truncates the file to share of its size, rounded down by the cast, so 0.3 keeps the first 30% of
// the bytes.
void CutShort(const QString& path, double share) {
    QFile file(path);
    ASSERT_TRUE(file.resize(static_cast<qint64>(QFileInfo(path).size() * share)));
}

// Truncate leaves only the given bytes, for example 300 'x' bytes with no shapefile header.
void Overwrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class ShapefileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ShapefileFaults, RefusedWithTheReasonInPortuguese) {
    QUINTARA_SAMPLE_OR_SKIP(sample, "nc.shp");
    QTemporaryDir dir;
    const QString stem = dir.path() + "/ruim";
    // The .shp, .shx and .dbf are copied side by side under one stem; left(size - 4) drops ".shp"
    // from the sample path.
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
        ASSERT_TRUE(QFile::copy(sample.left(sample.size() - 4) + ext, stem + ext));
    }
    GetParam().damage(stem);

    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(stem + ".shp");
    EXPECT_FALSE(layer->Open());
    // The message names the .shp path even when the .shx is the damaged file, and the reason
    // follows a colon.
    EXPECT_EQ(layer->LastError(), "Não foi possível ler o shapefile " + stem +
                                      ".shp: " + QString::fromUtf8(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapefileFaults,
    ::testing::Values(
        FaultCase{"ShpCutShort", [](const QString& s) { CutShort(s + ".shp", 0.3); },
                  "o arquivo .shp está incompleto"},
        FaultCase{"ShpWithoutWholeHeader", [](const QString& s) { CutShort(s + ".shp", 0.001); },
                  "o arquivo .shp está incompleto"},
        FaultCase{"ShxMissing", [](const QString& s) { QFile::remove(s + ".shx"); },
                  "falta o arquivo .shx"},
        FaultCase{"ShxCutShort", [](const QString& s) { CutShort(s + ".shx", 0.5); },
                  "o arquivo .shx está incompleto"},
        FaultCase{"ShpOfAnotherKind",
                  [](const QString& s) { Overwrite(s + ".shp", QByteArray(300, 'x')); },
                  "o arquivo .shp não é de um shapefile"},
        FaultCase{"ShpMissing", [](const QString& s) { QFile::remove(s + ".shp"); },
                  "o arquivo não existe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapefileFault, WholeSetHasNone) {
    QUINTARA_SAMPLE_OR_SKIP(sample, "nc.shp");
    // An intact set has no fault, given as an empty text.
    EXPECT_EQ(mapcontrol::ShapefileFault(sample), "");
    // A reader's failure on files that look whole keeps its own words, never a dangling colon.
    EXPECT_TRUE(mapcontrol::ShapefileReadError(sample, "").endsWith(": o arquivo está danificado"));
}

}  // namespace

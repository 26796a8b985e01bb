/*
 * Resolves the folders the suites read and write. Each one comes from an environment variable when
 * it is set and non-empty, and from a fixed default otherwise. Copies of the sample data pass
 * through one filter that leaves out palette files.
 */
#include "support/test_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace support {

namespace {

// An empty variable counts as unset, so QUINTARA_SAMPLES="" gives the default folder.
QString Configured(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fallback : value;
}

// The set-up writes palettes beside the sample shapefiles for the sample project; they are no
// part of the data sets, and a test that wants a palette writes its own.
bool IsDataSetFile(const QString& name) {
    // The match ignores case, so "GEO.COR" is left out too.
    return !name.endsWith(QStringLiteral(".cor"), Qt::CaseInsensitive);
}

}  // namespace

QString SamplesFolder() {
    return Configured("QUINTARA_SAMPLES",
                      QDir::homePath() + QStringLiteral("/.local/share/quintara/drive_c/amostra"));
}

QString SamplePath(const QString& name) {
    return SamplesFolder() + u'/' + name;
}

QString ExistingSample(const QString& name) {
    const QString path = SamplePath(name);
    // The empty result is what QUINTARA_SAMPLE_OR_SKIP tests to skip.
    return QFileInfo::exists(path) ? path : QString();
}

void CopySamples(const QString& folder, const QStringList& nameFilters) {
    QDir().mkpath(folder);
    const QDir samples(SamplesFolder());
    for (const QString& name : samples.entryList(nameFilters, QDir::Files)) {
        if (!IsDataSetFile(name)) {
            continue;
        }
        QFile::copy(samples.filePath(name), folder + u'/' + name);
    }
}

void CopySample(const QString& fileOrBase, const QString& folder, const QString& newBase) {
    QDir().mkpath(folder);
    const QDir samples(SamplesFolder());
    // The base is the text before the first dot: "nc.shp" gives "nc", and the filter "nc.*" then
    // matches nc.shp, nc.dbf and so on.
    const QString base = fileOrBase.section(u'.', 0, 0);
    for (const QString& name : samples.entryList({base + QStringLiteral(".*")}, QDir::Files)) {
        if (!IsDataSetFile(name)) {
            continue;
        }
        // mid() keeps the extension with its dot: "nc.dbf" with newBase "b" is copied as "b.dbf".
        QFile::copy(samples.filePath(name), folder + u'/' + newBase + name.mid(base.size()));
    }
}

QString FixturesFolder() {
    return Configured("QUINTARA_FIXTURES", QStringLiteral(QUINTARA_SOURCE_FIXTURES));
}

QString ArtifactsFolder() {
    const QString folder =
        Configured("QUINTARA_ARTIFACTS", QDir::currentPath() + QStringLiteral("/artifacts"));
    // The folder is created on every call, so callers can write into it at once.
    QDir().mkpath(folder);
    return folder;
}

}  // namespace support

#pragma once

// Where the suites find their data: the sample data installed with the program, the fixtures
// kept with the sources, and the folder for pictures the tests leave for people to look at.
// Each reads its environment variable first, so a run can point the suites elsewhere.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace support {

// $QUINTARA_SAMPLES, else the sample folder of the user's drive C.
QString SamplesFolder();
// A file of the sample data, whether or not it is installed.
QString SamplePath(const QString& name);
// A file of the sample data, or empty when it is not installed.
QString ExistingSample(const QString& name);
// Copies the sample files matching `nameFilters` (all of them when empty) into `folder`, which
// is created. The palettes (.cor) that the set-up writes beside the samples are left out.
void CopySamples(const QString& folder, const QStringList& nameFilters = {});
// Copies every file of one sample data set ("nc" or "nc.shp": nc.shp, nc.dbf, ...) into
// `folder`, renamed to `newBase` with the same extensions, palettes left out; `folder` is
// created.
void CopySample(const QString& fileOrBase, const QString& folder, const QString& newBase);

// $QUINTARA_FIXTURES, else the fixtures folder of the source tree.
QString FixturesFolder();

// $QUINTARA_ARTIFACTS, else "artifacts" in the current folder; created when missing.
QString ArtifactsFolder();

}  // namespace support

// Declares `var` as the path of the sample file `name`; skips the test when it is not installed.
#define QUINTARA_SAMPLE_OR_SKIP(var, name)                 \
    const QString var = ::support::ExistingSample(name);   \
    if (var.isEmpty()) {                                   \
        GTEST_SKIP() << "sample data missing: " << (name); \
    }

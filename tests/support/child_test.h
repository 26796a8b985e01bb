#pragma once

// Tests that must run in a process of their own (under a file-size limit, or to be killed): the
// parent test starts a copy of this same test program that runs one child test, which skips
// itself unless its environment variable is set.

#include <QProcess>
#include <QString>

#include <sys/resource.h>

namespace support {

// Starts `testName` ("Suite.Test") of this program with `variable` set to `value`; the child's
// output and errors are merged.
void StartChildTest(QProcess& child, const QString& testName, const char* variable,
                    const QString& value);

// In a child test: no file of this process may grow past `bytes` from now on, as on a full disk
// (the limit binds root too); the write that meets it fails with EFBIG instead of ending the
// process. False when the limit could not be set.
bool LimitFileSize(rlim_t bytes);

}  // namespace support

/*
 * Helpers for tests that run in a child process. One reruns this same test program, filtered to
 * one test and with one added environment variable. The other sets a file-size limit in the
 * calling process.
 */
#include "support/child_test.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <csignal>

namespace support {

void StartChildTest(QProcess& child, const QString& testName, const char* variable,
                    const QString& value) {
    // The child inherits this process's environment plus the one variable its test checks before
    // running.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + testName});
}

bool LimitFileSize(rlim_t bytes) {
    // Ignoring SIGXFSZ makes a write past the limit fail instead of ending the process. Only the
    // soft limit changes, so setrlimit fails, and false is returned, when bytes is above the hard
    // limit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return false;
    }
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace support

// Sets the environment every test suite runs in, before main() creates its QApplication.
// Values the caller already set win, so a run can point the suites at other sample data.
#include <unistd.h>

#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QUINTARA_FIXTURES", QUINTARA_FIXTURES_DIR, 0);
        setenv("QUINTARA_SAMPLES", QUINTARA_SAMPLES_DIR, 0);
        setenv("QUINTARA_ARTIFACTS", QUINTARA_ARTIFACTS_DIR, 0);
        // Web pages load only without the browser's sandbox when the tests run as root (a
        // container, CI), as the viewer itself does.
        if (geteuid() == 0) {
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        }
    }
};

const TestEnvironment environment;

}  // namespace

// Sets the environment every test suite runs in, before main() creates its QApplication.
// Values the caller already set win, so a run can point the suites at other sample data.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QUINTARA_FIXTURES", QUINTARA_FIXTURES_DIR, 0);
        setenv("QUINTARA_SAMPLES", QUINTARA_SAMPLES_DIR, 0);
        setenv("QUINTARA_ARTIFACTS", QUINTARA_ARTIFACTS_DIR, 0);
    }
};

const TestEnvironment environment;

}  // namespace

#include <gtest/gtest.h>

#include "platform/error_handler.h"

// Every case runs with the programs' own application object, so dialogs, cursors and the
// top-level error handler behave as in the programs. Test discovery runs this program outside
// CTest's environment, hence the default platform.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::GuardedApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

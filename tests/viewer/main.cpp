// The viewer suite runs its windows on the offscreen platform. The application object is the
// program's own, so an exception thrown inside a handler is caught and shown as it is in the
// program; outside a test's scripted dialogs such a message fails the running test instead of
// waiting for a click that never comes.

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/error_handler.h"
#include "unexpected_dialogs.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    platform::GuardedApplication app(argc, argv);
    viewer_tests::UnexpectedDialogs unexpected;
    platform::InstallMessageService(&unexpected);
    platform::InstallDialogService(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::InstallMessageService(nullptr);
    platform::InstallDialogService(nullptr);
    return result;
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The window tests need a QApplication; settings go to a folder of the run's own so no test
// reads or changes the user's.
int main(int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("QUINTARA_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

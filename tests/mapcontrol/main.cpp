// One QApplication for the whole test binary: widgets, fonts, printers and the clipboard all need
// it, and Qt allows only one per process. The platform defaults to offscreen so the suite also
// runs without a display when started by hand.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

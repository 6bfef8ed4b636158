// Drawing tests need a QGuiApplication for the fonts; they run headless wherever they run, on
// the platform plugin the build names (a Windows Qt has no "offscreen" one).
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZEPRA_HEADLESS_QPA);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

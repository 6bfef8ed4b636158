// Widget tests run off screen unless the caller chose a platform.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEPRA 2024.09.25"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

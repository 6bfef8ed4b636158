// Widget tests run headless unless the caller chose a platform. The default plugin comes from
// the build: a Windows Qt has no "offscreen" one, and wine passes on no QT_* variable.
#include <QApplication>
#include <gtest/gtest.h>

#include "JapaneseQtTexts.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZEPRA_HEADLESS_QPA);
#ifdef ZEPRA_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", ZEPRA_TEST_SCALE_FACTOR);  // the tests of a high-resolution screen
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEPRA 2024.09.25"));
    // The boxes say what the program's say.
    InstallJapaneseQtTexts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test entry for suites that need a QApplication: widgets are built under the offscreen platform.
#include "testing/TestScreen.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    VeltraneTesting::useOffscreenScreen();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

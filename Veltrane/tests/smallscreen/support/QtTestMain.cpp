// Test entry of the small screen's tests: the offscreen platform with one screen of 860 by 600, the
// smallest the window is made for, and no frames around windows, as on a display without a window
// manager. Whatever platform the environment names, these tests need that screen.
#include "testing/TestScreen.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qunsetenv("QT_QPA_PLATFORM");
    VeltraneTesting::useOffscreenScreen({860, 600}, false);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

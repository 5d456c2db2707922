// Test entry with a QApplication. Started with "--child <command> ...", the program instead plays the
// second process of the two-process tests (see StoreChild.h).
#include "support/StoreChild.h"
#include "testing/TestScreen.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], StoreChild::flag) == 0) {
        QCoreApplication app(argc, argv);
        return StoreChild::run(argc - 2, argv + 2);
    }
    VeltraneTesting::useOffscreenScreen();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "MainWindow.h"

#include <gtest/gtest.h>

TEST(MainWindow, opensWithTitleIdentifierAndSizes)
{
    Veltrane::MainWindow window;
    window.show();
    EXPECT_EQ(window.objectName().toStdString(), "main");
    EXPECT_EQ(window.windowTitle().toStdString(), "Veltrane");
    EXPECT_EQ(window.size(), QSize(1120, 780));

    window.resize(400, 300);
    const QWidget* content = window.centralWidget();
    ASSERT_NE(content, nullptr);
    EXPECT_GE(content->width(), 860);
    EXPECT_GE(content->height(), 600);
}

#include "TodayViews/IconLinkLabelView.h"

#include "Kit/PageContext.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(IconLinkLabelViewTest, symbolFrameGrowsWithTheTextSize)
{
    VeltraneUI::PageContext context;
    VeltraneUI::IconLinkLabelView label(context, QStringLiteral("Coming days"), "moon", context.theme().accent());
    label.resize(300, 60);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_GE(label.height(), 44);
    const int standard = label.findChild<QLabel*>("symbol")->width();
    EXPECT_EQ(label.findChild<QLabel*>("title")->text(), QStringLiteral("Coming days"));
    EXPECT_EQ(label.findChild<QLabel*>("title")->textFormat(), Qt::PlainText);
    context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    EXPECT_GT(label.findChild<QLabel*>("symbol")->width(), standard);
}

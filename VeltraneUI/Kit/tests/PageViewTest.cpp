#include "Kit/PageView.h"

#include "Kit/PageContext.h"
#include "support/KitTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(PageViewTest, shownPageRecoloursAndRetypesets)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::dark);
    context.setTheme(Theme(DesignTokens::Region::cn, "nightflight"));
    PageView page(context);
    page.resize(200, 100);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(KitTest::rendered(page).pixelColor(5, 5), QColor(0x0B, 0x12, 0x20));

    context.setTheme(Theme(DesignTokens::Region::cn, "inkwash"));
    EXPECT_EQ(KitTest::rendered(page).pixelColor(5, 5), QColor(0x1C, 0x19, 0x17));

    context.setLanguage(Language::zhHK);
    EXPECT_EQ(page.locale().territory(), QLocale::HongKong);
    EXPECT_TRUE(page.font().families().contains(QStringLiteral("Noto Sans CJK HK")));
}

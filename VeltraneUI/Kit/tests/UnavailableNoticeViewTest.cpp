#include "Kit/UnavailableNoticeView.h"

#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(UnavailableNoticeViewTest, titleOnlyInThemeColours)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    UnavailableNoticeView notice(context, QStringLiteral("<i>No events</i>"), "calendar");
    const auto* title = notice.findChild<RoleLabelView*>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("<i>No events</i>"));
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), context.palette().color(QPalette::WindowText));
    EXPECT_EQ(notice.findChild<RoleLabelView*>("description"), nullptr);
    EXPECT_EQ(notice.findChild<QPushButton*>(), nullptr);
    EXPECT_FALSE(notice.findChild<QLabel*>("symbol")->pixmap().isNull());
}

TEST(UnavailableNoticeViewTest, tintColoursSymbolAndTitle)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::dark);
    UnavailableNoticeView notice(context, QStringLiteral("Offline"), "exclamationmark.triangle", QStringLiteral("Try later."),
                                 DynamicColor::errorText(), new QPushButton(QStringLiteral("Retry")));
    EXPECT_EQ(notice.findChild<RoleLabelView*>("title")->palette().color(QPalette::WindowText), QColor(0xEE, 0x8B, 0x82));
    EXPECT_EQ(notice.findChild<RoleLabelView*>("description")->text(), QStringLiteral("Try later."));
    ASSERT_NE(notice.findChild<QPushButton*>(), nullptr);
}

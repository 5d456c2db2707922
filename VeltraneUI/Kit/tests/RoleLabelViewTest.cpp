#include "Kit/RoleLabelView.h"

#include "Kit/PageContext.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace VeltraneUI;

// Markup in outside text is shown as its characters, never interpreted.
TEST(RoleLabelViewTest, outsideTextStaysPlain)
{
    PageContext context;
    RoleLabelView label(context, DesignTokens::TypeRole::body, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("<b>x</b>"));
    const QFontMetrics metrics(label.font());
    EXPECT_GE(label.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("<b>x</b>")));

    label.setText(QStringLiteral("<a href=\"https://example.com\">link</a>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_FALSE(label.openExternalLinks());
}

TEST(RoleLabelViewTest, tonesAndRolesFollowTheContext)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    RoleLabelView label(context, DesignTokens::TypeRole::body, QStringLiteral("吉"));
    label.setTone(RoleLabelView::Tone::accent);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0xA8, 0x2A, 0x22));
    context.setTheme(Theme(DesignTokens::Region::intl, "system"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x0B, 0x5B, 0xB5));
    label.setTone(RoleLabelView::Tone::error);
    context.setAppearanceChoice(Appearance::dark);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0xEE, 0x8B, 0x82));

    const int bodySize = label.font().pixelSize();
    context.setTextSize(AppPreferences::TextSize::large);
    EXPECT_GT(label.font().pixelSize(), bodySize);
    label.setRole(DesignTokens::TypeRole::dayNumberLarge);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
}

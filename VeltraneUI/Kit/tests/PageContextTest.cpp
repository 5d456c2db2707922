#include "Kit/PageContext.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(20, 20, 20));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return palette;
}

// Restores the application palette a test changed.
class PageContextTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(m_original); }
    QPalette m_original = QApplication::palette();
};

} // namespace

TEST_F(PageContextTest, defaultsAreTheDefaultThemeAtStandardSize)
{
    PageContext context;
    EXPECT_EQ(context.theme(), Theme());
    EXPECT_EQ(context.policy().language(), Language::zhHant);
    EXPECT_EQ(context.textSize(), AppPreferences::TextSize::standard);
    EXPECT_EQ(context.typeSize(), DynamicTypeSize::large);
    EXPECT_EQ(context.appearanceChoice(), std::nullopt);
}

TEST_F(PageContextTest, appearanceIsChoiceThenDesktopThenPalette)
{
    PageContext context;
    QApplication::setPalette(darkPalette());
    EXPECT_EQ(context.appearance(), Appearance::dark);   // the palette alone
    context.setDesktopPreference(Appearance::light);
    EXPECT_EQ(context.appearance(), Appearance::light);  // the desktop's stated preference
    context.setAppearanceChoice(Appearance::dark);
    EXPECT_EQ(context.appearance(), Appearance::dark);   // the user's choice
    context.setAppearanceChoice(std::nullopt);
    context.setDesktopPreference(std::nullopt);
    EXPECT_EQ(context.appearance(), Appearance::dark);
}

TEST_F(PageContextTest, tellsOnceForEachRealChange)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    QSignalSpy changed(&context, &PageContext::changed);
    QSignalSpy appearance(&context, &PageContext::appearanceChanged);
    context.setTheme(Theme(DesignTokens::Region::cn, "inkwash"));
    context.setTheme(Theme(DesignTokens::Region::cn, "inkwash"));
    context.setAppearanceChoice(Appearance::light);
    context.setDesktopPreference(Appearance::dark);   // the choice still wins: no change
    context.setAppearanceChoice(Appearance::dark);
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    context.setLanguage(Language::ja);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(appearance.count(), 1);
    EXPECT_EQ(context.typeSize(), DynamicTypeSize::accessibility1);
}

TEST_F(PageContextTest, applicationPaletteChangeIsAnnounced)
{
    PageContext context;
    QSignalSpy changed(&context, &PageContext::changed);
    QApplication::setPalette(darkPalette());
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(context.appearance(), Appearance::dark);
}

TEST_F(PageContextTest, followCallsNowAndAfterChangesWhileReceiverLives)
{
    PageContext context;
    int calls = 0;
    {
        QObject receiver;
        context.follow(&receiver, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        context.setLanguage(Language::ko);
        EXPECT_EQ(calls, 2);
    }
    context.setLanguage(Language::en);
    EXPECT_EQ(calls, 2);
}

TEST_F(PageContextTest, policyBringsThemeAndLanguageInOneChange)
{
    PageContext context;
    QSignalSpy changed(&context, &PageContext::changed);
    QSignalSpy theme(&context, &PageContext::themeChanged);
    context.setPolicy(PresentationPolicy({.language = Language::en, .themeKey = "nightflight"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(context.theme(), Theme(DesignTokens::Region::intl, "nightflight"));
    EXPECT_EQ(context.language(), Language::en);
}

TEST_F(PageContextTest, appearanceModeMapsToTheChoice)
{
    PageContext context;
    context.setAppearanceMode(AppPreferences::AppearanceMode::dark);
    EXPECT_EQ(context.appearanceChoice(), Appearance::dark);
    context.setAppearanceMode(AppPreferences::AppearanceMode::system);
    EXPECT_EQ(context.appearanceChoice(), std::nullopt);
}

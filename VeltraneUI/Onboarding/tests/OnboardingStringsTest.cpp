#include "Onboarding/OnboardingStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VeltraneUI::Language;
using VeltraneUI::OnboardingStrings;

TEST(OnboardingStrings, hongKongReadsTheTraditionalTexts)
{
    const OnboardingStrings hk(Language::zhHK), tw(Language::zhHant);
    EXPECT_EQ(hk.confirmIntro(), tw.confirmIntro());
    EXPECT_EQ(hk.tagline(), tw.tagline());
    EXPECT_EQ(hk.permissionItems(), tw.permissionItems());
    EXPECT_EQ(std::string(tw.tagline()), "觀天授時，萬年在握。");
    EXPECT_EQ(std::string(OnboardingStrings(Language::zhHans).tagline()), "观天授时，万年在握。");
}

TEST(OnboardingStrings, storedLineBreaksReflowIntoOneSpace)
{
    EXPECT_EQ(OnboardingStrings(Language::en).confirmIntro(),
              "We picked these from your device settings. If they look right, tap Confirm; to change one, tap its row.");
    EXPECT_EQ(OnboardingStrings(Language::ko).languageIntro(), "언어는 어떤 말로 표시할지만 정하며, 선택한 지역은 바뀌지 않습니다.");
    EXPECT_NE(std::string(OnboardingStrings(Language::en).summary()).find("on this computer"), std::string::npos);
}

TEST(OnboardingStrings, threePermissionItemsInEveryLanguage)
{
    for (const Language language : CalendarCore::EnumTraits<Language>::allCases) {
        const auto items = OnboardingStrings(language).permissionItems();
        ASSERT_EQ(items.size(), 3U);
        EXPECT_EQ(items[0].icon, "bell");
        EXPECT_EQ(items[1].icon, "location");
        EXPECT_EQ(items[2].icon, "calendar");
        for (const auto& item : items)
            EXPECT_FALSE(item.name.empty() || item.gain.empty() || item.when.empty() || item.ifDenied.empty());
    }
    EXPECT_EQ(OnboardingStrings(Language::en).stepCounter(1, 2, "Region & language"), "1 / 2 · Region & language");
}

} // namespace

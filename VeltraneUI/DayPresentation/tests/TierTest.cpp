#include "DayPresentation/Tier.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace VeltraneUI::AlmanacDayPresenter {

namespace {

TEST(Tier, monthCommandAndTierNames)
{
    struct Case { Language language; std::string_view command; std::string_view best, good, plain; };
    constexpr Case cases[] = {
        {Language::zhHant, "月令 寅月", "上吉", "中吉", "平"},
        {Language::zhHK, "月令 寅月", "上吉", "中吉", "平"},
        {Language::zhHans, "月令 寅月", "上吉", "中吉", "平"},
        {Language::en, "Month command yín", "Very favourable", "Moderately favourable", "Neutral"},
        {Language::ja, "月令 寅月", "上吉", "中吉", "平"},
        {Language::ko, "월령 인월", "상길", "중길", "평"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        EXPECT_EQ(monthCommand("寅", c.language), c.command);
        EXPECT_EQ(tierName(Tier::best, c.language), c.best);
        EXPECT_EQ(tierName(Tier::good, c.language), c.good);
        EXPECT_EQ(tierName(Tier::plain, c.language), c.plain);
    }
    EXPECT_EQ(monthCommand("亥", Language::en), "Month command hài");
    EXPECT_EQ(monthCommand("龍", Language::en), "Month command 龍");   // no romanization: the character
}

} // namespace

} // namespace VeltraneUI::AlmanacDayPresenter

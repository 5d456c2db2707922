#include "Foundation/ClockText.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

TEST(ClockText, shortTimeOfTheLanguagesLocale)
{
    struct Case {
        std::string_view name;
        std::int64_t minutes;
        Language language;
        std::string_view expected;
    };
    constexpr Case cases[] = {
        {"englishMidnight", 0, Language::en, "12:00 AM"},
        {"englishAfternoon", 15 * 60, Language::en, "3:00 PM"},
        {"japanese", 9 * 60 + 5, Language::ja, "9:05"},
        {"korean", 15 * 60, Language::ko, "오후 3:00"},
        {"chinese", 9 * 60, Language::zhHans, "上午9:00"},
        {"chineseAfternoon", 12 * 60 + 30, Language::zhHant, "下午12:30"},
        {"wrapsToTheDay", 1440 + 60, Language::ja, "1:00"},
        {"negativeWrapsBack", -30, Language::ja, "23:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clockText(c.minutes, c.language), c.expected);
    }
}

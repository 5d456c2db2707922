#include "Foundation/MonthDayText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

TEST(EastAsianMonthDay, wordsTheDayInEachLanguage)
{
    using VeltraneUI::Language;
    struct EastAsianMonthDayCase {
        std::string_view name;
        std::int64_t month;
        std::int64_t day;
        Language language;
        std::optional<std::string> expected;
    };
    const EastAsianMonthDayCase cases[] = {
        {"traditional", 3, 5, Language::zhHant, "3 月 5 日"},
        {"hongKong", 3, 5, Language::zhHK, "3 月 5 日"},
        {"simplified", 12, 31, Language::zhHans, "12 月 31 日"},
        {"japanese", 3, 5, Language::ja, "3月5日"},
        {"korean", 11, 20, Language::ko, "11월 20일"},
        {"englishHasNone", 3, 5, Language::en, std::nullopt},
        // Plain digits, no range check: the callers pass real days.
        {"outOfRange", 13, 0, Language::ja, "13月0日"},
        {"negative", -1, 5, Language::ko, "-1월 5일"},
    };
    for (const EastAsianMonthDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeltraneUI::eastAsianMonthDay(c.month, c.day, c.language), c.expected);
    }
}

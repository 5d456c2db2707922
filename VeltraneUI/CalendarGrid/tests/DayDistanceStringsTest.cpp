/*
 * Checks the wording for a signed day count, where positive means ahead and negative means behind.
 * Zero has no phrase at all, so callers must handle an empty result for today.
 */
#include "CalendarGrid/DayDistanceStrings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

using namespace VeltraneUI;

TEST(DayDistanceStrings, phrases)
{
    struct Case {
        std::string_view name;
        Language language;
        std::int64_t days;
        std::optional<std::string> expected;
    };
    // The sign picks the phrase and the text shows the magnitude, with English using the singular
    // for 1 and -1. Digits are not grouped: 1000 stays "1000". The most negative value has no
    // positive counterpart in 64 signed bits, so its magnitude, 2^63, must be formed without a
    // signed negation.
    const Case cases[] = {
        {"todayHasNone", Language::en, 0, std::nullopt},
        {"englishOneAhead", Language::en, 1, "In 1 day"},
        {"englishOneBehind", Language::en, -1, "1 day ago"},
        {"englishTwoAhead", Language::en, 2, "In 2 days"},
        {"englishTwoBehind", Language::en, -2, "2 days ago"},
        {"noGrouping", Language::en, -1000, "1000 days ago"},
        {"traditional", Language::zhHant, 1, "距今還有 1 天"},
        {"hongKong", Language::zhHK, -3, "已過去 3 天"},
        {"simplified", Language::zhHans, 5, "距今还有 5 天"},
        {"simplifiedPast", Language::zhHans, -5, "已过去 5 天"},
        {"japanese", Language::ja, 1, "あと1日"},
        {"japanesePast", Language::ja, -4, "4日前"},
        {"korean", Language::ko, 1, "1일 남음"},
        {"koreanPast", Language::ko, -2, "2일 지남"},
        {"mostNegative", Language::en, std::numeric_limits<std::int64_t>::min(), "9223372036854775808 days ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayDistanceStrings{c.language}.text(c.days), c.expected);
    }
}

#include "Schedule/ScheduleCopy.h"

#include "Schedule/ReminderCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
namespace ReminderCopy = VeltraneUI::ReminderCopy;
namespace ScheduleCopy = VeltraneUI::ScheduleCopy;

namespace {

TEST(ScheduleCopy, alertText)
{
    struct Case { std::string_view name; std::int64_t minutes; Language language; std::string_view expected; };
    constexpr Case cases[] = {
        {"atTimeEnglish",       0,    Language::en,     "At time of event"},
        {"hourKorean",          60,   Language::ko,     "1시간 전"},
        {"dayJapanese",         1440, Language::ja,     "1日前"},
        {"thirtyEnglish",       30,   Language::en,     "30 min before"},
        {"twoHoursAsMinutes",   120,  Language::en,     "120 min before"},
        {"twoDaysAsMinutes",    2880, Language::zhHans, "提前 2880 分钟"},
        {"fifteenTraditional",  15,   Language::zhHant, "提前 15 分鐘"},
        {"hongKongHour",        60,   Language::zhHK,   "提前 1 小時"},
        {"negativeKeepsSign",   -5,   Language::ja,     "-5分前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScheduleCopy::alertText(c.minutes, c.language), c.expected);
    }
}

TEST(ReminderCopy, notificationBodyInEveryLanguage)
{
    const CivilDate target{2026, 1, 29};
    struct Case { std::string_view name; std::int64_t lead; Language language; std::string_view expected; };
    constexpr Case cases[] = {
        {"traditionalThree",  3,  Language::zhHant, "還有 3 天 \u00B7 2026-01-29"},
        {"traditionalToday",  0,  Language::zhHant, "就是今天 \u00B7 2026-01-29"},
        {"hongKongThree",     3,  Language::zhHK,   "還有 3 天 \u00B7 2026-01-29"},
        {"simplifiedThree",   3,  Language::zhHans, "还有 3 天 \u00B7 2026-01-29"},
        {"englishThree",      3,  Language::en,     "In 3 days \u00B7 2026-01-29"},
        {"englishOne",        1,  Language::en,     "In 1 day \u00B7 2026-01-29"},
        {"englishToday",      0,  Language::en,     "Today \u00B7 2026-01-29"},
        {"japaneseSeven",     7,  Language::ja,     "あと7日 \u00B7 2026-01-29"},
        {"japaneseToday",     0,  Language::ja,     "今日 \u00B7 2026-01-29"},
        {"koreanSeven",       7,  Language::ko,     "7일 남음 \u00B7 2026-01-29"},
        {"koreanToday",       0,  Language::ko,     "오늘 \u00B7 2026-01-29"},
        {"negativeLeadToday", -2, Language::en,     "Today \u00B7 2026-01-29"},
        {"hugeLeadCapped",    100000, Language::en, "In 365 days \u00B7 2026-01-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReminderCopy::notificationBody(c.lead, target, c.language), c.expected);
    }
}

} // namespace

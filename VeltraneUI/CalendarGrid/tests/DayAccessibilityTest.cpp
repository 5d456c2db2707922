/*
 * Fixes the texts spoken for a day cell and for a month. A day label is put together from the date
 * with its weekday, the secondary line, the today mark, the event count and the selected mark, in
 * that order. Parts that do not apply vanish together with their separator, and the separator
 * itself depends on the language.
 */
#include "CalendarGrid/DayAccessibility.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

TEST(DayAccessibility, spokenWeekdaysFollowTheDayNumber)
{
    struct Case { std::string_view name; CivilDate date; std::string_view spoken; };
    // The first and last supported days are included so that an error in the weekday calculation
    // shows up at both ends of the range.
    const Case cases[] = {
        {"sunday",       {2026, 3, 1},   "Sunday, March 1"},
        {"thursday",     {2026, 1, 1},   "Thursday, January 1"},
        {"firstOf1901",  {1901, 1, 1},   "Tuesday, January 1"},
        {"lastOf2100",   {2100, 12, 31}, "Friday, December 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayAccessibility::spokenDate(c.date, Language::en), c.spoken);
    }
}

TEST(DayAccessibility, dayLabels)
{
    struct Case {
        std::string_view name;
        Language language;
        std::optional<std::string> secondary;
        bool isToday;
        std::int64_t events;
        bool isSelected;
        std::string_view expected;
    };
    // English switches between "1 event" and "2 events", while a count of zero adds nothing. An
    // empty secondary text is treated like an absent one, otherwise the label would end in a stray
    // separator. Japanese joins with 、, Chinese with ， and English and Korean with a comma and a
    // space.
    const Case cases[] = {
        {"englishEverything", Language::en, std::nullopt, true, 2, true, "Sunday, March 1, today, 2 events, selected"},
        {"englishOneEvent", Language::en, "初十二", false, 1, false, "Sunday, March 1, 初十二, 1 event"},
        {"emptySecondaryLeftOut", Language::en, "", false, 0, false, "Sunday, March 1"},
        {"japanese", Language::ja, "友引", true, 3, false, "3月1日 日曜日、友引、今日、予定3件"},
        {"korean", Language::ko, std::nullopt, true, 1, true, "3월 1일 일요일, 오늘, 일정 1개, 선택됨"},
        {"traditional", Language::zhHant, "十三", true, 2, true, "3月1日 星期日，十三，今天，2 個日程，已選取"},
        {"simplified", Language::zhHans, std::nullopt, true, 2, true, "3月1日 星期日，今天，2 个日程，已选中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayAccessibility::label({2026, 3, 1}, c.secondary, c.isToday, c.events, c.isSelected, c.language),
                  c.expected);
    }
}

TEST(DayAccessibility, monthLabelsAndHints)
{
    EXPECT_EQ(DayAccessibility::monthLabel(2026, 3, Language::en), "March 2026");
    EXPECT_EQ(DayAccessibility::monthLabel(2026, 3, Language::ko), "2026년 3월");
    EXPECT_EQ(DayAccessibility::monthLabel(2026, 3, Language::ja), "2026年3月");
    // A month number without a name falls back to the bare number instead of failing.
    EXPECT_EQ(DayAccessibility::monthLabel(2026, 13, Language::en), "13 2026");
    EXPECT_EQ(DayAccessibility::openMonthHint(Language::zhHK), "打開這個月");
    EXPECT_EQ(DayAccessibility::openMonthHint(Language::en), "Opens this month");
    EXPECT_EQ(DayAccessibility::separator(Language::ko), ", ");
}

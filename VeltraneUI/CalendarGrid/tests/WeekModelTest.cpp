#include "CalendarGrid/WeekModel.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

TEST(WeekModel, daysFromTheFirstWeekday)
{
    const auto sunday = WeekModel::days({2026, 3, 4}, 1);
    EXPECT_EQ(sunday.front(), (CivilDate{2026, 3, 1}));
    EXPECT_EQ(sunday.back(), (CivilDate{2026, 3, 7}));
    const auto monday = WeekModel::days({2026, 3, 4}, 2);
    EXPECT_EQ(monday.front(), (CivilDate{2026, 3, 2}));
    EXPECT_EQ(monday.back(), (CivilDate{2026, 3, 8}));
    EXPECT_EQ(WeekModel::days({2026, 3, 2}, 2).front(), (CivilDate{2026, 3, 2}));   // starts its own week
    const auto newYear = WeekModel::days({2027, 1, 1}, 1);
    EXPECT_EQ(newYear.front(), (CivilDate{2026, 12, 27}));
    EXPECT_EQ(newYear[5], (CivilDate{2027, 1, 1}));
}

TEST(WeekModel, titles)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        Language language;
        std::string_view expected;
    };
    constexpr Case cases[] = {
        {"chinese", {2026, 3, 11}, Language::zhHans, "2026 年 3 月"},
        {"japanese", {2026, 3, 11}, Language::ja, "2026年3月"},
        {"korean", {2026, 3, 11}, Language::ko, "2026년 3월"},
        {"english", {2026, 3, 11}, Language::en, "2026-3"},
        {"acrossMonths", {2026, 4, 1}, Language::zhHant, "2026 年 3 月 – 4 月"},
        {"acrossMonthsEnglish", {2026, 4, 1}, Language::en, "2026-3 – 4"},
        {"acrossYears", {2026, 12, 31}, Language::zhHant, "2026 年 12 月 – 2027 年 1 月"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto week = WeekModel::days(c.date, 2);
        EXPECT_EQ(WeekModel::title(week, c.language), c.expected);
    }
    EXPECT_EQ(WeekModel::title({}, Language::en), "");
    EXPECT_TRUE(WeekModel::isInAnchorMonth({2026, 3, 31}, {2026, 3, 1}));
    EXPECT_FALSE(WeekModel::isInAnchorMonth({2026, 4, 1}, {2026, 3, 1}));
}

TEST(WeekModel, scrollPositionAndSlotIdentity)
{
    const CivilDate monday{2026, 3, 2};
    const auto slot = [](CivilDate day, std::int64_t start) {
        WeekModel::Slot made;
        made.eventID = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
        made.day = day;
        made.startMinutes = start;
        return made;
    };
    const std::vector<WeekModel::Slot> timed{slot(monday, 600), slot(monday, 420), slot({2026, 3, 3}, 60)};
    EXPECT_EQ(WeekModel::defaultScrollMinutes(timed, monday), 420);
    EXPECT_EQ(WeekModel::defaultScrollMinutes(std::vector{slot(monday, 540)}, monday), 480);
    EXPECT_EQ(WeekModel::defaultScrollMinutes({}, monday), 480);

    auto spanning = slot(monday, 0);
    spanning.occurrence = CivilDate{2026, 3, 1};
    EXPECT_EQ(spanning.id(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F:2026-03-01:2026-03-02");
    EXPECT_EQ(slot(monday, 0).id(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F::2026-03-02");
}

TEST(WeekModel, nowIndicatorInTheWeeksZone)
{
    const auto week = WeekModel::days({2026, 3, 4}, 1);
    const CalendarCore::FixedOffsetTimeZone shanghai(8 * 3600);
    const CalendarCore::FixedOffsetTimeZone honolulu(-10 * 3600);
    const std::int64_t instant = 1772606100;   // 2026-03-04T06:35:00Z, 14:35 in Shanghai
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant, shanghai, week),
              (WeekModel::NowIndicator{{2026, 3, 4}, 875}));
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant, honolulu, week),
              (WeekModel::NowIndicator{{2026, 3, 3}, 1235}));
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant + 7 * 86400, shanghai, week), std::nullopt);
}

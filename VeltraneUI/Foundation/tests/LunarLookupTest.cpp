#include "Foundation/LunarLookup.h"

#include <algorithm>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace VeltraneUI {

void PrintTo(const LunarLookup::LunarDay& lunar, std::ostream* out)
{
    *out << lunar.year << (lunar.isLeap ? " leap " : " ") << lunar.month << "-" << lunar.day;
}

namespace {

using CalendarCore::CalendarBasis;

TEST(LunarLookupTest, DaysBeforeTheNewYearBelongToThePreviousLunarYearAndAYearIsBuiltOnce)
{
    LunarLookup lookup(CalendarBasis::china);
    EXPECT_EQ(lookup.lunarEquivalent({2025, 1, 29}), (LunarLookup::LunarDay{2025, 1, false, 1}));
    const auto eve = lookup.lunarEquivalent({2025, 1, 28});
    ASSERT_TRUE(eve);
    EXPECT_EQ(eve->year, 2024);
    EXPECT_EQ(eve->month, 12);
    EXPECT_EQ(lookup.lunarYear({2025, 1, 28}), 2024);
    EXPECT_EQ(lookup.buildCount(), 1u);

    EXPECT_EQ(lookup.lunarEquivalent({2023, 3, 22}), (LunarLookup::LunarDay{2023, 2, true, 1}));
    EXPECT_EQ(lookup.lunarEquivalent({2023, 3, 21}), (LunarLookup::LunarDay{2023, 2, false, 30}));
    EXPECT_EQ(lookup.buildCount(), 2u);
}

TEST(LunarLookupTest, YearsOutsideTheTablesGiveNoneAndAreTriedAgain)
{
    LunarLookup lookup(CalendarBasis::china);
    for (const CivilDate date : {CivilDate{1900, 6, 1}, CivilDate{2101, 1, 1}}) {
        SCOPED_TRACE(date.description());
        EXPECT_EQ(lookup.lunarEquivalent(date), std::nullopt);
        EXPECT_EQ(lookup.lunarYear(date), std::nullopt);
    }
    EXPECT_EQ(lookup.buildCount(), 4u);   // a failed build is not kept

    // 1 January 1901 lies in lunar year 1900: the date is known, the year is not reported.
    const auto first = lookup.lunarEquivalent({1901, 1, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->year, 1900);
    EXPECT_EQ(lookup.lunarYear({1901, 1, 1}), std::nullopt);

    for (const CivilDate date : {CivilDate{2025, 13, 1}, CivilDate{2025, 0, 1}, CivilDate{2025, 1, 32},
                                 CivilDate{2025, 1, INT64_MIN}}) {
        SCOPED_TRACE(date.description());
        EXPECT_EQ(lookup.lunarEquivalent(date), std::nullopt);
    }
}

TEST(LunarLookupTest, LeapMonthsAndMonthLengthsIncludingCachedNones)
{
    LunarLookup lookup(CalendarBasis::china);
    EXPECT_EQ(lookup.leapMonth(2023), 2);
    EXPECT_EQ(lookup.leapMonth(2024), std::nullopt);
    EXPECT_EQ(lookup.leapMonth(2033), 11);

    const std::size_t before = lookup.buildCount();
    EXPECT_EQ(lookup.leapMonth(1800), std::nullopt);
    EXPECT_EQ(lookup.buildCount(), before + 1);
    EXPECT_EQ(lookup.leapMonth(1800), std::nullopt);   // the none is served from the cache
    EXPECT_EQ(lookup.buildCount(), before + 1);

    EXPECT_EQ(lookup.monthLength(2023, 2, false), 30);
    EXPECT_EQ(lookup.monthLength(2023, 2, true), 29);
    EXPECT_EQ(lookup.monthLength(2023, 3, false), 29);
    EXPECT_EQ(lookup.monthLength(2024, 2, true), std::nullopt);   // no such leap month
    EXPECT_EQ(lookup.monthLength(2024, 2, true), std::nullopt);
    EXPECT_EQ(lookup.monthLength(2023, 13, false), std::nullopt);

    EXPECT_EQ(lookup.gregorian(2023, 2, true, 1), (CivilDate{2023, 3, 22}));
    EXPECT_EQ(lookup.gregorian(2023, 3, false, 30), std::nullopt);
    EXPECT_EQ(lookup.gregorian(2099, 12, false, 30), (CivilDate{2100, 2, 8}));
    EXPECT_EQ(lookup.gregorian(2100, 1, false, 1), std::nullopt);
}

TEST(LunarLookupTest, EachReckoningHasItsOwnSharedInstance)
{
    LunarLookup& china = LunarLookup::shared(CalendarBasis::china);
    LunarLookup& japan = LunarLookup::shared(CalendarBasis::japan);
    LunarLookup& korea = LunarLookup::shared(CalendarBasis::korea);
    EXPECT_EQ(&china, &LunarLookup::shared(CalendarBasis::china));
    EXPECT_NE(&china, &japan);
    EXPECT_NE(&japan, &korea);
    EXPECT_EQ(japan.basis(), CalendarBasis::japan);

    // 1997: the new year is 7 February in China, 8 February in Japan and Korea.
    EXPECT_EQ(china.lunarEquivalent({1997, 2, 7}), (LunarLookup::LunarDay{1997, 1, false, 1}));
    EXPECT_EQ(japan.lunarEquivalent({1997, 2, 8}), (LunarLookup::LunarDay{1997, 1, false, 1}));
    EXPECT_EQ(japan.lunarYear({1997, 2, 7}), 1996);
    EXPECT_EQ(china.leapMonth(2012), 4);
    EXPECT_EQ(japan.leapMonth(2012), 3);
    EXPECT_EQ(korea.leapMonth(2012), 3);
    EXPECT_EQ(china.leapMonth(2012), 4);
}

// Eight threads walk every day of 1901-2100 from different starting points through one fresh
// instance; every answer must match a single thread's, and each year is built exactly once.
TEST(LunarLookupTest, EightThreadsOverTwoCenturiesAgreeWithOneAndBuildEachYearOnce)
{
    std::vector<CivilDate> days;
    for (CivilDate day{1901, 1, 1}; day.year <= 2100; day = EventAlerts::addingDays(1, day))
        days.push_back(day);

    LunarLookup single(CalendarBasis::china);
    std::vector<std::optional<LunarLookup::LunarDay>> expected;
    expected.reserve(days.size());
    for (const CivilDate& day : days)
        expected.push_back(single.lunarEquivalent(day));
    ASSERT_EQ(single.buildCount(), 200u);
    ASSERT_TRUE(std::all_of(expected.begin(), expected.end(), [](const auto& answer) { return answer.has_value(); }));

    constexpr std::size_t threadCount = 8;
    LunarLookup shared(CalendarBasis::china);
    std::vector<std::vector<std::optional<LunarLookup::LunarDay>>> answers(threadCount);
    std::vector<std::vector<std::optional<std::int64_t>>> leapAnswers(threadCount);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            answers[t].resize(days.size());
            leapAnswers[t].resize(days.size());
            const std::size_t start = t * days.size() / threadCount;
            for (std::size_t n = 0; n < days.size(); ++n) {
                const std::size_t i = (start + n) % days.size();
                answers[t][i] = shared.lunarEquivalent(days[i]);
                if (days[i].month == 6 && days[i].day == 1)   // the leap cache under contention too
                    leapAnswers[t][i] = shared.leapMonth(days[i].year);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t t = 0; t < threadCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(answers[t] == expected) << "thread answers differ from the single thread's";
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (days[i].month == 6 && days[i].day == 1) {
                EXPECT_EQ(leapAnswers[t][i], single.leapMonth(days[i].year)) << days[i].description();
            }
        }
    }
    EXPECT_EQ(shared.buildCount(), 200u);
}

} // namespace
} // namespace VeltraneUI

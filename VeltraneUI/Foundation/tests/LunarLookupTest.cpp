/*
 * Checks conversion between Gregorian and lunar dates, leap months and month lengths, and how
 * often LunarLookup builds a year. Lookups go through an instance bound to one reckoning, which
 * keeps the years it has built; buildCount makes that visible. Tests that count builds create
 * their own instance, and the shared ones are only checked for identity and separate results. The
 * last test compares eight threads on one instance with a single-threaded run.
 */
#include "Foundation/LunarLookup.h"

#include <algorithm>
#include <latch>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace VeltraneUI {

// Lets GoogleTest print a readable date, such as "2023 leap 2-1", when a comparison fails. It is
// found through the type's namespace, so it has to stay outside the unnamed namespace below.
void PrintTo(const LunarLookup::LunarDay& lunar, std::ostream* out)
{
    *out << lunar.year << (lunar.isLeap ? " leap " : " ") << lunar.month << "-" << lunar.day;
}

namespace {

using CalendarCore::CalendarBasis;

// Lunar new year 2025 falls on 29 January, so the day before is still in month 12 of lunar 2024.
TEST(LunarLookupTest, DaysBeforeTheNewYearBelongToThePreviousLunarYearAndAYearIsBuiltOnce)
{
    LunarLookup lookup(CalendarBasis::china);
    EXPECT_EQ(lookup.lunarEquivalent({2025, 1, 29}), (LunarLookup::LunarDay{2025, 1, false, 1}));
    const auto eve = lookup.lunarEquivalent({2025, 1, 28});
    ASSERT_TRUE(eve);
    EXPECT_EQ(eve->year, 2024);
    EXPECT_EQ(eve->month, 12);
    EXPECT_EQ(lookup.lunarYear({2025, 1, 28}), 2024);
    // All three questions about January 2025 share one build, even though two of the answers lie
    // in lunar year 2024.
    EXPECT_EQ(lookup.buildCount(), 1u);

    // 2023 repeats month 2. The 30th of the regular month is followed by the 1st of the leap
    // month, which has the same number and differs only in the flag.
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
    // Two dates with two questions each make four attempts.
    EXPECT_EQ(lookup.buildCount(), 4u);   // a failed build is not kept

    // 1 January 1901 lies in lunar year 1900: the date is known, the year is not reported.
    const auto first = lookup.lunarEquivalent({1901, 1, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->year, 1900);
    EXPECT_EQ(lookup.lunarYear({1901, 1, 1}), std::nullopt);

    // Impossible dates inside a supported year give none; they are not carried over into the next
    // month or year.
    for (const CivilDate date : {CivilDate{2025, 13, 1}, CivilDate{2025, 0, 1}, CivilDate{2025, 1, 32},
                                 CivilDate{2025, 1, INT64_MIN}}) {
        SCOPED_TRACE(date.description());
        EXPECT_EQ(lookup.lunarEquivalent(date), std::nullopt);
    }
}

// None stands both for a year without a leap month and for a year outside the tables, so a caller
// can't tell 2024 from 1800 by the answer alone.
TEST(LunarLookupTest, LeapMonthsAndMonthLengthsIncludingCachedNones)
{
    LunarLookup lookup(CalendarBasis::china);
    EXPECT_EQ(lookup.leapMonth(2023), 2);
    EXPECT_EQ(lookup.leapMonth(2024), std::nullopt);
    EXPECT_EQ(lookup.leapMonth(2033), 11);

    // The count is taken relative to this point, so the check doesn't depend on how many builds
    // the earlier questions needed.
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

    // Goes from a lunar date to a Gregorian one. Month 3 of 2023 has 29 days, so a 30th gives none
    // instead of the next month's first day. The last day of lunar 2099 already lies in February
    // 2100, and lunar year 2100 itself is refused.
    EXPECT_EQ(lookup.gregorian(2023, 2, true, 1), (CivilDate{2023, 3, 22}));
    EXPECT_EQ(lookup.gregorian(2023, 3, false, 30), std::nullopt);
    EXPECT_EQ(lookup.gregorian(2099, 12, false, 30), (CivilDate{2100, 2, 8}));
    EXPECT_EQ(lookup.gregorian(2100, 1, false, 1), std::nullopt);
}

// One instance exists per reckoning and repeated calls return the same object, which is why
// addresses are compared.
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
    // The new moon came shortly before midnight at UTC+8 and therefore after midnight at UTC+9,
    // which moves the month's first day by one. On 7 February Japan was still in lunar 1996.
    EXPECT_EQ(japan.lunarEquivalent({1997, 2, 8}), (LunarLookup::LunarDay{1997, 1, false, 1}));
    EXPECT_EQ(japan.lunarYear({1997, 2, 7}), 1996);
    EXPECT_EQ(china.leapMonth(2012), 4);
    EXPECT_EQ(japan.leapMonth(2012), 3);
    EXPECT_EQ(korea.leapMonth(2012), 3);
    // Asked again after Japan and Korea have stored their own 2012, to show that their answers
    // don't replace China's.
    EXPECT_EQ(china.leapMonth(2012), 4);
}

// Everything one run over the two centuries returned, in a fixed order, so that two runs can be
// compared as a whole.
struct Answers {
    std::vector<std::optional<LunarLookup::LunarDay>> days;
    std::vector<std::optional<std::int64_t>> leapMonths;
    std::vector<std::optional<int>> sixthMonthLengths;
    friend bool operator==(const Answers&, const Answers&) = default;
};

// Eight threads start together on one fresh instance: first all of them ask the leap months and a
// month length of every year in the same order (colliding misses), then each walks every day of
// 1901-2100 from its own starting point. Every answer must match a single thread's, and each year
// is built exactly once.
TEST(LunarLookupTest, EightThreadsOverTwoCenturiesAgreeWithOneAndBuildEachYearOnce)
{
    std::vector<CivilDate> days;
    for (CivilDate day{1901, 1, 1}; day.year <= 2100; day = EventAlerts::addingDays(1, day))
        days.push_back(day);
    // Appends to two of the lists, so it needs a fresh Answers. Days are stored at their own index
    // i and not in the order asked, which makes the result independent of start.
    const auto ask = [&days](LunarLookup& lookup, Answers& answers, std::size_t start) {
        answers.days.resize(days.size());
        for (std::int64_t year = 1901; year <= 2100; ++year) {
            answers.leapMonths.push_back(lookup.leapMonth(year));
            answers.sixthMonthLengths.push_back(lookup.monthLength(year, 6, false));
        }
        for (std::size_t n = 0; n < days.size(); ++n) {
            // Wraps round to the beginning, so each day is asked exactly once from any starting
            // point.
            const std::size_t i = (start + n) % days.size();
            answers.days[i] = lookup.lunarEquivalent(days[i]);
        }
    };

    LunarLookup single(CalendarBasis::china);
    Answers expected;
    ask(single, expected, 0);
    // One build for each year from 1901 to 2100: the day lookups reuse what the leap-month
    // questions built.
    ASSERT_EQ(single.buildCount(), 200u);
    // If some expected days were none, threads that failed in the same way would still agree, so
    // this is settled first.
    ASSERT_TRUE(std::all_of(expected.days.begin(), expected.days.end(), [](const auto& a) { return a.has_value(); }));

    constexpr std::size_t threadCount = 8;
    LunarLookup shared(CalendarBasis::china);
    std::vector<Answers> answers(threadCount);
    std::latch go(threadCount);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it; the other objects outlive
        // the threads and are shared by reference.
        threads.emplace_back([&, t] {
            go.arrive_and_wait();
            // Spreads the starting points evenly. With 73,049 days, thread 1 starts at index 9,131
            // and thread 7 at 63,917.
            ask(shared, answers[t], t * days.size() / threadCount);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t t = 0; t < threadCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(answers[t] == expected) << "a thread's answers differ from the single thread's";
    }
    // Stricter than the almanac cache, where threads may repeat a table: here threads that miss
    // the same year together must end up with a single build.
    EXPECT_EQ(shared.buildCount(), 200u);
}

} // namespace
} // namespace VeltraneUI

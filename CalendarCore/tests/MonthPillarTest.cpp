#include "CalendarCore/MonthPillar.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace CalendarCore;

TEST(MonthPillarTest, BranchStartedByEachTerm)
{
    for (const SolarTerm term : allCases<SolarTerm>) {
        const auto raw = static_cast<int>(rawValue(term));
        SCOPED_TRACE(raw);
        if (raw % 2 == 0) {
            EXPECT_EQ(MonthPillar::branch(term), (raw / 2 + 1) % 12);
        } else {
            EXPECT_EQ(MonthPillar::branch(term), std::nullopt);
        }
    }
    EXPECT_EQ(MonthPillar::branch(SolarTerm::startOfSpring), 2);
    EXPECT_EQ(MonthPillar::branch(SolarTerm::majorSnow), 0);
    EXPECT_EQ(MonthPillar::branch(SolarTerm::minorCold), 1);
    EXPECT_EQ(MonthPillar::branch(SolarTerm::rainWater), std::nullopt);
}

// Terms that fall late in the evening at UTC+8, where the day and the instant disagree for hours:
// 2021 立春 at 22:58, 2025 立春 at 22:10, 2024 大雪 on 6 December at 23:17 (already 7 December
// on Japan's clock, which must not count here).
struct EveningTerm {
    std::string_view name;
    std::int64_t year;
    SolarTerm term;
    int branchBefore;
    int branchAfter;
    std::int64_t lichunYearBefore;
    std::int64_t lichunYearAfter;
    std::string_view pillarBefore;
    std::string_view pillarAfter;
};

constexpr EveningTerm eveningTerms[] = {
    {"startOfSpring2021", 2021, SolarTerm::startOfSpring, 1, 2, 2020, 2021, "己丑", "庚寅"},
    {"startOfSpring2025", 2025, SolarTerm::startOfSpring, 1, 2, 2024, 2025, "丁丑", "戊寅"},
    {"majorSnow2024", 2024, SolarTerm::majorSnow, 11, 0, 2024, 2024, "乙亥", "丙子"},
};

TEST(MonthPillarTest, ExactFamilySwitchesAtTheInstant)
{
    for (const auto& c : eveningTerms) {
        SCOPED_TRACE(c.name);
        const CivilMoment at = SolarTermCalculator::moment(c.year, c.term, CalendarBasis::china);
        ASSERT_GT(at.hour, 22.0);
        const double before = at.hour - 1.0 / 3600.0;   // one second earlier

        EXPECT_EQ(MonthPillar::branch(at.date(), before), c.branchBefore);
        EXPECT_EQ(MonthPillar::lichunYear(at.date(), before), c.lichunYearBefore);
        EXPECT_EQ(MonthPillar::name(at.date(), before), c.pillarBefore);

        // The instant itself already belongs to the new month.
        EXPECT_EQ(MonthPillar::branch(at.date(), at.hour), c.branchAfter);
        EXPECT_EQ(MonthPillar::lichunYear(at.date(), at.hour), c.lichunYearAfter);
        EXPECT_EQ(MonthPillar::name(at.date(), at.hour), c.pillarAfter);
        EXPECT_EQ(MonthPillar::index(at.date(), at.hour),
                  MonthPillar::almanacIndex(at.date()));
    }
}

TEST(MonthPillarTest, AlmanacFamilyGivesTheWholeTermDayToTheNewMonth)
{
    using namespace std::chrono;
    for (const auto& c : eveningTerms) {
        SCOPED_TRACE(c.name);
        const CivilMoment at = SolarTermCalculator::moment(c.year, c.term, CalendarBasis::china);
        const year_month_day dayBefore{sys_days{year_month_day{year{static_cast<int>(at.year)},
                                                               month{static_cast<unsigned>(at.month)},
                                                               day{static_cast<unsigned>(at.day)}}} -
                                       days{1}};
        const std::int64_t y = static_cast<int>(dayBefore.year());
        const std::int64_t m = static_cast<unsigned>(dayBefore.month());
        const std::int64_t d = static_cast<unsigned>(dayBefore.day());

        EXPECT_EQ(MonthPillar::almanacBranch({y, m, d}), c.branchBefore);
        EXPECT_EQ(MonthPillar::almanacLichunYear({y, m, d}), c.lichunYearBefore);
        EXPECT_EQ(MonthPillar::almanacName({y, m, d}), c.pillarBefore);

        EXPECT_EQ(MonthPillar::almanacBranch(at.date()), c.branchAfter);
        EXPECT_EQ(MonthPillar::almanacLichunYear(at.date()), c.lichunYearAfter);
        EXPECT_EQ(MonthPillar::almanacName(at.date()), c.pillarAfter);
        // At midnight of that day the instant is still hours away.
        EXPECT_EQ(MonthPillar::branch(at.date(), 0.0), c.branchBefore);
    }
}

TEST(MonthPillarTest, AlmanacPillarsOfKnownDays)
{
    struct Case {
        std::string_view name;
        std::int64_t year, month, day;
        int branch;
        std::int64_t lichunYear;
        std::string_view yearName;
        std::string_view monthName;
    };
    constexpr Case cases[] = {
        {"dayBeforeStartOfSpring2024", 2024, 2, 3, 1, 2023, "癸卯", "乙丑"},
        {"startOfSpring2024", 2024, 2, 4, 2, 2024, "甲辰", "丙寅"},
        {"lunarNewYear2024", 2024, 2, 10, 2, 2024, "甲辰", "丙寅"},
        {"midsummer2024", 2024, 6, 21, 6, 2024, "甲辰", "庚午"},
        {"decemberZiMonthContinuesTheYear", 2024, 12, 31, 0, 2024, "甲辰", "丙子"},
        {"newYearsDayIsZiOfThePreviousYear", 2025, 1, 1, 0, 2024, "甲辰", "丙子"},
        {"minorCold2025", 2025, 1, 5, 1, 2024, "甲辰", "丁丑"},
        {"firstSupportedDay", 1901, 1, 1, 0, 1900, "庚子", "戊子"},
        {"lastSupportedDay", 2100, 12, 31, 0, 2100, "庚申", "戊子"},
        {"monthThirteenIsNextJanuary", 2024, 13, 1, 0, 2024, "甲辰", "丙子"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthPillar::almanacBranch({c.year, c.month, c.day}), c.branch);
        EXPECT_EQ(MonthPillar::almanacLichunYear({c.year, c.month, c.day}), c.lichunYear);
        EXPECT_EQ(MonthPillar::almanacYearName({c.year, c.month, c.day}), c.yearName);
        EXPECT_EQ(MonthPillar::almanacYearIndex({c.year, c.month, c.day}), SexagenaryCycle::yearIndex(c.lichunYear));
        EXPECT_EQ(MonthPillar::almanacName({c.year, c.month, c.day}), c.monthName);
        EXPECT_EQ(SexagenaryCycle::name(MonthPillar::almanacIndex({c.year, c.month, c.day})), c.monthName);
    }
}

// Month pillars follow each other without a gap: over 1901-2100 the almanac month changes
// exactly on the civil days of the twelve sectional terms, each change moves the pillar one step
// along the cycle, and the year changes with the 寅 month.
// The civil days (UTC+8, no overrides) of one year's twelve sectional terms.
std::vector<CivilDate> sectionalTermDays(std::int64_t year)
{
    std::vector<CivilDate> days;
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (rawValue(term) % 2 == 0) {
            const CivilMoment at = SolarTermCalculator::moment(year, term, CalendarBasis::china);
            days.push_back(at.date());
        }
    }
    return days;
}

TEST(MonthPillarTest, EveryDayOf1901To2100StepsThroughTheCycle)
{
    using namespace std::chrono;
    int changes = 0;
    int previousIndex = MonthPillar::almanacIndex({1901, 1, 1});
    std::int64_t previousYear = MonthPillar::almanacLichunYear({1901, 1, 1});
    std::vector<CivilDate> termDays;
    for (sys_days d = year{1901} / January / 2; d <= sys_days{year{2100} / December / 31}; d += days{1}) {
        const year_month_day date{d};
        const std::int64_t y = static_cast<int>(date.year());
        const std::int64_t m = static_cast<unsigned>(date.month());
        const std::int64_t dd = static_cast<unsigned>(date.day());
        const int index = MonthPillar::almanacIndex({y, m, dd});
        const std::int64_t lichunYear = MonthPillar::almanacLichunYear({y, m, dd});
        if (termDays.empty() || termDays.front().year != y) {
            termDays = sectionalTermDays(y);
        }
        const bool termDay = std::ranges::find(termDays, CivilDate{y, m, dd}) != termDays.end();
        if ((index != previousIndex) != termDay) {
            ADD_FAILURE() << y << '-' << m << '-' << dd << (termDay ? ": no change on a term day" : ": change off a term day");
            return;
        }
        if (index != previousIndex) {
            ++changes;
            if (index != (previousIndex + 1) % 60 || lichunYear != previousYear + (index % 12 == 2 ? 1 : 0)) {
                ADD_FAILURE() << y << '-' << m << '-' << dd << ": pillar " << previousIndex << " -> " << index
                              << ", year " << previousYear << " -> " << lichunYear;
                return;
            }
        } else if (lichunYear != previousYear) {
            ADD_FAILURE() << y << '-' << m << '-' << dd << ": year changed inside a month";
            return;
        }
        previousIndex = index;
        previousYear = lichunYear;
    }
    EXPECT_EQ(changes, 200 * 12);
}

TEST(MonthPillarTest, NewYearsDayIsInTheZiMonthOfThePreviousYear)
{
    for (std::int64_t y = 1901; y <= 2100; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(MonthPillar::branch({y, 1, 1}, 0.0), 0);
        EXPECT_EQ(MonthPillar::lichunYear({y, 1, 1}, 23.99), y - 1);
        EXPECT_EQ(MonthPillar::almanacBranch({y, 1, 1}), 0);
        EXPECT_EQ(MonthPillar::almanacLichunYear({y, 1, 1}), y - 1);
    }
}

// The first request for a year builds its instants once; threads that race on cold years must
// all see the same, complete values.
TEST(MonthPillarTest, ConcurrentFirstUseAgrees)
{
    constexpr int threadCount = 4;
    std::array<std::array<int, 200>, threadCount> seen{};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([t, &seen] {
                for (int i = 0; i < 200; ++i) {
                    const int slot = t % 2 == 0 ? i : 199 - i;
                    seen[t][slot] = MonthPillar::almanacIndex({1901 + slot, 3, 10});
                }
            });
        }
    }
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(1901 + i);
        for (int t = 0; t < threadCount; ++t) {
            EXPECT_EQ(seen[t][i], MonthPillar::almanacIndex({1901 + i, 3, 10}));
        }
    }
}

TEST(MonthPillarTest, YearBoundaryGap)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        CivilDate lunarNewYear;
        YearBoundaryGap gap;
    };
    // 2021: 立春 on 3 February, lunar new year on 12 February. 2023: lunar new year on 22 January,
    // 立春 on 4 February.
    constexpr Case cases[] = {
        {"beforeBoth2021", {2021, 2, 2}, {2021, 2, 12}, YearBoundaryGap::none},
        {"startOfSpringDay2021", {2021, 2, 3}, {2021, 2, 12}, YearBoundaryGap::yearGodAhead},
        {"lastDayOfGap2021", {2021, 2, 11}, {2021, 2, 12}, YearBoundaryGap::yearGodAhead},
        {"lunarNewYearDay2021", {2021, 2, 12}, {2021, 2, 12}, YearBoundaryGap::none},
        {"beforeBoth2023", {2023, 1, 21}, {2023, 1, 22}, YearBoundaryGap::none},
        {"lunarNewYearDay2023", {2023, 1, 22}, {2023, 1, 22}, YearBoundaryGap::zodiacAhead},
        {"lastDayOfGap2023", {2023, 2, 3}, {2023, 1, 22}, YearBoundaryGap::zodiacAhead},
        {"startOfSpringDay2023", {2023, 2, 4}, {2023, 1, 22}, YearBoundaryGap::none},
        {"summer", {2023, 7, 1}, {2023, 1, 22}, YearBoundaryGap::none},
        {"bothOnOneDay", {2021, 2, 3}, {2021, 2, 3}, YearBoundaryGap::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [y, m, d] = c.date;
        EXPECT_EQ(MonthPillar::yearBoundaryGap({y, m, d}, c.lunarNewYear), c.gap);
        EXPECT_EQ(MonthPillar::isBetweenLichunAndLunarNewYear({y, m, d}, c.lunarNewYear),
                  c.gap == YearBoundaryGap::yearGodAhead);
    }
}

TEST(MonthPillarTest, RejectsYearsOutsideTheRangeAndUnformableInput)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const CivilDate newYear{2024, 2, 10};
    const std::function<void()> outOfRange[] = {
        [] { (void)MonthPillar::branch({1900, 12, 31}, 12.0); },
        [] { (void)MonthPillar::lichunYear({2101, 1, 1}, 0.0); },
        [] { (void)MonthPillar::index({1900, 6, 1}, 0.0); },
        [] { (void)MonthPillar::name({2101, 6, 1}, 0.0); },
        [] { (void)MonthPillar::almanacBranch({1900, 6, 1}); },
        [] { (void)MonthPillar::almanacLichunYear({2101, 6, 1}); },
        [] { (void)MonthPillar::almanacYearIndex({1900, 6, 1}); },
        [] { (void)MonthPillar::almanacYearName({2101, 6, 1}); },
        [] { (void)MonthPillar::almanacIndex({1900, 6, 1}); },
        [] { (void)MonthPillar::almanacName({2101, 6, 1}); },
        [&] { (void)MonthPillar::isBetweenLichunAndLunarNewYear({1900, 2, 5}, newYear); },
        [&] { (void)MonthPillar::yearBoundaryGap({2101, 2, 5}, newYear); },
        [] { (void)MonthPillar::almanacBranch({huge, huge, huge}); },   // the year is checked first
    };
    for (std::size_t i = 0; i < std::size(outOfRange); ++i) {
        SCOPED_TRACE(i);
        try {
            outOfRange[i]();
            ADD_FAILURE() << "no error";
        } catch (const CalendarCoreError& error) {
            EXPECT_EQ(error.kind(), CalendarCoreError::Kind::yearOutOfRange);
            EXPECT_EQ(error.supported(), SolarTermCalculator::supportedYears);
            EXPECT_TRUE(error.requested() == 1900 || error.requested() == 2101 || error.requested() == huge);
        }
    }

    struct Unformable {
        std::string_view name;
        std::function<void()> call;
        CivilDate reported;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Unformable unformable[] = {
        {"hugeMonth", [] { (void)MonthPillar::almanacBranch({2024, huge, 1}); }, {2024, huge, 1}},
        {"hugeNegativeDay", [] { (void)MonthPillar::lichunYear({2024, 2, -huge}, 0.0); }, {2024, 2, -huge}},
        {"nanHour", [nan] { (void)MonthPillar::branch({2024, 2, 4}, nan); }, {2024, 2, 4}},
        {"infiniteHour",
         [] { (void)MonthPillar::index({2024, 2, 4}, std::numeric_limits<double>::infinity()); },
         {2024, 2, 4}},
        {"hugeLunarNewYear", [] { (void)MonthPillar::yearBoundaryGap({2024, 2, 4}, {2024, huge, 1}); },
         {2024, huge, 1}},
    };
    for (const auto& c : unformable) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const CalendarCoreError& error) {
            EXPECT_EQ(error, CalendarCoreError::invalidGregorianDate({c.reported.year, c.reported.month,
                                                                     c.reported.day}));
        }
    }
}

} // namespace

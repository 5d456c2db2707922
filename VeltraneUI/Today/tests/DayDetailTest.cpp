#include "Today/DayDetail.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

namespace DD = VeltraneUI::DayDetail;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::Region;

// The instant of a local wall time in a zone that keeps `offsetHours` all year.
std::int64_t wallInstant(const CivilDate& date, int hour, int minute, int offsetHours)
{
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + hour * 3600 + minute * 60 - offsetHours * 3600;
}

const CalendarCore::FixedOffsetTimeZone hongKong(8 * 3600);
const CalendarCore::FixedOffsetTimeZone newYorkWinter(-5 * 3600);

} // namespace

TEST(DayDetailTest, blockOrderFollowsTheProductRegion)
{
    using B = DD::Block;
    struct OrderCase {
        std::string_view name;
        Region region;
        std::array<B, 4> order;
        bool astronomyFirst;
    };
    constexpr OrderCase cases[] = {
        {"hongKong", Region::hongKong, {B::grade, B::yiji, B::clash, B::hours}, false},
        {"macau", Region::macau, {B::grade, B::yiji, B::clash, B::hours}, false},
        {"taiwan", Region::taiwan, {B::yiji, B::grade, B::clash, B::hours}, false},
        {"mainland", Region::mainland, {B::yiji, B::grade, B::clash, B::hours}, false},
        {"singapore", Region::singapore, {B::yiji, B::grade, B::clash, B::hours}, false},
        {"malaysia", Region::malaysia, {B::yiji, B::grade, B::clash, B::hours}, false},
        {"japan", Region::japan, {B::yiji, B::grade, B::clash, B::hours}, true},
        {"korea", Region::korea, {B::yiji, B::grade, B::clash, B::hours}, true},
        {"overseas", Region::overseas, {B::yiji, B::grade, B::clash, B::hours}, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::almanacOrder(c.region), c.order);
        EXPECT_EQ(DD::astronomyFirst(c.region), c.astronomyFirst);
    }
}

TEST(DayDetailTest, hourIndexPairsClockHours)
{
    struct HourCase {
        std::string_view name;
        int hour;
        int index;
    };
    constexpr HourCase cases[] = {
        {"lateNightStartsTheFirst", 23, 0}, {"midnight", 0, 0}, {"one", 1, 1},     {"two", 2, 1},
        {"noon", 12, 6},                    {"eleven", 11, 6},  {"fifteen", 15, 8}, {"sixteen", 16, 8},
        {"twentyTwo", 22, 11},              {"twentyOne", 21, 11},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::hourIndex(c.hour), c.index);
    }
}

TEST(DayDetailTest, currentHourDependsOnTheZone)
{
    const CivilDate shown{2026, 3, 5};
    struct RunningCase {
        std::string_view name;
        std::int64_t now;
        const CalendarCore::TimeZone* zone;
        std::optional<int> index;
    };
    const RunningCase cases[] = {
        {"halfPastMidnight", wallInstant(shown, 0, 30, 8), &hongKong, 0},
        {"noon", wallInstant(shown, 12, 0, 8), &hongKong, 6},
        {"lastMinuteOfTheSecondHour", wallInstant(shown, 2, 59, 8), &hongKong, 1},
        {"twentyTwoFiftyNine", wallInstant(shown, 22, 59, 8), &hongKong, 11},
        {"lastClockHourBelongsToTomorrow", wallInstant(shown, 23, 30, 8), &hongKong, std::nullopt},
        {"anotherDay", wallInstant({2026, 3, 6}, 12, 0, 8), &hongKong, std::nullopt},
        {"dayBefore", wallInstant({2026, 3, 4}, 12, 0, 8), &hongKong, std::nullopt},
        // 2026-03-05 12:00 in Hong Kong is 23:00 of 03-04 in New York: another day there.
        {"sameInstantInNewYork", wallInstant(shown, 12, 0, 8), &newYorkWinter, std::nullopt},
        // 2026-03-05 16:00 in New York is 05:00 of 03-06 in Hong Kong.
        {"newYorkAfternoon", wallInstant(shown, 16, 0, -5), &newYorkWinter, 8},
        {"sameInstantInHongKong", wallInstant(shown, 16, 0, -5), &hongKong, std::nullopt},
    };
    for (const RunningCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::currentHourIndex(shown, c.now, *c.zone), c.index);
    }
    EXPECT_EQ(DD::currentHourIndex({2026, 3, 6}, wallInstant(shown, 16, 0, -5), hongKong), 3);
}

TEST(DayDetailTest, shiftedStaysWithinTheSupportedYears)
{
    struct StepCase {
        std::string_view name;
        CivilDate from;
        std::int64_t days;
        std::optional<CivilDate> to;
    };
    constexpr StepCase cases[] = {
        {"intoLeapDay", {2024, 2, 28}, 1, CivilDate{2024, 2, 29}},
        {"backIntoLeapDay", {2024, 3, 1}, -1, CivilDate{2024, 2, 29}},
        {"overCommonYearEnd", {2023, 2, 28}, 1, CivilDate{2023, 3, 1}},
        {"centuryWithoutLeapDay", {2100, 2, 28}, 1, CivilDate{2100, 3, 1}},
        {"fourHundredYearLeapDay", {2000, 2, 28}, 1, CivilDate{2000, 2, 29}},
        {"zeroStep", {2031, 12, 9}, 0, CivilDate{2031, 12, 9}},
        {"aCentury", {2000, 1, 1}, 36525, CivilDate{2100, 1, 1}},
        {"firstDayForward", {1901, 1, 1}, 1, CivilDate{1901, 1, 2}},
        {"beforeTheFirstDay", {1901, 1, 1}, -1, std::nullopt},
        {"lastDayBack", {2100, 12, 31}, -1, CivilDate{2100, 12, 30}},
        {"afterTheLastDay", {2100, 12, 31}, 1, std::nullopt},
        {"farBeyond", {2026, 1, 1}, 1'000'000'000'000, std::nullopt},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::shifted(c.from, c.days), c.to);
    }
}

TEST(DayDetailTest, titleIsMonthAndDayWithoutTheYear)
{
    struct TitleCase {
        std::string_view name;
        CivilDate date;
        Language language;
        std::string_view title;
    };
    constexpr TitleCase cases[] = {
        {"english", {2031, 12, 9}, Language::en, "December 9"},
        {"simplified", {2031, 12, 9}, Language::zhHans, "12月9日"},
        {"traditional", {2031, 12, 9}, Language::zhHant, "12月9日"},
        {"hongKong", {2031, 12, 9}, Language::zhHK, "12月9日"},
        {"japanese", {2031, 12, 9}, Language::ja, "12月9日"},
        {"korean", {2031, 12, 9}, Language::ko, "12월 9일"},
        {"englishJanuary", {1901, 1, 5}, Language::en, "January 5"},
        {"koreanLeapDay", {2024, 2, 29}, Language::ko, "2월 29일"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::title(c.date, c.language), c.title);
    }
}

TEST(DayDetailTest, listsNeedExpandingFromSevenItems)
{
    EXPECT_FALSE(DD::yiJiNeedsExpand(6, 6));
    EXPECT_FALSE(DD::yiJiNeedsExpand(0, 0));
    EXPECT_TRUE(DD::yiJiNeedsExpand(7, 0));
    EXPECT_TRUE(DD::yiJiNeedsExpand(0, 7));
    EXPECT_TRUE(DD::yiJiNeedsExpand(9, 2));
    EXPECT_EQ(DD::tiers.size(), 3U);
}

TEST(DayDetailTest, nowBoundaryIsTheNextDoubleHourOrMidnight)
{
    const CivilDate day{2026, 3, 5};
    struct BoundaryCase {
        std::string_view name;
        std::int64_t now;
        std::int64_t next;
    };
    const BoundaryCase cases[] = {
        {"justBeforeFifteen", wallInstant(day, 14, 59, 8) + 59, wallInstant(day, 15, 0, 8)},
        {"onTheBoundaryTakesTheNextOne", wallInstant(day, 15, 0, 8), wallInstant(day, 17, 0, 8)},
        {"earlyMorning", wallInstant(day, 0, 10, 8), wallInstant(day, 1, 0, 8)},
        {"evenHour", wallInstant(day, 12, 0, 8), wallInstant(day, 13, 0, 8)},
        {"lateEveningToTwentyThree", wallInstant(day, 22, 0, 8), wallInstant(day, 23, 0, 8)},
        {"afterTwentyThreeComesMidnight", wallInstant(day, 23, 0, 8), wallInstant({2026, 3, 6}, 0, 0, 8)},
        {"lastSecondOfTheDay", wallInstant(day, 23, 59, 8) + 59, wallInstant({2026, 3, 6}, 0, 0, 8)},
        {"leapDayMidnight", wallInstant({2024, 2, 28}, 23, 30, 8), wallInstant({2024, 2, 29}, 0, 0, 8)},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DD::nextNowBoundary(c.now, hongKong), c.next);
    }
}

TEST(DayDetailTest, nowBoundaryOverAClockChange)
{
    const auto newYork = CalendarCore::SystemTimeZone::named("America/New_York");
    ASSERT_NE(newYork, nullptr);
    // 2026-03-08: clocks go from 02:00 EST to 03:00 EDT, so the 03:00 boundary is the change itself,
    // 07:00Z; from 00:30 EST the next boundary is 01:00 EST.
    const std::int64_t halfPastMidnight = wallInstant({2026, 3, 8}, 0, 30, -5);
    EXPECT_EQ(DD::nextNowBoundary(halfPastMidnight, *newYork), wallInstant({2026, 3, 8}, 1, 0, -5));
    const std::int64_t quarterPastOne = wallInstant({2026, 3, 8}, 1, 15, -5);
    EXPECT_EQ(DD::nextNowBoundary(quarterPastOne, *newYork), wallInstant({2026, 3, 8}, 3, 0, -4));
}

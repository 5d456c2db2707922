#include <CalendarCore/DeterministicSystems.h>

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/MonthPillar.h>
#include <CalendarCore/SexagenaryCycle.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/TextTables.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <string>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::DeterministicSystems {

namespace {

// Nayin by pair of the cycle: k, the two indices, element, name.
constexpr std::string_view nayinGrid = R"(
| 0 | 0, 1 | "金" | "海中金" |
| 1 | 2, 3 | "火" | "爐中火" |
| 2 | 4, 5 | "木" | "大林木" |
| 3 | 6, 7 | "土" | "路旁土" |
| 4 | 8, 9 | "金" | "劍鋒金" |
| 5 | 10, 11 | "火" | "山頭火" |
| 6 | 12, 13 | "水" | "澗下水" |
| 7 | 14, 15 | "土" | "城頭土" |
| 8 | 16, 17 | "金" | "白蠟金" |
| 9 | 18, 19 | "木" | "楊柳木" |
| 10 | 20, 21 | "水" | "泉中水" |
| 11 | 22, 23 | "土" | "屋上土" |
| 12 | 24, 25 | "火" | "霹靂火" |
| 13 | 26, 27 | "木" | "松柏木" |
| 14 | 28, 29 | "水" | "長流水" |
| 15 | 30, 31 | "金" | "沙中金" |
| 16 | 32, 33 | "火" | "山下火" |
| 17 | 34, 35 | "木" | "平地木" |
| 18 | 36, 37 | "土" | "壁上土" |
| 19 | 38, 39 | "金" | "金箔金" |
| 20 | 40, 41 | "火" | "覆燈火" |
| 21 | 42, 43 | "水" | "天河水" |
| 22 | 44, 45 | "土" | "大驛土" |
| 23 | 46, 47 | "金" | "釵釧金" |
| 24 | 48, 49 | "木" | "桑柘木" |
| 25 | 50, 51 | "水" | "大溪水" |
| 26 | 52, 53 | "土" | "沙中土" |
| 27 | 54, 55 | "火" | "天上火" |
| 28 | 56, 57 | "木" | "石榴木" |
| 29 | 58, 59 | "水" | "大海水" |
)";

} // namespace

TEST(DeterministicSystemsTest, nayinRebuildsThePrintedTable)
{
    const auto rows = GridText::rows(nayinGrid);
    ASSERT_EQ(rows.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        const auto cells = GridText::cells(rows[k]);
        ASSERT_EQ(cells.size(), 4u);
        SCOPED_TRACE(cells[0]);
        EXPECT_EQ(std::to_string(k), cells[0]);
        EXPECT_EQ(std::to_string(2 * k) + ", " + std::to_string(2 * k + 1), cells[1]);
        for (const int i : {2 * k, 2 * k + 1}) {
            EXPECT_EQ("\"" + std::string(nayin(i)) + "\"", cells[2]);
            EXPECT_EQ("\"" + std::string(nayinName(i)) + "\"", cells[3]);
        }
    }
}

TEST(DeterministicSystemsTest, indexRulesAndTheirReductions)
{
    struct MonthDayCase {
        std::string_view name;
        std::int64_t monthBranch, dayBranch;
        std::string_view officer, god;
        bool yellowPath;
    };
    constexpr MonthDayCase monthDayCases[] = {
        {"寅 day in a 寅 month", 2, 2, "建", "天刑", false},
        {"午 day in a 子 month (2000-01-01)", 0, 6, "破", "司命", true},
        {"branches past 12 reduce", 14, 26, "建", "天刑", false},
        {"negative branches reduce", -10, -10, "建", "天刑", false},
    };
    for (const MonthDayCase& c : monthDayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twelveOfficers[officerIndex(c.monthBranch, c.dayBranch)], c.officer);
        EXPECT_EQ(twelveGods[godIndex(c.monthBranch, c.dayBranch)], c.god);
        EXPECT_EQ(isYellowPath(c.monthBranch, c.dayBranch), c.yellowPath);
    }
    EXPECT_EQ(twelveOfficers[officerIndex(2, 8)], "破");   // 申 day in a 寅 month
    EXPECT_EQ(twelveGods[godIndex(2, 0)], "青龍");
    EXPECT_TRUE(isYellowPath(2, 0));
    EXPECT_EQ(officerIndex(INT64_MIN, INT64_MAX), officerIndex(floorMod(INT64_MIN, 12), floorMod(INT64_MAX, 12)));
    int yellow = 0;
    for (int g = 0; g < 12; ++g)
        yellow += isYellowPathIndex(g) ? 1 : 0;
    EXPECT_EQ(yellow, 6);

    // Every pair of 0...59 is pinned by the printed table above; here, indices outside it.
    struct NayinCase {
        std::string_view name;
        std::int64_t dayIndex;
        std::string_view element, nayinName;
    };
    constexpr NayinCase nayinCases[] = {
        {"戊午 (2000-01-01)", 54, "火", "天上火"},
        {"60 is 甲子", 60, "金", "海中金"},
        {"-1 is 癸亥", -1, "水", "大海水"},
    };
    for (const NayinCase& c : nayinCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nayin(c.dayIndex), c.element);
        EXPECT_EQ(nayinName(c.dayIndex), c.nayinName);
    }
    EXPECT_EQ(nayin(INT64_MIN), nayin(floorMod(INT64_MIN, 60)));

    // The clash is the opposite branch; the evil direction faces the triad's strongest branch.
    struct BranchCase {
        std::string_view name;
        std::int64_t dayBranch;
        int clashBranch;
        std::string_view clashZodiac, evilDirection;
    };
    constexpr BranchCase branchCases[] = {
        {"子 day", 0, 6, "馬", "南"},
        {"丑 day", 1, 7, "羊", "東"},
        {"寅 day", 2, 8, "猴", "北"},
        {"卯 day", 3, 9, "雞", "西"},
        {"午 day (2000-01-01)", 6, 0, "鼠", "北"},
        {"-1 is 亥", -1, 5, "蛇", "西"},
        {"-6 is 午", -6, 0, "鼠", "北"},
    };
    for (const BranchCase& c : branchCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clashBranch(c.dayBranch), c.clashBranch);
        EXPECT_EQ(clashZodiac(c.dayBranch), c.clashZodiac);
        EXPECT_EQ(evilDirection(c.dayBranch), c.evilDirection);
    }
    EXPECT_EQ(clashBranch(INT64_MAX), clashBranch(floorMod(INT64_MAX, 12)));
}

TEST(DeterministicSystemsTest, mansionsCountFromTheEpoch)
{
    EXPECT_EQ(mansionIndex({1999, 12, 31}), 15);
    EXPECT_EQ(mansion({1999, 12, 31}), "婁");
    EXPECT_EQ(mansionIndex({2000, 1, 1}), 16);
    EXPECT_EQ(mansion({2000, 1, 1}), "胃");
    EXPECT_EQ(mansionIndex({1999, 12, 3}), 15);              // 28 days before
    EXPECT_EQ(mansionIndex({1999, 12, 30}), 14);
    EXPECT_EQ(mansion({-4713, 11, 24}), twentyEightMansions[floorMod(-2451544 + 15, 28)]);   // day number 0
    const int far = mansionIndex({CivilDate::maxYear, 12, 31});   // no overflow, still a mansion
    EXPECT_GE(far, 0);
    EXPECT_LT(far, 28);
    EXPECT_THROW(static_cast<void>(mansionIndex({INT64_MAX, 1, 1})), CalendarCoreError);   // no day to name
}

TEST(DeterministicSystemsTest, dayOfTwoThousandJanuaryFirst)
{
    EXPECT_EQ(officer({2000, 1, 1}), "破");
    EXPECT_EQ(mansion({2000, 1, 1}), "胃");
    EXPECT_EQ(god({2000, 1, 1}), (God{"司命", true}));
    EXPECT_FALSE(officerRepeatsPreviousDay({2000, 1, 1}));
    EXPECT_EQ(separationOrTermination({2000, 1, 1}), std::nullopt);
    const int dayIndex = SexagenaryCycle::dayIndex(*CivilDate{2000, 1, 1}.dayNumber());
    EXPECT_EQ(dayIndex, 54);
    EXPECT_EQ(nayin(dayIndex), "火");
    EXPECT_EQ(nayinName(dayIndex), "天上火");
    EXPECT_EQ(clashBranch(dayIndex % 12), 0);
    EXPECT_EQ(clashZodiac(dayIndex % 12), "鼠");
    EXPECT_EQ(evilDirection(dayIndex % 12), "北");
}

TEST(DeterministicSystemsTest, officersOfDates)
{
    EXPECT_EQ(officer({2024, 2, 8}), "建");   // 壬寅 in the 寅 month
    EXPECT_EQ(officer({2024, 2, 14}), "破");  // 戊申
    EXPECT_EQ(officer({2024, 2, 4}), "成");   // start of spring: repeats 2024-02-03
    EXPECT_EQ(officer({2024, 2, 3}), "成");
    EXPECT_TRUE(officerRepeatsPreviousDay({2024, 2, 4}));
    EXPECT_FALSE(officerRepeatsPreviousDay({2024, 2, 3}));
    EXPECT_EQ(god({2024, 2, 8}), (God{"天刑", false}));   // 寅 day in the 寅 month
}

TEST(DeterministicSystemsTest, officerRepeatsExactlyOnMonthBoundaryDays)
{
    // Through 2024: the officer repeats where the almanac month changes and advances by one
    // everywhere else.
    int boundaries = 0;
    const auto start = (*CivilDate{2024, 1, 2}.dayNumber());
    const auto end = (*CivilDate{2025, 1, 1}.dayNumber());
    for (auto n = start; n < end; ++n) {
        const CivilMoment today = SolarTermCalculator::gregorian(double(n) - 0.5);
        const CivilMoment yesterday = SolarTermCalculator::gregorian(double(n) - 1.5);
        SCOPED_TRACE(std::to_string(today.month) + "-" + std::to_string(today.day));
        const bool boundary = MonthPillar::almanacBranch(today.date())
            != MonthPillar::almanacBranch(yesterday.date());
        boundaries += boundary ? 1 : 0;
        EXPECT_EQ(officerRepeatsPreviousDay(today.date()), boundary);
        const auto before = *TextTables::indexOf(twelveOfficers, officer(yesterday.date()));
        const auto now = *TextTables::indexOf(twelveOfficers, officer(today.date()));
        EXPECT_EQ(now, boundary ? before : (before + 1) % 12);
    }
    EXPECT_EQ(boundaries, 12);
}

TEST(DeterministicSystemsTest, eveOfQuarterAndSeasonStartDays)
{
    struct Case {
        std::string_view name;
        int year, month, day;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"eve of winter solstice", 2024, 12, 20, "四離"},
        {"winter solstice", 2024, 12, 21, std::nullopt},
        {"after winter solstice", 2024, 12, 22, std::nullopt},
        {"eve of start of spring", 2024, 2, 3, "四絕"},
        {"start of spring", 2024, 2, 4, std::nullopt},
        {"eve of spring equinox", 2024, 3, 19, "四離"},
        {"eve of start of summer", 2024, 5, 4, "四絕"},
        {"beyond the term years", 2102, 2, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(separationOrTermination({c.year, c.month, c.day}), c.expected);
    }
    EXPECT_FALSE(officerRepeatsPreviousDay({1899, 1, 6}));
}

TEST(DeterministicSystemsTest, yearsOutsideTheRangeThrow)
{
    for (const int year : {1900, 2101}) {
        SCOPED_TRACE(year);
        try {
            (void)officer({year, 6, 1});
            ADD_FAILURE() << "no error";
        } catch (const CalendarCoreError& error) {
            EXPECT_EQ(error.kind(), CalendarCoreError::Kind::yearOutOfRange);
            EXPECT_EQ(error.requested(), year);
            EXPECT_EQ(error.supported(), (ClosedRange{1901, 2100}));
        }
        EXPECT_THROW((void)god({year, 6, 1}), CalendarCoreError);
    }
}

} // namespace CalendarCore::DeterministicSystems

/*
 * Tests the month page: a fixed block of 42 consecutive days in which each cell carries a date, an
 * optional secondary line, an optional holiday badge and an event count. The first tests secure
 * the day-number arithmetic on which the layout rests. Later ones check how region, language,
 * calendar basis and preferences select the secondary line, and how holiday and event data passed
 * in by the caller reach the cells. Two small helpers build either one cell or a whole page with
 * defaults, so each test names just the inputs it varies.
 */
#include "CalendarGrid/MonthGrid.h"

#include "Foundation/LunarLookup.h"

#include <CalendarCore/SolarTermCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using namespace VeltraneUI;
using CalendarCore::CalendarBasis;
using Kind = MonthCell::SecondaryKind;

namespace {

// Builds a single cell without laying out a month, marked as belonging to the shown month. The
// date goes in as a day number, which also exists for days outside 1901 to 2100, so the range
// cases can use this helper too.
MonthCell cellOf(CivilDate date, DesignTokens::Region region, Language language,
                 CalendarBasis basis = CalendarBasis::china, AppPreferences preferences = {})
{
    return MonthGrid::makeCell(*date.dayNumber(), MonthGrid::CellMonth::shown,
                               {.region = region, .language = language, .basis = basis, .preferences = preferences});
}

// Lays out a page for the cn region in traditional Chinese. Without further arguments there are no
// holidays and no events.
std::vector<MonthCell> grid(std::int64_t year, std::int64_t month, int firstWeekday,
                            const MonthGrid::HolidayLookup& holidays = MonthGrid::noHolidays,
                            const MonthGrid::EventDensity& density = MonthGrid::noEvents)
{
    return MonthGrid::cells({
        .year = year,
        .month = month,
        .firstWeekday = firstWeekday,
        .cell = {.region = DesignTokens::Region::cn, .language = Language::zhHant, .density = density, .holidays = holidays},
    });
}

} // namespace

TEST(MonthGrid, dayNumbersAreJulianDayNumbersWithSundayZero)
{
    for (const CivilDate date : {CivilDate{1900, 12, 31}, CivilDate{2000, 1, 1}, CivilDate{2026, 2, 28}, CivilDate{2100, 12, 31}}) {
        SCOPED_TRACE(date.description());
        const double julianDay = CalendarCore::SolarTermCalculator::julianDay(date.year, date.month, double(date.day));
        const auto n = *date.dayNumber();
        // Julian days begin at noon, so a civil midnight ends in .5. Adding one half before
        // rounding down gives the whole number that belongs to that day.
        EXPECT_EQ(n, static_cast<std::int64_t>(std::floor(julianDay + 0.5)));
        EXPECT_EQ(CivilDate::fromDayNumber(n), date);
    }
    EXPECT_EQ((CalendarCore::weekdayOf(*CivilDate{2026, 3, 1}.dayNumber())), 0);
    // Day numbers accept a day past the month's end and carry it over: 30 February is two days
    // after the 28th, hence 2 March. Code that needs a real date has to check it separately.
    EXPECT_EQ((CivilDate{2026, 2, 30}.dayNumber()), (CivilDate{2026, 3, 2}.dayNumber()));
    EXPECT_EQ(CalendarCore::daysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so it is a common year, unlike 2000 below.
    EXPECT_EQ(CalendarCore::daysInMonth(2100, 2), 28);
    EXPECT_EQ(CalendarCore::daysInMonth(2000, 2), 29);
    EXPECT_EQ(CalendarCore::daysInMonth(2026, 4), 30);
}

TEST(MonthGrid, leadingDaysForEachFirstWeekday)
{
    // 1 February 2026 is a Sunday.
    struct Case {
        std::string_view name;
        int firstWeekday;
        int leading;
        CivilDate firstCell;
    };
    // First weekdays run from 1 for Sunday to 7 for Saturday, while computed weekdays start at 0.
    // The number of leading days is (weekday - (firstWeekday - 1) + 7) mod 7. For a Sunday and a
    // Monday start that is (0 - 1 + 7) mod 7 = 6, so the page opens on 26 January.
    constexpr Case cases[] = {
        {"sunday", 1, 0, {2026, 2, 1}},   {"monday", 2, 6, {2026, 1, 26}},  {"tuesday", 3, 5, {2026, 1, 27}},
        {"wednesday", 4, 4, {2026, 1, 28}}, {"thursday", 5, 3, {2026, 1, 29}}, {"friday", 6, 2, {2026, 1, 30}},
        {"saturday", 7, 1, {2026, 1, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cells = grid(2026, 2, c.firstWeekday);
        ASSERT_EQ(cells.size(), 42U);
        EXPECT_EQ((CivilDate{cells.front().year, cells.front().month, cells.front().day}), c.firstCell);
        // The position of the first in-month cell equals the number of leading days.
        EXPECT_EQ(std::ranges::find_if(cells, &MonthCell::inMonth) - cells.begin(), c.leading);
    }
    const auto sundayFirst = grid(2026, 2, 1);
    EXPECT_EQ(std::ranges::count_if(sundayFirst, &MonthCell::inMonth), 28);
    // February fills cells 0 to 27 exactly, yet the page still keeps six rows, so 14 days of March
    // follow.
    EXPECT_EQ(sundayFirst[28].id(), "2026-3-1");   // two full rows of March follow
    EXPECT_EQ(sundayFirst.back().id(), "2026-3-14");
}

TEST(MonthGrid, everyGridHasSixRowsOfConsecutiveDays)
{
    for (int month = 1; month <= 12; ++month) {
        for (int first = 1; first <= 7; ++first) {
            // Names the month and first weekday in a failure message, since 84 combinations run
            // through the same checks.
            SCOPED_TRACE(testing::Message() << "2027-" << month << " first weekday " << first);
            const auto cells = MonthGrid::cells({.year = 2027, .month = month, .firstWeekday = first});
            ASSERT_EQ(cells.size(), std::size_t(MonthGrid::fixedCellCount));
            EXPECT_EQ(CalendarCore::weekdayOf(*CivilDate{cells[0].year, cells[0].month, cells[0].day}.dayNumber()),
                      first - 1);
            for (std::size_t i = 1; i < cells.size(); ++i) {
                EXPECT_EQ((*CivilDate{cells[i].year, cells[i].month, cells[i].day}.dayNumber()),
                          (*CivilDate{cells[0].year, cells[0].month, cells[0].day}.dayNumber() + std::int64_t(i)));
                // Comparing month numbers alone is enough: 42 days are too few to reach the same
                // month of another year.
                EXPECT_EQ(cells[i].inMonth, cells[i].month == month);
            }
        }
    }
    // An invalid month yields an empty page, not a shifted one, so callers must not assume 42
    // cells.
    EXPECT_TRUE(MonthGrid::cells({.year = 2026, .month = 13, .firstWeekday = 1, .cell = {.region = DesignTokens::Region::cn}})
                    .empty());
}

TEST(MonthGrid, subLinesByRegionLanguageAndBasis)
{
    using enum DesignTokens::Region;
    AppPreferences termsOff;
    termsOff.showSolarTermName = false;
    AppPreferences festivalsOff;
    festivalsOff.showFestivalAbbr = false;
    // Starts from the copy with solar terms off, so all three switches end up off.
    AppPreferences allOff = termsOff;
    allOff.showLunarDay = false;
    allOff.showFestivalAbbr = false;
    struct Case {
        std::string_view name;
        CivilDate date;
        DesignTokens::Region region;
        Language language;
        CalendarBasis basis;
        AppPreferences preferences;
        std::optional<std::string> secondary;
        std::optional<Kind> kind;
    };
    // On the intl region the sampled solstices and equinox get a line, but the start of spring and
    // lunar days do not. On cn, a festival replaces the lunar month name, and a solar term
    // replaces the lunar day. The first day of a lunar month shows the month: 23 May 2020 gives
    // 閏4月 in Japanese and the next day just 2. Switching a kind off reveals what lies beneath, so
    // 17 February 2026 changes from 春節 to 正月. Days outside 1901 to 2100 have no line.
    const Case cases[] = {
        {"intlSpringEquinox", {2026, 3, 20}, intl, Language::en, CalendarBasis::china, {}, "Spring", Kind::solarTerm},
        {"intlWinterSolstice", {2026, 12, 22}, intl, Language::en, CalendarBasis::china, {}, "Winter", Kind::solarTerm},
        {"intlSolsticeInJapanese", {2026, 6, 21}, intl, Language::ja, CalendarBasis::japan, {}, "夏至", Kind::solarTerm},
        {"intlStartOfSpringHasNone", {2026, 2, 4}, intl, Language::en, CalendarBasis::china, {}, std::nullopt, std::nullopt},
        {"intlNoLunarText", {2026, 2, 19}, intl, Language::zhHant, CalendarBasis::china, {}, std::nullopt, std::nullopt},
        {"cnEnglishTermInChinese", {2026, 2, 4}, cn, Language::en, CalendarBasis::china, {}, "立春", Kind::solarTerm},
        {"cnEnglishLunarDay", {2026, 2, 19}, cn, Language::en, CalendarBasis::china, {}, "初三", Kind::lunarDay},
        {"cnTermSimplified", {2026, 3, 5}, cn, Language::zhHans, CalendarBasis::china, {}, "惊蛰", Kind::solarTerm},
        {"cnTermJapanese", {2026, 3, 5}, cn, Language::ja, CalendarBasis::china, {}, "啓蟄", Kind::solarTerm},
        {"cnTwelfthMonthTraditional", {2026, 1, 19}, cn, Language::zhHant, CalendarBasis::china, {}, "臘月", Kind::lunarMonth},
        {"cnTwelfthMonthSimplified", {2026, 1, 19}, cn, Language::zhHans, CalendarBasis::china, {}, "腊月", Kind::lunarMonth},
        {"cnLeapMonthSimplified", {2020, 5, 23}, cn, Language::zhHans, CalendarBasis::china, {}, "闰四月", Kind::lunarMonth},
        {"cnLeapMonthJapanese", {2020, 5, 23}, cn, Language::ja, CalendarBasis::china, {}, "閏4月", Kind::lunarMonth},
        {"cnLeapMonthSecondDayJapanese", {2020, 5, 24}, cn, Language::ja, CalendarBasis::china, {}, "2", Kind::lunarDay},
        {"cnLeapMonthKorean", {2020, 5, 23}, cn, Language::ko, CalendarBasis::korea, {}, "윤4월", Kind::lunarMonth},
        {"cnKoreanLunarDay", {2026, 3, 6}, cn, Language::ko, CalendarBasis::korea, {}, "18", Kind::lunarDay},
        {"cnNewYearFestival", {2026, 2, 17}, cn, Language::zhHant, CalendarBasis::china, {}, "春節", Kind::festival},
        {"cnNewYearFestivalSimplified", {2026, 2, 17}, cn, Language::zhHans, CalendarBasis::china, {}, "春节", Kind::festival},
        {"festivalsOffShowTheMonth", {2026, 2, 17}, cn, Language::zhHant, CalendarBasis::china, festivalsOff, "正月", Kind::lunarMonth},
        {"cnEnglishFestivalInChinese", {2026, 3, 3}, cn, Language::en, CalendarBasis::china, {}, "元宵", Kind::festival},
        {"koreanFestival", {2026, 2, 17}, cn, Language::ko, CalendarBasis::korea, {}, "설날", Kind::festival},
        {"koreanFestivalGlossCut", {2026, 2, 17}, cn, Language::zhHant, CalendarBasis::korea, {}, "설날", Kind::festival},
        {"koreanFestivalGlossCutJapanese", {2026, 2, 17}, cn, Language::ja, CalendarBasis::korea, {}, "ソルラル", Kind::festival},
        {"koreanFestivalOff", {2026, 2, 17}, cn, Language::ko, CalendarBasis::korea, festivalsOff, "1월", Kind::lunarMonth},
        {"japaneseSetsubun", {2026, 2, 3}, cn, Language::ja, CalendarBasis::japan, {}, "節分", Kind::festival},
        {"japaneseRokuyo", {2026, 2, 20}, cn, Language::ja, CalendarBasis::japan, {}, "仏滅", Kind::lunarDay},
        {"japaneseMonthStartStaysTheMonth", {2026, 2, 17}, cn, Language::ja, CalendarBasis::japan, festivalsOff, "1月", Kind::lunarMonth},
        {"rokuyoOnlyOnTheJapaneseBasis", {2026, 2, 19}, cn, Language::ja, CalendarBasis::china, {}, "3", Kind::lunarDay},
        {"termBeatsLunarDay", {2026, 2, 18}, cn, Language::zhHant, CalendarBasis::china, {}, "雨水", Kind::solarTerm},
        {"termOffGivesLunarDay", {2026, 2, 18}, cn, Language::zhHant, CalendarBasis::china, termsOff, "初二", Kind::lunarDay},
        {"allOff", {2026, 2, 18}, cn, Language::zhHant, CalendarBasis::china, allOff, std::nullopt, std::nullopt},
        {"before1901", {1900, 12, 31}, cn, Language::zhHant, CalendarBasis::china, {}, std::nullopt, std::nullopt},
        {"after2100", {2101, 1, 1}, cn, Language::zhHant, CalendarBasis::china, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // English on the cn region still receives Chinese text, and a Korean festival keeps its
        // Korean name without a gloss on a Chinese page. In Japanese on the Japanese basis, 仏滅
        // takes the place of a lunar day number but not of a month name.
        const MonthCell cell = cellOf(c.date, c.region, c.language, c.basis, c.preferences);
        EXPECT_EQ(cell.secondary, c.secondary);
        EXPECT_EQ(cell.secondaryKind, c.kind);
        // The flag duplicates the kind and must agree with it; an absent kind compares as false
        // here.
        EXPECT_EQ(cell.secondaryIsTerm, c.kind == Kind::solarTerm);
    }
}

TEST(MonthGrid, lunarTablesComeFromTheSharedLookup)
{
    auto& lookup = LunarLookup::shared(CalendarBasis::china);
    (void)grid(2031, 6, 1);
    // The first page has already built whatever it needs. The count is read afterwards and
    // compared relatively, because the lookup is shared and earlier tests may have built tables
    // too. Repeating the page and turning to the next month must then build nothing.
    const std::size_t builds = lookup.buildCount();
    (void)grid(2031, 6, 1);
    (void)grid(2031, 7, 2);
    EXPECT_EQ(lookup.buildCount(), builds);
}

TEST(MonthGrid, holidayBadgesAndEventCounts)
{
    // The carried mainland schedule: 14 February 2026 is a make-up workday, 15-23 February the
    // Spring Festival.
    const MonthGrid::HolidayLookup holidays = HolidayCalendar(HolidayData::bundled()).lookup(RegionCode::CN);
    // One date lies in the shown month and one in the trailing days, to show that counts reach
    // both.
    const MonthGrid::EventDensity density{{{2026, 2, 3}, 5}, {{2026, 3, 2}, 1}};

    const auto korean = MonthGrid::cells({
        .year = 2026,
        .month = 2,
        .firstWeekday = 1,
        .cell = {
            .region = DesignTokens::Region::cn,
            .language = Language::ko,
            .basis = CalendarBasis::korea,
            .density = density,
            .holidays = holidays,
        },
    });
    // With Sunday first, cell 0 is 1 February, so the index is the day of the month minus one.
    const MonthCell& work = korean[13];
    EXPECT_EQ(work.id(), "2026-2-14");
    // The language changes the badge text but not the schedule: the same workday reads 근무 here and
    // 班 on the Chinese page.
    EXPECT_EQ(work.badge, "근무");
    EXPECT_EQ(work.badgeKind, MonthCell::BadgeKind::work);
    EXPECT_EQ(work.badgeNote, "대체 근무일(토요일) · 춘절 대체");
    EXPECT_EQ(korean[15].badge, "휴");

    const auto chinese = grid(2026, 2, 1, holidays, density);
    EXPECT_EQ(chinese[13].badge, "班");
    EXPECT_EQ(chinese[13].badgeNote, "補班（週六上班）· 春節調休");
    // Cell 16 is 17 February, the third of the nine days from the 15th to the 23rd.
    EXPECT_EQ(chinese[16].badgeNote, "春節假期第 3 天（共 9 天）");
    EXPECT_EQ(chinese[2].eventCount, 5);
    // The count keeps its true value of 5; just the drawn dots stop at three.
    EXPECT_EQ(chinese[2].eventDots(), 3);
    EXPECT_EQ(chinese[29].eventCount, 1);   // trailing 2 March
    EXPECT_EQ(chinese[4].eventCount, 0);
    EXPECT_FALSE(chinese[4].badge);

    // Without a holiday lookup the text, kind and note must all be absent, not merely empty.
    for (const MonthCell& cell : grid(2026, 2, 1))
        EXPECT_FALSE(cell.badge || cell.badgeKind || cell.badgeNote) << cell.id();
}

TEST(MonthGrid, cellValues)
{
    const auto march = grid(2026, 3, 1);
    EXPECT_EQ(march[6].id(), "2026-3-7");
    EXPECT_EQ(march[6].primary(), "7");
    EXPECT_TRUE(march[6].isWeekend());
    EXPECT_TRUE(march[0].isWeekend());
    EXPECT_FALSE(march[1].isWeekend());
    // The same day as a trailing day of another grid: the same id and content, only not in the month.
    MonthCell trailing = grid(2026, 2, 1)[34];
    EXPECT_EQ(trailing.id(), march[6].id());
    EXPECT_FALSE(trailing.inMonth);
    trailing.inMonth = true;
    EXPECT_EQ(trailing, march[6]);

    MonthCell counted = march[1];
    // Dots are the count held between 0 and 3, so a negative count draws none.
    for (const auto& [count, dots] : {std::pair{0, 0}, {1, 1}, {3, 3}, {7, 3}, {-2, 0}}) {
        counted.eventCount = count;
        EXPECT_EQ(counted.eventDots(), dots) << count;
    }
    MonthCell other = march[1];
    other.badgeNote = "";
    EXPECT_NE(other, march[1]);   // an empty text differs from an absent one
    // The hash has to take the note's presence into account as well. Unequal values may share a
    // hash in general, so this holds for the pair compared here and is not a general rule.
    EXPECT_NE(std::hash<MonthCell>{}(other), std::hash<MonthCell>{}(march[1]));
}

TEST(MonthGrid, january1901LeadingDaysHaveNoSubLine)
{
    const auto cells = grid(1901, 1, 1);   // 1 January 1901 is a Tuesday
    // Cells 0 and 1 are 30 and 31 December 1900. They are still laid out to complete the week,
    // although no lunar data is shown for them; the line starts with 1 January in cell 2.
    ASSERT_FALSE(cells[0].inMonth);
    EXPECT_EQ(cells[0].id(), "1900-12-30");
    EXPECT_FALSE(cells[0].secondary);
    EXPECT_FALSE(cells[1].secondary);
    EXPECT_TRUE(cells[2].secondary);
}

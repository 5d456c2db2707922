#include "CalendarGrid/YearModel.h"

#include "CalendarGrid/YearCellCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

using namespace VeltraneUI;

TEST(YearModel, edgesOfTheSupportedYears)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        bool boundary;
        bool previous;
        bool next;
    };
    constexpr Case cases[] = {
        {"first", 1901, true, false, true},
        {"second", 1902, false, true, true},
        {"ordinary", 2026, false, true, true},
        {"lastButOne", 2099, false, true, true},
        {"last", 2100, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YearModel::isAtBoundary(c.year), c.boundary);
        EXPECT_EQ(YearModel::canGoPrevious(c.year), c.previous);
        EXPECT_EQ(YearModel::canGoNext(c.year), c.next);
    }
}

TEST(YearModel, texts)
{
    struct Case {
        std::string_view name;
        std::string actual;
        std::string_view expected;
    };
    const Case cases[] = {
        {"edgeEnglish", YearModel::edgeNote(1901, Language::en), "1901 is the edge of the supported range (1901–2100)."},
        {"edgeTraditional", YearModel::edgeNote(2100, Language::zhHK), "2100 年為支援範圍的邊界（1901–2100）。"},
        {"edgeKorean", YearModel::edgeNote(2100, Language::ko), "2100년은 지원 범위(1901–2100)의 경계입니다."},
        {"titleChinese", YearModel::cardTitle(1, Language::zhHans), "1 月"},
        {"titleJapanese", YearModel::cardTitle(1, Language::ja), "1月"},
        {"titleEnglish", YearModel::cardTitle(12, Language::en), "Dec"},
        {"termsTitle", std::string(YearModel::termsTitle(Language::zhHans)), "本年节气"},
        {"dateWithoutPadding", YearModel::termDateText({2026, 1, 5}), "1/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(YearModel, solarTermsByDateInTheLanguage)
{
    const auto english = YearModel::solarTerms(2026, Language::en, CalendarCore::CalendarBasis::china);
    ASSERT_EQ(english.size(), 24U);
    EXPECT_EQ(english[0], (YearModel::TermEntry{"Minor Cold", {2026, 1, 5}}));
    EXPECT_EQ(english[3].name, "Rain Water");
    EXPECT_TRUE(std::ranges::is_sorted(english, {}, &YearModel::TermEntry::date));
    EXPECT_EQ(YearModel::solarTerms(2026, Language::ko, CalendarCore::CalendarBasis::korea)[0].name, "소한");
    EXPECT_EQ(YearModel::solarTerms(2026, Language::ja, CalendarCore::CalendarBasis::japan)[4].name, "啓蟄");
    EXPECT_TRUE(YearModel::solarTerms(2101, Language::en, CalendarCore::CalendarBasis::china).empty());
    EXPECT_TRUE(YearModel::solarTerms(1900, Language::en, CalendarCore::CalendarBasis::china).empty());

    struct EdgeYearRow {
        std::int64_t year;
        std::size_t count;
    };
    for (const EdgeYearRow row : {EdgeYearRow{1900, 0}, EdgeYearRow{1901, 24}, EdgeYearRow{2100, 24}, EdgeYearRow{2101, 0}}) {
        for (const auto basis : CalendarCore::allCases<CalendarCore::CalendarBasis>) {
            SCOPED_TRACE(std::to_string(row.year) + " " + std::string(CalendarCore::rawValue(basis)));
            const auto terms = YearModel::solarTerms(row.year, Language::zhHans, basis);
            EXPECT_EQ(terms.size(), row.count);
            for (const auto& term : terms)
                EXPECT_EQ(term.date.year, row.year);
        }
    }
}

TEST(YearModel, miniMonthsAreSundayFirstAndMarkOnlyTerms)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        std::int64_t month;
        int leading;
        int trailing;
    };
    constexpr Case cases[] = {
        {"firstIsASunday", 2026, 3, 0, 11},
        {"thirtyOneDaysFromSaturday", 2026, 8, 6, 5},
        {"february", 2026, 2, 0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cells = YearModel::miniMonth(c.year, c.month, DesignTokens::Region::cn, Language::zhHans,
                                                CalendarCore::CalendarBasis::china);
        ASSERT_EQ(cells.size(), 42U);
        const auto leading = std::ranges::find_if(cells, &MonthCell::inMonth) - cells.begin();
        const auto trailing = cells.end() - std::ranges::find_if(cells.rbegin(), cells.rend(), &MonthCell::inMonth).base();
        EXPECT_EQ(leading, c.leading);
        EXPECT_EQ(trailing, c.trailing);
    }
    const auto countTerms = [](DesignTokens::Region region) {
        std::size_t terms = 0;
        for (const auto& month : YearModel::miniMonths(2026, region, Language::en, CalendarCore::CalendarBasis::china))
            terms += std::ranges::count_if(month, [](const MonthCell& cell) { return cell.inMonth && cell.secondaryIsTerm; });
        return terms;
    };
    EXPECT_EQ(countTerms(DesignTokens::Region::cn), 24U);
    EXPECT_EQ(countTerms(DesignTokens::Region::intl), 4U);   // equinoxes and solstices only
    const auto march = YearModel::miniMonth(2026, 3, DesignTokens::Region::cn, Language::zhHans, CalendarCore::CalendarBasis::china);
    EXPECT_FALSE(march[2].secondary);   // no lunar day and no festival
}

TEST(YearCellCache, buildsAYearOncePerPresentation)
{
    YearCellCache cache;
    const auto first = cache.months(2026, DesignTokens::Region::cn, Language::en, CalendarCore::CalendarBasis::china);
    const auto again = cache.months(2026, DesignTokens::Region::cn, Language::en, CalendarCore::CalendarBasis::china);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(cache.buildCount(), 1U);
    (void)cache.months(2026, DesignTokens::Region::intl, Language::en, CalendarCore::CalendarBasis::china);
    (void)cache.months(2026, DesignTokens::Region::cn, Language::ja, CalendarCore::CalendarBasis::japan);
    EXPECT_EQ(cache.buildCount(), 3U);
}

/*
 * Covers the short summary of a day: which blocks a region shows, and the texts that fill them.
 * Small builders create a day with chosen facts, notes and favourable or unfavourable terms,
 * leaving the rest at neutral values. The summary functions then turn that day into single lines,
 * skipping blanks and shortening lists according to the language.
 */
#include "CalendarGrid/MonthSummary.h"

#include "DayPresentation/DayPresentation.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

namespace {

// Sets just the text of each item, and keeps empty texts so that their removal can be tested.
std::vector<DisplayItem> items(std::initializer_list<std::string_view> texts)
{
    std::vector<DisplayItem> list;
    for (const std::string_view text : texts) {
        DisplayItem item;
        item.text = std::string(text);
        list.push_back(item);
    }
    return list;
}

// The date is fixed at 5 March 2026, which the title cases rely on. Constructor arguments are
// positional, so the four varying lists must stay in their places: facts second, good and bad
// terms fifth and sixth, notes last.
DayPresentation presentation(std::vector<DisplayItem> astronomical, std::vector<std::string> notes,
                             std::vector<DisplayItem> good, std::vector<DisplayItem> bad)
{
    return DayPresentation({}, std::move(astronomical), {2026, 3, 5}, std::nullopt, std::move(good), std::move(bad), {},
                           AlmanacDayPresenter::Tier::plain, std::nullopt, {}, {}, {}, {}, {}, {}, {}, std::nullopt,
                           std::nullopt, std::move(notes));
}

} // namespace

TEST(MonthSummary, regionsChooseTheBlocks)
{
    struct Case {
        std::string_view name;
        Region region;
        bool almanac;
        bool lunarFacts;
    };
    // Two independent decisions: Japan and Korea keep the lunar facts without the almanac, while
    // overseas shows neither.
    constexpr Case cases[] = {
        {"mainland", Region::mainland, true, true},  {"taiwan", Region::taiwan, true, true},
        {"malaysia", Region::malaysia, true, true},  {"japan", Region::japan, false, true},
        {"korea", Region::korea, false, true},       {"overseas", Region::overseas, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthSummary::showsAlmanac(c.region), c.almanac);
        EXPECT_EQ(MonthSummary::showsLunarFacts(c.region), c.lunarFacts);
    }
}

TEST(MonthSummary, factsTitleAndRows)
{
    struct Case {
        std::string_view name;
        std::string actual;
        std::string_view expected;
    };
    // Holds one blank among the facts and one among the notes, three good terms to exceed the row
    // limit, and no bad terms for the empty row.
    const auto full = presentation(items({"2026-03-05", "正月十七", "", "驚蟄"}), {"", "大安"}, items({"祭祀", "祈福", "出行"}), {});
    const auto dateOnly = presentation(items({"2026-03-05"}), {}, {}, items({"嫁娶"}));
    // Facts drop the leading date and the blanks, then append the notes, leaving 正月十七, 驚蟄 and 大安
    // joined by dots. The boolean picks the good row when true and the bad row when false. From
    // three terms Chinese keeps two and English one. A row without terms shows a dash instead of
    // disappearing, whereas facts with nothing left become an empty string.
    const Case cases[] = {
        {"factsSkipTheDateAndEmptyTexts", MonthSummary::facts(full), "正月十七 · 驚蟄 · 大安"},
        {"factsOfADateAlone", MonthSummary::facts(dateOnly), ""},
        {"titleEnglish", MonthSummary::title(full, Language::en), "March 5"},
        {"titleKorean", MonthSummary::title(full, Language::ko), "3월 5일"},
        {"titleJapanese", MonthSummary::title(full, Language::ja), "3月5日"},
        {"twoTerms", MonthSummary::rowTerms(full, true, Language::zhHant), "祭祀 祈福"},
        {"oneTermInEnglish", MonthSummary::rowTerms(full, true, Language::en), "祭祀"},
        {"emptyRow", MonthSummary::rowTerms(full, false, Language::zhHant), "—"},
        {"koreanChip", std::string(MonthSummary::rowLabel(false, Language::ko)), "흉(忌)"},
        {"polarNight", std::string(MonthSummary::polarText(CalendarCore::SunTimes::Times::PolarState::polarNight, Language::zhHans)), "全天无日出"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

#include "DayPresentation/AlmanacDayPresenter.h"

#include "support/Policies.h"
#include "support/PresentationDump.h"

#include <CalendarCore/SolarTermCalculator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

using namespace VeltraneUI;
using CalendarCore::Almanac::Day;

namespace {

Day dayOf(int year, int month, int day)
{
    return CalendarCore::Almanac::day({year, month, day}, CalendarCore::PostingRules::TriggerKey::semantic);
}

// The month command is off unless a test turns it on.
AppPreferences prefsWith(AppPreferences::WeekNumbering weeks)
{
    return {.weekNumbering = weeks, .showMonthCommand = false};
}

DayPresentation present(const Day& day, Language language, const AppPreferences& prefs = prefsWith(AppPreferences::WeekNumbering::iso8601),
                        std::optional<Region> region = std::nullopt)
{
    return AlmanacDayPresenter::present(day, Testing::policy(language, region), prefs);
}

std::vector<std::string> presenterTextsOf(const std::vector<DisplayItem>& items)
{
    std::vector<std::string> texts;
    for (const DisplayItem& item : items)
        texts.push_back(item.text);
    return texts;
}

TEST(AlmanacDayPresenter, dateHeaderFollowsWeekNumbering)
{
    using Weeks = AppPreferences::WeekNumbering;
    const Day day = dayOf(2027, 1, 1);   // a Friday
    const DateHeader hidden = present(day, Language::en, prefsWith(Weeks::hidden)).dateHeader;
    EXPECT_EQ(hidden, (DateHeader{5, std::nullopt, 1, "Friday · Day 1 of the year"}));
    EXPECT_EQ(present(day, Language::en, prefsWith(Weeks::iso8601)).dateHeader.weekNumber, 53);
    EXPECT_EQ(present(day, Language::en, prefsWith(Weeks::us)).dateHeader.text, "Friday · Week 1 · Day 1 of the year");
}

TEST(AlmanacDayPresenter, astronomicalItemsInOrder)
{
    using Weeks = AppPreferences::WeekNumbering;
    const Day plain = dayOf(2024, 3, 15);
    ASSERT_FALSE(plain.solarTerm);
    EXPECT_EQ(presenterTextsOf(present(plain, Language::zhHant, prefsWith(Weeks::hidden)).astronomical),
              (std::vector<std::string>{"2024-03-15", "二月初六", "龍年", "甲辰 丁卯 戊寅"}));
    EXPECT_EQ(presenterTextsOf(present(plain, Language::zhHant, AppPreferences{.weekNumbering = Weeks::hidden}).astronomical),
              (std::vector<std::string>{"2024-03-15", "二月初六", "月令 卯月", "龍年", "甲辰 丁卯 戊寅"}));
    const Day term = dayOf(2024, 2, 4);
    EXPECT_EQ(presenterTextsOf(present(term, Language::zhHant, AppPreferences{.weekNumbering = Weeks::hidden}).astronomical),
              (std::vector<std::string>{"2024-02-04", "臘月廿五", "立春 16:27", "月令 寅月", "龍年", "甲辰 丙寅 戊戌"}));
    const AppPreferences noMoment{.weekNumbering = Weeks::hidden, .showSolarTermMoment = false, .showMonthCommand = false};
    EXPECT_EQ(present(term, Language::zhHant, noMoment).astronomical[2].text, "立春");
    EXPECT_EQ(present(term, Language::ja, prefsWith(Weeks::hidden), Region::japan).astronomical[2].text, "立春 17:27");
    EXPECT_EQ(present(term, Language::ko, prefsWith(Weeks::hidden), Region::korea).astronomical[2].text, "입춘 17:27");
    EXPECT_EQ(present(term, Language::en, prefsWith(Weeks::hidden)).astronomical[2].text, "Start of Spring 16:27");
    const DayPresentation english = present(term, Language::en);
    for (const DisplayItem& item : english.astronomical) {
        EXPECT_EQ(item.kind, DesignTokens::ContentKind::astronomical);
        EXPECT_EQ(item.provenance, std::nullopt);
        EXPECT_FALSE(item.isEditorialTranslation);
    }
}

TEST(AlmanacDayPresenter, termWhoseInstantFallsOnAnotherDayHasNoTime)
{
    // The record says a term begins, but its instant in this year lies on another civil day.
    Day day = dayOf(2024, 3, 15);
    day.solarTerm = CalendarCore::SolarTerm::winterSolstice;
    EXPECT_EQ(present(day, Language::zhHans, prefsWith(AppPreferences::WeekNumbering::hidden)).astronomical[2].text,
              "冬至");
}

Day dragonDay()
{
    Day day = dayOf(2024, 3, 15);
    day.zodiac = "龍";
    day.yearPillar = "甲辰";
    day.clash = {"丙子", "鼠"};
    day.evilDirection = "北";
    return day;
}

TEST(AlmanacDayPresenter, yearPillarsAndClashByLanguage)
{
    struct Case { Language language; std::string_view year; std::string_view pillars; std::string_view clash; };
    const Case cases[] = {
        {Language::zhHant, "龍年", "甲辰 丁卯 戊寅", "沖鼠（丙子）· 煞北"},
        {Language::zhHans, "龙年", "甲辰 丁卯 戊寅", "沖鼠（丙子）· 煞北"},
        {Language::en, "Year of the Dragon", "Year Jiǎ-chén (甲辰) · Month Dīng-mǎo (丁卯) · Day Wù-yín (戊寅)",
         "Clashes with Rat (丙子) · Ill direction: north"},
        {Language::ja, "辰年", "甲辰 丁卯 戊寅", "子（ねずみ）と冲（丙子）· 煞は北"},
        {Language::ko, "용띠 해", "갑진(甲辰)년 · 정묘(丁卯)월 · 무인(戊寅)일", "쥐띠와 충(丙子) · 살 방위 북쪽"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto p = present(dragonDay(), c.language, prefsWith(AppPreferences::WeekNumbering::hidden));
        const auto& items = p.astronomical;
        EXPECT_EQ(items[items.size() - 2].text, c.year);
        EXPECT_EQ(items.back().text, c.pillars);
        EXPECT_EQ(p.clash.text, c.clash);
        EXPECT_EQ(p.clash.isEditorialTranslation, hasEditorialTranslations(c.language));
    }
    Day day = dragonDay();
    day.clash = {"戊辰", "龍"};
    EXPECT_EQ(present(day, Language::zhHans).clash.text, "沖龙（戊辰）· 煞北");
    day.yearPillar.clear();
    day.clash.zodiac = "麒";   // not in the table: shown as it is
    EXPECT_EQ(present(day, Language::ja).astronomical.back().text, " 丁卯 戊寅");
    EXPECT_EQ(present(day, Language::en).clash.text, "Clashes with 麒 (戊辰) · Ill direction: north");
}

TEST(AlmanacDayPresenter, officerByLanguage)
{
    Day day = dayOf(2024, 3, 15);
    day.officer = "滿";
    struct Case { Language language; std::string_view text; std::string_view note; bool editorial; };
    const Case cases[] = {
        {Language::zhHant, "滿", "建除十二神，依月建與日支起例", false},
        {Language::zhHans, "满", "建除十二神，依月建與日支起例", false},
        {Language::en, "Full (滿)", "One of the twelve day-officers of the traditional almanac", true},
        {Language::ja, "満", "十二直（建除十二神）の一つ。月建と日支から求めます。", false},
        {Language::ko, "만(滿)", "건제십이신의 하나입니다. 월건과 일지로 정합니다.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto p = present(day, c.language);
        ASSERT_TRUE(p.officer);
        EXPECT_EQ(p.officer->text, c.text);
        EXPECT_EQ(p.officer->provenance, std::string(c.note));
        EXPECT_EQ(p.officer->isEditorialTranslation, c.editorial);
        EXPECT_EQ(p.advanced, std::vector<DisplayItem>{*p.officer});
    }
    day.officer = "满";   // no romanization: the Chinese item
    const auto fallback = present(day, Language::en).officer;
    EXPECT_EQ(fallback->text, "满");
    EXPECT_EQ(fallback->provenance, "建除十二神，依月建與日支起例");
    EXPECT_FALSE(fallback->isEditorialTranslation);
}

TEST(AlmanacDayPresenter, gradeTiersAndRawGrades)
{
    struct Case { std::int64_t level; AlmanacDayPresenter::Tier tier; };
    using AlmanacDayPresenter::Tier;
    const Case cases[] = {{-1, Tier::plain}, {0, Tier::best}, {1, Tier::best}, {2, Tier::good},
                          {3, Tier::good},   {4, Tier::plain}, {5, Tier::plain}};
    Day day = dayOf(2024, 3, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        day.level = c.level;
        EXPECT_EQ(present(day, Language::en).gradeTier, c.tier);
        EXPECT_EQ(present(day, Language::zhHant).rawGrade,
                  std::string(CalendarCore::AlmanacGrading::levelNames().at(c.level)));
    }
    day.level = 0;
    EXPECT_EQ(present(day, Language::zhHant).rawGrade, "上：吉足勝凶，從宜不從忌。");
    EXPECT_EQ(present(day, Language::zhHans).rawGrade, "上：吉足胜凶，从宜不从忌。");
    day.level = 42;
    EXPECT_EQ(present(day, Language::zhHK).rawGrade, "無");
    EXPECT_EQ(present(day, Language::zhHans).rawGrade, "无");
    day.disposition = CalendarCore::AlmanacGrading::Disposition::followBadNotGood;
    EXPECT_EQ(present(day, Language::en).rawGrade, "Unfavourable items apply; favourable ones do not");
    EXPECT_EQ(present(day, Language::ja).rawGrade, "忌に従い、宜は取りません");
    EXPECT_EQ(present(day, Language::ko).rawGrade, "흉한 일은 따르고 길한 일은 취하지 않습니다");
    EXPECT_EQ(present(day, Language::en).grade.isEditorialTranslation, true);
    EXPECT_EQ(present(day, Language::ja).grade.isEditorialTranslation, false);
}

TEST(AlmanacDayPresenter, hiddenSpiritNamesChangeNothingElse)
{
    const Day day = dayOf(2023, 2, 2);
    const auto prefs = prefsWith(AppPreferences::WeekNumbering::iso8601);
    const auto shown = AlmanacDayPresenter::present(day, Testing::policy(Language::en, std::nullopt, SpiritNamePolicy::showChinese), prefs);
    const auto hidden = AlmanacDayPresenter::present(day, Testing::policy(Language::en, std::nullopt, SpiritNamePolicy::hideNames), prefs);
    EXPECT_FALSE(shown.spirits.empty());
    EXPECT_TRUE(hidden.spirits.empty());
    const auto withoutSpirits = [](std::string text) { return text.substr(0, text.find("\nspirits (")); };
    EXPECT_EQ(withoutSpirits(Testing::dump(hidden)), withoutSpirits(Testing::dump(shown)));
    const auto romanized = AlmanacDayPresenter::present(day, Testing::policy(Language::en, std::nullopt, SpiritNamePolicy::romanizeWithGloss), prefs);
    EXPECT_EQ(romanized.spirits, shown.spirits);
}

TEST(AlmanacDayPresenter, markerDaysAreExplained)
{
    const Day day = dayOf(2023, 2, 2);   // 宜 holds 諸事不宜 alone
    ASSERT_EQ(day.auspicious, CalendarCore::Almanac::WordSet{"諸事不宜"});
    const auto p = present(day, Language::en);
    ASSERT_EQ(p.auspicious.size(), 1u);
    EXPECT_EQ(p.auspicious[0].text, "Nothing favourable today");
    EXPECT_EQ(p.auspicious[0].termKey, std::nullopt);
    EXPECT_TRUE(p.auspicious[0].provenance);

    const Day graded = dayOf(2023, 3, 16);   // 諸事皆忌
    ASSERT_EQ(graded.disposition, CalendarCore::AlmanacGrading::Disposition::allInauspicious);
    const auto q = present(graded, Language::zhHant);
    ASSERT_EQ(q.auspicious.size(), 1u);
    ASSERT_EQ(q.inauspicious.size(), 1u);
    const std::string gradingLine = "今日等第為「諸事皆忌」，逐條用事不另注宜忌。";
    const std::string& explanation = q.auspicious[0].provenance.value();
    EXPECT_EQ(explanation.substr(explanation.size() - gradingLine.size()), gradingLine);
}

TEST(AlmanacDayPresenter, regionalSectionOnlyForJapanAndKorea)
{
    const Day day = dayOf(2024, 2, 4);
    EXPECT_EQ(present(day, Language::zhHant, prefsWith(AppPreferences::WeekNumbering::iso8601), Region::taiwan).localTitle,
              std::nullopt);
    EXPECT_TRUE(present(day, Language::en, prefsWith(AppPreferences::WeekNumbering::iso8601), Region::overseas).localNotes.empty());
}

// Every day of 1901-2100 presents without error and with every always-present field filled. Each day is
// presented in one language (all six in turn) under that language's default reckoning, so the walk
// covers every day and every language in a reasonable time. The walk runs in spans of years, tests of
// their own that run side by side; a span takes the languages up where the one before leaves them.
constexpr std::array<std::int64_t, 9> presenterWalkYears{1901, 1926, 1951, 1976, 2001, 2026, 2051, 2076, 2101};

std::size_t presenterWalkDays(std::int64_t firstYear, std::int64_t endYear)
{
    return static_cast<std::size_t>(*CalendarCore::CivilDate{endYear, 1, 1}.dayNumber()
                                    - *CalendarCore::CivilDate{firstYear, 1, 1}.dayNumber());
}

class AlmanacDayPresenterWalk : public testing::TestWithParam<std::size_t> {};

TEST(AlmanacDayPresenter, walkSpansCoverTheSupportedYearsOnce)
{
    EXPECT_EQ(presenterWalkYears.front(), 1901);
    EXPECT_EQ(presenterWalkYears.back(), 2101);
    EXPECT_EQ(std::ranges::adjacent_find(presenterWalkYears, std::greater_equal<>{}), presenterWalkYears.end());
    EXPECT_EQ(presenterWalkDays(1901, 2101), 73049u);
}

TEST_P(AlmanacDayPresenterWalk, everyDayOfTheSupportedYears)
{
    const std::int64_t firstYear = presenterWalkYears[GetParam()];
    const std::int64_t endYear = presenterWalkYears[GetParam() + 1];
    const std::array<PresentationPolicy, 6> policies{
        Testing::policy(Language::zhHant), Testing::policy(Language::zhHK), Testing::policy(Language::zhHans),
        Testing::policy(Language::en),     Testing::policy(Language::ja),   Testing::policy(Language::ko)};
    const AppPreferences prefs{.weekNumbering = AppPreferences::WeekNumbering::iso8601};
    const std::size_t firstIndex = presenterWalkDays(1901, firstYear);
    std::size_t index = firstIndex;
    std::size_t failures = 0;
    for (std::int64_t year = firstYear; year < endYear && failures < 5; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t dayOfMonth = 1; dayOfMonth <= 31; ++dayOfMonth) {
                if (!CalendarCore::CivilDate{year, month, dayOfMonth}.ok())
                    continue;
                const PresentationPolicy& policy = policies[index++ % policies.size()];
                const Day day = dayOf(static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfMonth));
                const DayPresentation p = AlmanacDayPresenter::present(day, policy, prefs);
                const bool chinaReckoning = policy.calendarBasis() == CalendarCore::CalendarBasis::china;
                const auto filled = [](const std::vector<DisplayItem>& items) {
                    return std::ranges::all_of(items, [](const DisplayItem& item) { return !item.text.empty(); });
                };
                const bool ok = !p.dateHeader.text.empty() && p.astronomical.size() >= 4 && filled(p.astronomical)
                                && (!chinaReckoning || p.astronomical.size() >= 5) && p.officer
                                && !p.officer->text.empty() && filled(p.auspicious) && filled(p.inauspicious)
                                && !p.grade.text.empty() && p.rawGrade && !p.rawGrade->empty()
                                && !p.clash.text.empty() && p.hours.size() == 12 && p.hourItems.size() == 12
                                && filled(p.hourItems) && p.advanced.size() == 1 && !p.verificationNote.empty()
                                && !p.disclaimer.empty() && filled(p.spirits) && p.provenanceFooter
                                && !p.provenanceFooter->empty() && p.civilDate == CalendarCore::CivilDate{year, month, dayOfMonth};
                if (!ok) {
                    ++failures;
                    ADD_FAILURE() << year << "-" << month << "-" << dayOfMonth << " in "
                                  << rawValue(policy.language()) << "\n" << Testing::dump(p);
                }
            }
        }
    }
    EXPECT_EQ(index - firstIndex, presenterWalkDays(firstYear, endYear));
}

INSTANTIATE_TEST_SUITE_P(AlmanacDayPresenter, AlmanacDayPresenterWalk,
                         testing::Range<std::size_t>(0, presenterWalkYears.size() - 1),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return "years" + std::to_string(presenterWalkYears[info.param]) + "To"
                                    + std::to_string(presenterWalkYears[info.param + 1] - 1);
                         });

} // namespace

#include "SeasonalSeeding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::SeasonalSeeding {
using RuleTrace::Rule;
using Kind = RuleTrace::Subject::Kind;

namespace {

constexpr auto twentyNine = LunarMonthLength::twentyNineDays;
constexpr auto thirty = LunarMonthLength::thirtyDays;
constexpr auto semantic = TriggerKey::semantic;
constexpr auto compat = TriggerKey::cnlunarCompat;

} // namespace

TEST(SeasonalSeedingTest, EarthReignCountsDownToTheSeasonStart)
{
    // 立夏 2024 falls on 5 May at UTC+8.
    EXPECT_EQ(daysToNextSeasonStart({2024, 5, 5}), 0);
    EXPECT_FALSE(isEarthReign(0));
    EXPECT_EQ(daysToNextSeasonStart({2024, 4, 17}), 18);
    EXPECT_TRUE(isEarthReign(18));
    EXPECT_EQ(daysToNextSeasonStart({2024, 4, 16}), 19);
    EXPECT_FALSE(isEarthReign(19));
    // Across the year: 立春 2025 is on 3 February.
    EXPECT_EQ(daysToNextSeasonStart({2024, 12, 31}), 34);
}

TEST(SeasonalSeedingTest, NextSolarTerm)
{
    EXPECT_EQ(nextSolarTermIndex({2024, 5, 4}), rawValue(SolarTerm::startOfSummer));
    EXPECT_EQ(nextSolarTermIndex({2024, 5, 5}), rawValue(SolarTerm::grainFull));
    const auto summer = nextSolarTerm({2024, 5, 4});
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->term, SolarTerm::startOfSummer);
    EXPECT_EQ((std::array{summer->year, summer->month, summer->day}), (std::array<std::int64_t, 3>{2024, 5, 5}));
    EXPECT_NEAR(summer->hour, 8.17, 0.05);   // 08:10 at UTC+8

    // After the last term of 2100 nothing is found; a date in 1900 sees 1901.
    EXPECT_EQ(daysToNextSeasonStart({2100, 12, 31}), 99);
    EXPECT_EQ(nextSolarTermIndex({2100, 12, 31}), 0);
    EXPECT_EQ(nextSolarTerm({2100, 12, 31}), std::nullopt);
    const auto first = nextSolarTerm({1900, 12, 31});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->term, SolarTerm::minorCold);
    EXPECT_EQ(first->year, 1901);
    EXPECT_LT(daysToNextSeasonStart({1900, 12, 31}), 99);
    EXPECT_EQ(daysToNextSeasonStart({1800, 1, 1}), 99);
    EXPECT_EQ(nextSolarTerm({INT64_MAX, INT64_MAX, INT64_MIN}), std::nullopt);
}

TEST(SeasonalSeedingTest, DayChecks)
{
    EXPECT_EQ(moonPhase(15, thirty), std::nullopt);
    EXPECT_EQ(moonPhase(16, thirty), MoonPhase::full);
    EXPECT_EQ(moonPhase(15, twentyNine), MoonPhase::full);
    EXPECT_EQ(moonPhase(7, twentyNine), MoonPhase::firstQuarter);
    EXPECT_EQ(moonPhase(8, thirty), MoonPhase::firstQuarter);
    EXPECT_EQ(moonPhase(22, twentyNine), MoonPhase::lastQuarter);
    EXPECT_EQ(moonPhase(23, thirty), MoonPhase::lastQuarter);
    EXPECT_EQ(moonPhase(1, thirty), MoonPhase::new_);
    EXPECT_EQ(moonPhase(30, thirty), std::nullopt);
    EXPECT_EQ(fromRawValue<MoonPhase>("望"), MoonPhase::full);
    EXPECT_EQ(fromRawValue<MoonPhase>("滿"), std::nullopt);

    EXPECT_TRUE(isYangGongTaboo(6, 3, semantic));
    EXPECT_FALSE(isYangGongTaboo(6, 2, semantic));
    EXPECT_TRUE(isYangGongTaboo(6, 2, compat));
    EXPECT_TRUE(isYangGongTaboo(7, 1, semantic));
    EXPECT_TRUE(isYangGongTaboo(7, 29, semantic));
    EXPECT_FALSE(isYangGongTaboo(0, 13, semantic));
    EXPECT_TRUE(isMonthTaboo(14));
    EXPECT_FALSE(isMonthTaboo(15));

    EXPECT_TRUE(isPhoenixDay("畢", 7));
    EXPECT_TRUE(isPhoenixDay("危", -1));
    EXPECT_FALSE(isPhoenixDay("危", 1));
    EXPECT_TRUE(isQilinDay("尾", 1));
    EXPECT_EQ(season(2), 0);
    EXPECT_EQ(season(1), 3);
    EXPECT_EQ(season(-4), 2);
}

TEST(SeasonalSeedingTest, Apply)
{
    struct Expected {
        Rule rule;
        Kind kind;
        std::string subject;
        std::vector<std::string> words;
    };
    struct Case {
        std::string_view name;
        std::string_view officer;
        std::string_view branch;
        std::int64_t lunarDay;
        LunarMonthLength length;
        std::int64_t nextTerm;
        TriggerKey key;
        std::vector<Expected> steps;
    };
    const std::vector<Case> cases{
        {"fullMoonDayOfLongMonth", "建", "子", 15, thirty, 10, semantic,
         {{Rule::c11Nails, Kind::lunarDay, "15", {"整手足甲"}},
          {Rule::c11Grooming, Kind::lunarDay, "15", {"剃頭", "整容"}},
          {Rule::c11Medicine, Kind::lunarDay, "15", {"求醫療病"}}}},
        {"fullMoonDayOfShortMonth", "建", "子", 15, twentyNine, 10, semantic,
         {{Rule::c11Nails, Kind::lunarDay, "15", {"整手足甲"}},
          {Rule::c11Grooming, Kind::lunarDay, "15", {"剃頭", "整容"}},
          {Rule::c11Medicine, Kind::moonPhase, "望", {"求醫療病"}}}},
        {"dangerOfficerInWinter", "危", "子", 2, twentyNine, 22, semantic,
         {{Rule::c11Hunting, Kind::officer, "危", {"畋獵"}}, {Rule::c11Felling, Kind::officer, "危", {"伐木"}}}},
        {"fishingInSpring", "收", "子", 3, twentyNine, 4, semantic, {{Rule::c11Fishing, Kind::officer, "收", {"取魚"}}}},
        {"horseDayFelling", "執", "午", 3, twentyNine, 1, semantic,
         {{Rule::c11Hunting, Kind::officer, "執", {"畋獵"}}, {Rule::c11Felling, Kind::dayPillar, "午", {"伐木"}}}},
        {"horseDayFellingNotInCompat", "執", "午", 3, twentyNine, 1, compat, {{Rule::c11Hunting, Kind::officer, "執", {"畋獵"}}}},
        {"newMoon", "建", "子", 1, twentyNine, 12, semantic,
         {{Rule::c11Nails, Kind::lunarDay, "1", {"整手足甲"}}, {Rule::c11Medicine, Kind::moonPhase, "朔", {"求醫療病"}}}},
        {"quietDay", "建", "子", 10, twentyNine, 12, semantic, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSet good;
        WordSet bad;
        RuleTrace::Recorder trace{.enabled = true, .steps = {}};
        apply(c.officer, c.branch, c.lunarDay, c.length, c.nextTerm, good, bad, c.key, trace);
        std::vector<RuleTrace::Step> expected;
        WordSet expectedGood;
        WordSet expectedBad;
        for (const Expected& e : c.steps) {
            const bool auspicious = e.rule <= Rule::c11Felling;
            expected.push_back({e.rule, RuleTrace::Subject{e.kind, e.subject},
                                auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious,
                                e.words});
            (auspicious ? expectedGood : expectedBad).insert(e.words.begin(), e.words.end());
        }
        EXPECT_EQ(trace.steps, expected);
        EXPECT_EQ(good, expectedGood);
        EXPECT_EQ(bad, expectedBad);

        WordSet quietGood;
        WordSet quietBad;
        apply(c.officer, c.branch, c.lunarDay, c.length, c.nextTerm, quietGood, quietBad, c.key);
        EXPECT_EQ(quietGood, good);
        EXPECT_EQ(quietBad, bad);
    }
}

// 取魚 for a hunting officer while the next term is 驚蟄 (raw 4) ... 立夏 (raw 8, the ninth term), and
// neither before nor after.
TEST(SeasonalSeedingTest, FishingSeasonBounds)
{
    struct Case {
        std::string_view name;
        std::string_view officer;
        std::int64_t nextTerm;
        bool fishing;
    };
    const Case cases[] = {
        {"beforeAwakeningOfInsects", "執", 3, false},
        {"awakeningOfInsects", "執", 4, true},
        {"grainRain", "危", 7, true},
        {"startOfSummerTheNinthTerm", "收", 8, true},
        {"afterStartOfSummer", "收", 9, false},
        {"notAHuntingOfficer", "建", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSet good;
        WordSet bad;
        apply(c.officer, "子", 10, twentyNine, c.nextTerm, good, bad, semantic);
        EXPECT_EQ(good.contains("取魚"), c.fishing);
    }
}

TEST(SeasonalSeedingTest, PresentWordsAreNotRecordedAgain)
{
    WordSet good{"取魚"};
    WordSet bad;
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    apply("執", "子", 10, twentyNine, 5, good, bad, semantic, trace);
    EXPECT_EQ(good, (WordSet{"取魚"}));
    EXPECT_TRUE(trace.steps.empty());
}

} // namespace CalendarCore::SeasonalSeeding

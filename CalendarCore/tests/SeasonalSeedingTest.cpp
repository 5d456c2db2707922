#include "SeasonalSeeding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CalendarCore;
using namespace CalendarCore::SeasonalSeeding;
using RuleTrace::Rule;
using Kind = RuleTrace::Subject::Kind;

TEST(SeasonalSeedingTest, EarthReignCountsDownToTheSeasonStart)
{
    // 立夏 2024 falls on 5 May at UTC+8.
    EXPECT_EQ(daysToNextSeasonStart(2024, 5, 5), 0);
    EXPECT_FALSE(isEarthReign(0));
    EXPECT_EQ(daysToNextSeasonStart(2024, 4, 17), 18);
    EXPECT_TRUE(isEarthReign(18));
    EXPECT_EQ(daysToNextSeasonStart(2024, 4, 16), 19);
    EXPECT_FALSE(isEarthReign(19));
    // Across the year: 立春 2025 is on 3 February.
    EXPECT_EQ(daysToNextSeasonStart(2024, 12, 31), 34);
}

TEST(SeasonalSeedingTest, NextSolarTerm)
{
    EXPECT_EQ(nextSolarTermIndex(2024, 5, 4), rawValue(SolarTerm::startOfSummer));
    EXPECT_EQ(nextSolarTermIndex(2024, 5, 5), rawValue(SolarTerm::grainFull));
    const auto summer = nextSolarTerm(2024, 5, 4);
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->term, SolarTerm::startOfSummer);
    EXPECT_EQ((std::array{summer->year, summer->month, summer->day}), (std::array<std::int64_t, 3>{2024, 5, 5}));
    EXPECT_NEAR(summer->hour, 8.17, 0.05);   // 08:10 at UTC+8

    // After the last term of 2100 nothing is found; a date in 1900 sees 1901.
    EXPECT_EQ(daysToNextSeasonStart(2100, 12, 31), 99);
    EXPECT_EQ(nextSolarTermIndex(2100, 12, 31), 0);
    EXPECT_EQ(nextSolarTerm(2100, 12, 31), std::nullopt);
    const auto first = nextSolarTerm(1900, 12, 31);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->term, SolarTerm::minorCold);
    EXPECT_EQ(first->year, 1901);
    EXPECT_LT(daysToNextSeasonStart(1900, 12, 31), 99);
    EXPECT_EQ(daysToNextSeasonStart(1800, 1, 1), 99);
    EXPECT_EQ(nextSolarTerm(INT64_MAX, INT64_MAX, INT64_MIN), std::nullopt);
}

TEST(SeasonalSeedingTest, DayChecks)
{
    EXPECT_EQ(moonPhase(15, true), std::nullopt);
    EXPECT_EQ(moonPhase(16, true), MoonPhase::full);
    EXPECT_EQ(moonPhase(15, false), MoonPhase::full);
    EXPECT_EQ(moonPhase(7, false), MoonPhase::firstQuarter);
    EXPECT_EQ(moonPhase(8, true), MoonPhase::firstQuarter);
    EXPECT_EQ(moonPhase(22, false), MoonPhase::lastQuarter);
    EXPECT_EQ(moonPhase(23, true), MoonPhase::lastQuarter);
    EXPECT_EQ(moonPhase(1, true), MoonPhase::new_);
    EXPECT_EQ(moonPhase(30, true), std::nullopt);
    EXPECT_EQ(fromRawValue<MoonPhase>("望"), MoonPhase::full);
    EXPECT_EQ(fromRawValue<MoonPhase>("滿"), std::nullopt);

    EXPECT_TRUE(isYangGongTaboo(6, 3, false));
    EXPECT_FALSE(isYangGongTaboo(6, 2, false));
    EXPECT_TRUE(isYangGongTaboo(6, 2, true));
    EXPECT_TRUE(isYangGongTaboo(7, 1, false));
    EXPECT_TRUE(isYangGongTaboo(7, 29, false));
    EXPECT_FALSE(isYangGongTaboo(0, 13, false));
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
        bool isLong;
        std::int64_t nextTerm;
        bool compat;
        std::vector<Expected> steps;
    };
    const std::vector<Case> cases{
        {"fullMoonDayOfLongMonth", "建", "子", 15, true, 10, false,
         {{Rule::c11Nails, Kind::lunarDay, "15", {"整手足甲"}},
          {Rule::c11Grooming, Kind::lunarDay, "15", {"剃頭", "整容"}},
          {Rule::c11Medicine, Kind::lunarDay, "15", {"求醫療病"}}}},
        {"fullMoonDayOfShortMonth", "建", "子", 15, false, 10, false,
         {{Rule::c11Nails, Kind::lunarDay, "15", {"整手足甲"}},
          {Rule::c11Grooming, Kind::lunarDay, "15", {"剃頭", "整容"}},
          {Rule::c11Medicine, Kind::moonPhase, "望", {"求醫療病"}}}},
        {"dangerOfficerInWinter", "危", "子", 2, false, 22, false,
         {{Rule::c11Hunting, Kind::officer, "危", {"畋獵"}}, {Rule::c11Felling, Kind::officer, "危", {"伐木"}}}},
        {"fishingInSpring", "收", "子", 3, false, 4, false, {{Rule::c11Fishing, Kind::officer, "收", {"取魚"}}}},
        {"horseDayFelling", "執", "午", 3, false, 1, false,
         {{Rule::c11Hunting, Kind::officer, "執", {"畋獵"}}, {Rule::c11Felling, Kind::dayPillar, "午", {"伐木"}}}},
        {"horseDayFellingNotInCompat", "執", "午", 3, false, 1, true, {{Rule::c11Hunting, Kind::officer, "執", {"畋獵"}}}},
        {"newMoon", "建", "子", 1, false, 12, false,
         {{Rule::c11Nails, Kind::lunarDay, "1", {"整手足甲"}}, {Rule::c11Medicine, Kind::moonPhase, "朔", {"求醫療病"}}}},
        {"quietDay", "建", "子", 10, false, 12, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSet good;
        WordSet bad;
        RuleTrace::Recorder trace{.enabled = true, .steps = {}};
        apply(c.officer, c.branch, c.lunarDay, c.isLong, c.nextTerm, good, bad, c.compat, trace);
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
        apply(c.officer, c.branch, c.lunarDay, c.isLong, c.nextTerm, quietGood, quietBad, c.compat);
        EXPECT_EQ(quietGood, good);
        EXPECT_EQ(quietBad, bad);
    }
}

TEST(SeasonalSeedingTest, PresentWordsAreNotRecordedAgain)
{
    WordSet good{"取魚"};
    WordSet bad;
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    apply("執", "子", 10, false, 5, good, bad, false, trace);
    EXPECT_EQ(good, (WordSet{"取魚"}));
    EXPECT_TRUE(trace.steps.empty());
}

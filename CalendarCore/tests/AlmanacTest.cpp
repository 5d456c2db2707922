#include "CalendarCore/Almanac.h"

#include "CalendarCore/CalendarCoreError.h"
#include "DayCycleSpirits.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"

#include "support/AlmanacRecordText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <string>
#include <vector>

using namespace CalendarCore;
using Almanac::Day;
using Key = PostingRules::TriggerKey;
using RuleTrace::Rule;
using RuleTrace::Side;

namespace {

constexpr std::array keys{Key::semantic, Key::cnlunarCompat};

long count(const std::vector<std::string>& names, std::string_view name)
{
    return std::ranges::count(names, name);
}

void expectError(CalendarCoreError::Kind kind, std::int64_t year, std::int64_t month, std::int64_t day)
{
    try {
        (void)Almanac::day({year, month, day}, Key::semantic);
        ADD_FAILURE() << "no error for " << year << "-" << month << "-" << day;
    } catch (const CalendarCoreError& error) {
        EXPECT_EQ(error.kind(), kind);
        if (kind == CalendarCoreError::Kind::invalidGregorianDate) {
            EXPECT_EQ((std::array{error.year(), error.month(), error.day()}), (std::array{year, month, day}));
        } else {
            EXPECT_EQ(error.requested(), year);
        }
    }
}

// The steps come as seeding (officer, day-pillar characters, spirits), seasonal, grading, posting.
void expectStepOrder(const std::vector<RuleTrace::Step>& steps)
{
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Rule before = steps[i - 1].rule;
        const Rule after = steps[i].rule;
        EXPECT_LE(rawValue(RuleTrace::phase(before)), rawValue(RuleTrace::phase(after))) << i;
        if (RuleTrace::phase(after) == RuleTrace::Phase::seeding) {
            EXPECT_LE(static_cast<int>(before), static_cast<int>(after)) << i;
        }
    }
}

} // namespace

TEST(AlmanacTest, RejectsDatesOutsideTheRangeFirst)
{
    expectError(CalendarCoreError::Kind::yearOutOfRange, 1900, 12, 31);
    expectError(CalendarCoreError::Kind::yearOutOfRange, 2101, 1, 1);
    expectError(CalendarCoreError::Kind::yearOutOfRange, 2101, 13, 40);
    expectError(CalendarCoreError::Kind::invalidGregorianDate, 2023, 2, 29);
    expectError(CalendarCoreError::Kind::invalidGregorianDate, 2023, 13, 1);
    EXPECT_THROW((void)Almanac::explained({2024, 0, 1}, Key::cnlunarCompat), CalendarCoreError);
}

TEST(AlmanacTest, OneDayInFull)
{
    // 2024-02-10: 甲辰 new year's day, 甲辰 day, first day of the first lunar month.
    const Day day = Almanac::day({2024, 2, 10}, Key::semantic);
    EXPECT_EQ(day.dayPillar, "甲辰");
    EXPECT_EQ(day.yearPillar, "甲辰");
    EXPECT_EQ(day.monthPillar, "丙寅");
    EXPECT_EQ(day.zodiac, "龍");
    EXPECT_EQ(day.lunar, (LunarDate{1, false, 1}));
    EXPECT_EQ(day.lunarName, "正月初一");
    EXPECT_EQ(day.clash, (Almanac::Clash{"戊戌", "狗"}));
    EXPECT_EQ(day.evilDirection, "南");   // 辰 = 4, mod 4 = 0
    EXPECT_EQ(day.solarTerm, std::nullopt);
    EXPECT_EQ(Almanac::day({2024, 2, 4}, Key::semantic).solarTerm, SolarTerm::startOfSpring);
    EXPECT_FALSE(day.auspicious.empty());
    EXPECT_FALSE(day.inauspicious.empty());
    for (const auto& name : day.auspiciousSpirits)
        EXPECT_FALSE(day.spiritOrigins.at(name).empty()) << name;
    // Every label belongs to a word that is still on its side.
    ASSERT_FALSE(day.attribution.auspicious.empty());
    for (const auto& source : day.attribution.auspicious) {
        EXPECT_TRUE(day.auspicious.contains(source.word)) << source.word;
        EXPECT_FALSE(day.attribution.sources(source.word, Side::auspicious).empty());
    }
    EXPECT_TRUE(std::ranges::is_sorted(day.attribution.auspicious, {}, &Almanac::Attribution::Source::word));
    EXPECT_EQ(day.attribution.sources("not a word", Side::auspicious), std::vector<std::string>{});
    // The officer's label comes first for every word the officer seeded.
    for (const auto& source : day.attribution.inauspicious) {
        const auto labels = day.attribution.sources(source.word, Side::inauspicious);
        if (std::ranges::find(labels, day.officer + "日") != labels.end()) {
            EXPECT_EQ(labels.front(), day.officer + "日") << source.word;
        }
    }
}

TEST(AlmanacTest, HoursAndDirectionOfARatDay)
{
    // 2024-01-01 is a 甲子 day.
    ASSERT_EQ(SexagenaryCycle::dayIndex(*CivilDate{2024, 1, 1}.dayNumber()), 0);
    const Day day = Almanac::day({2024, 1, 1}, Key::semantic);
    EXPECT_EQ(day.hourAuspicious, (std::array{true, true, false, true, false, false, true, false, true, true, false,
                                              false}));
    EXPECT_EQ(day.evilDirection, "南");
}

TEST(AlmanacTest, TheEveMarkIsListedOnce)
{
    // 2024-12-21 is the winter solstice: the day before carries 四離 from the day-cycle marks.
    for (const Key key : keys) {
        const Day day = Almanac::day({2024, 12, 20}, key);
        EXPECT_EQ(count(day.inauspiciousSpirits, "四離"), 1);
        EXPECT_EQ(day.spiritOrigins.at("四離"), Almanac::OriginList{SpiritOrigin::eveOfSolarTerm});
        for (const auto& source : day.attribution.inauspicious)
            EXPECT_LE(count(day.attribution.sources(source.word, Side::inauspicious), "四離"), 1) << source.word;
        const auto steps = Almanac::explained({2024, 12, 20}, key).steps;
        const auto seededBy = std::ranges::count_if(steps, [](const RuleTrace::Step& step) {
            return step.subject && step.subject->text == "四離";
        });
        EXPECT_LE(seededBy, 1);
    }
}

// A day-cycle mark that the month spirits already placed is listed, and seeds its words, once: on
// 2020-01-07 復日 is both a month spirit and a day-cycle mark, and some of its words stay on the day.
TEST(AlmanacTest, ADayCycleMarkAlreadyListedIsNotListedAgain)
{
    const auto lunarDay = Almanac::day({2020, 1, 7}, Key::semantic).lunar->day;
    ASSERT_EQ(std::ranges::count(DayCycleSpirits::spirits({2020, 1, 7}, lunarDay), "復日"), 1);
    for (const Key key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        const Day day = Almanac::day({2020, 1, 7}, key);
        EXPECT_EQ(count(day.inauspiciousSpirits, "復日"), 1);
        EXPECT_EQ(day.spiritOrigins.at("復日").size(), 1u);
        long labelled = 0;   // a second listing would label each of its words twice
        for (const Side side : {Side::auspicious, Side::inauspicious}) {
            for (const auto& source : side == Side::auspicious ? day.attribution.auspicious : day.attribution.inauspicious) {
                const long labels = count(day.attribution.sources(source.word, side), "復日");
                EXPECT_LE(labels, 1) << source.word;
                labelled += source.label == "復日";
            }
        }
        EXPECT_GT(labelled, 0);
    }
}

TEST(AlmanacTest, LunarNames)
{
    EXPECT_EQ(Almanac::lunarName({4, true, 1}), "閏四月初一");
    EXPECT_EQ(Almanac::lunarName({4, true, 2}), "閏四月初二");
    EXPECT_EQ(Almanac::lunarCellLabel({4, true, 1}), "閏四月");
    EXPECT_EQ(Almanac::lunarCellLabel({1, false, 1}), "正月");
    EXPECT_EQ(Almanac::lunarCellLabel({4, true, 2}), "初二");
    EXPECT_EQ(Almanac::lunarDayName(0), "初一");
    EXPECT_EQ(Almanac::lunarDayName(31), "三十");
    EXPECT_EQ(Almanac::lunarName({13, false, 30}), "臘月三十");
    EXPECT_EQ(Almanac::clash(0), (Almanac::Clash{"戊午", "馬"}));
    EXPECT_EQ(Almanac::clash(59), (Almanac::Clash{"丁巳", "蛇"}));
    EXPECT_EQ(Almanac::clash(-1), Almanac::clash(59));
}

TEST(AlmanacTest, FirstStepsAreSeeding)
{
    const auto explained = Almanac::explained({2024, 6, 1}, Key::semantic);
    ASSERT_FALSE(explained.steps.empty());
    EXPECT_EQ(explained.steps.front().rule, Rule::seedOfficer);
    EXPECT_EQ(explained.steps.front().subject, (RuleTrace::Subject{RuleTrace::Subject::Kind::officer,
                                                                   explained.day.officer}));
}

// Every day of the supported years under both keys: the record is the same with and without the
// recorder, steps come in pipeline order, and the key changes only what it may change. The digests of
// every record and every trace pin the engine's whole output: a change to any rule, table or data
// structure that alters a single word or step of a single day shows here (update them only for a
// change meant to alter the output). The walk is one chain of digests from 1901-01-01 to 2100-12-31,
// cut into spans of years that run as tests of their own (so they run side by side): each span starts
// from the chain's state where the one before ends, and the last ends at the digests of the whole walk.
namespace {

struct AlmanacWalkState {
    std::int64_t firstYear;   // of the span that starts from this state; 2101 for the end
    std::array<std::uint64_t, 2> records;   // per key, as `keys`
    std::array<std::uint64_t, 2> traces;
};

constexpr std::uint64_t almanacWalkSeed = 14695981039346656037ull;   // the digest of no text
constexpr std::array almanacWalkStates{
    AlmanacWalkState{1901, {almanacWalkSeed, almanacWalkSeed}, {almanacWalkSeed, almanacWalkSeed}},
    AlmanacWalkState{1926, {0xe682702430908024ull, 0x754db99655aba92bull}, {0x9ea3ef405970bf33ull, 0x4ec214aad0ca9108ull}},
    AlmanacWalkState{1951, {0xba7b058815fb9717ull, 0x4d408f840f9ebb55ull}, {0xa3bdecd5651bafe4ull, 0x56e9e65bcb5c1eceull}},
    AlmanacWalkState{1976, {0x7dc63cc602780f1eull, 0x56a0f40867c0d249ull}, {0x0abcb5133ddf7d67ull, 0xdbc6cba84d1d62c7ull}},
    AlmanacWalkState{2001, {0x4ab7bbb49dca738eull, 0x40a40a63d73d0ee2ull}, {0x588490779b37cae1ull, 0xdb29484bc45289b3ull}},
    AlmanacWalkState{2026, {0x44500353abce1e51ull, 0xd58b3a152a4366e0ull}, {0xba83db14a6e57ae4ull, 0x82e7210e8674264aull}},
    AlmanacWalkState{2051, {0xbaeb1d19cdd6ede4ull, 0x886f5b2d50c740e6ull}, {0x5a853c6991f75b4cull, 0x5bbba13d52a414afull}},
    AlmanacWalkState{2076, {0x8d7d12959b46753dull, 0x3a6cdf116a91d580ull}, {0x0215be8768f7d066ull, 0x8568da4646c498bcull}},
    AlmanacWalkState{2101, {0xa1b5112abc3a9678ull, 0x654fadb20240858full}, {0x61d7ba47a9f9df64ull, 0x4435e4c060fe1623ull}},
};

class AlmanacWalkSpan : public testing::TestWithParam<std::size_t> {};

std::int64_t almanacWalkDays(std::int64_t firstYear, std::int64_t endYear)
{
    return *CivilDate{endYear, 1, 1}.dayNumber() - *CivilDate{firstYear, 1, 1}.dayNumber();
}

} // namespace

TEST(AlmanacTest, WalkSpansCoverTheSupportedYearsOnce)
{
    EXPECT_EQ(almanacWalkStates.front().firstYear, 1901);
    EXPECT_EQ(almanacWalkStates.back().firstYear, 2101);
    EXPECT_EQ(CalendarCoreTest::digest(""), almanacWalkSeed);
    for (std::size_t i = 1; i < almanacWalkStates.size(); ++i)
        EXPECT_LT(almanacWalkStates[i - 1].firstYear, almanacWalkStates[i].firstYear);
    EXPECT_EQ(almanacWalkDays(1901, 2101), 73049);
}

TEST_P(AlmanacWalkSpan, EveryDayOfTheSupportedYears)
{
    const AlmanacWalkState& from = almanacWalkStates[GetParam()];
    const AlmanacWalkState& to = almanacWalkStates[GetParam() + 1];
    std::array<std::uint64_t, 2> recordsSeen = from.records;
    std::array<std::uint64_t, 2> tracesSeen = from.traces;
    std::int64_t days = 0;
    std::int64_t allInauspiciousDays = 0;
    for (std::int64_t year = from.firstYear; year < to.firstYear; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t d = 1; CivilDate{year, month, d}.ok(); ++d) {
                SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(d));
                ++days;
                std::array<Day, 2> records;
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    records[k] = Almanac::day({year, month, d}, keys[k]);
                    const auto explained = Almanac::explained({year, month, d}, keys[k]);
                    ASSERT_EQ(explained.day, records[k]);
                    expectStepOrder(explained.steps);
                    recordsSeen[k] = CalendarCoreTest::digest(CalendarCoreTest::recordText(records[k]), recordsSeen[k]);
                    tracesSeen[k] = CalendarCoreTest::digest(CalendarCoreTest::stepsText(explained.steps), tracesSeen[k]);
                    const Day& day = records[k];
                    EXPECT_LE(count(day.inauspiciousSpirits, "四離") + count(day.inauspiciousSpirits, "四絕"), 1);
                    const bool taboo = day.lunar && (day.lunar->day == 5 || day.lunar->day == 14 || day.lunar->day == 23);
                    EXPECT_EQ(count(day.inauspiciousSpirits, "月忌"), taboo ? 1 : 0);
                    if (!day.lunar) {
                        EXPECT_EQ(count(day.inauspiciousSpirits, "楊公忌"), 0);
                    }
                    if (day.disposition == AlmanacGrading::Disposition::allInauspicious) {
                        ++allInauspiciousDays;
                        EXPECT_EQ(day.keptThroughGrading.auspicious, (Almanac::WordSet{"諸事不宜"}));
                        EXPECT_EQ(day.keptThroughGrading.inauspicious, (Almanac::WordSet{"諸事不宜"}));
                    }
                }
                Day semantic = records[0];
                Day compat = records[1];
                for (Day* day : {&semantic, &compat}) {
                    std::erase(day->inauspiciousSpirits, "楊公忌");
                    day->spiritOrigins.erase("楊公忌");
                    day->auspicious.clear();
                    day->inauspicious.clear();
                    day->attribution = {};
                    day->keptThroughGrading = {};
                }
                ASSERT_EQ(semantic, compat);
            }
        }
    }
    EXPECT_EQ(days, almanacWalkDays(from.firstYear, to.firstYear));
    EXPECT_GT(allInauspiciousDays, 0);
    EXPECT_EQ(recordsSeen, to.records);
    EXPECT_EQ(tracesSeen, to.traces);
}

INSTANTIATE_TEST_SUITE_P(AlmanacTest, AlmanacWalkSpan, testing::Range<std::size_t>(0, almanacWalkStates.size() - 1),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return "Years" + std::to_string(almanacWalkStates[info.param].firstYear) + "To" +
                                    std::to_string(almanacWalkStates[info.param + 1].firstYear - 1);
                         });

// The origins map keeps names in byte order whatever order they come in, and each origin once.
TEST(AlmanacTest, SpiritOriginMapOrdersNamesAndKeepsOriginsOnce)
{
    Almanac::SpiritOriginMap origins{{"月德", {SpiritOrigin::monthAndDayPillar}},
                                     {"天德", {SpiritOrigin::dayBranch, SpiritOrigin::dayBranch}}};
    origins.listOf("天恩").push_back(SpiritOrigin::dayPillar);
    origins.listOf("月德").push_back(SpiritOrigin::lunarDay);
    std::vector<std::string> names;
    for (const auto& [name, list] : origins)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"天德", "天恩", "月德"}));
    EXPECT_EQ(origins.at("天德"), Almanac::OriginList{SpiritOrigin::dayBranch});
    EXPECT_EQ(origins.at("月德"), (Almanac::OriginList{SpiritOrigin::monthAndDayPillar, SpiritOrigin::lunarDay}));
    EXPECT_THROW((void)origins.at("歲德"), std::out_of_range);
    EXPECT_EQ(origins.erase("天恩"), 1u);
    EXPECT_FALSE(origins.contains("天恩"));
}

// The engine's shared tables (known words, seeding tables, month-and-day cells) are built by whichever
// thread asks first; threads that start together all get the records a single thread computes.
TEST(AlmanacTest, ConcurrentFirstCallsAgreeWithASingleThread)
{
    constexpr int threadCount = 8;
    std::vector<std::vector<Day>> seen(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, &seen] {
            for (std::int64_t d = 1; d <= 28; ++d)
                seen[static_cast<std::size_t>(t)].push_back(Almanac::explained({1950 + t, 2, d}, keys[static_cast<std::size_t>(t % 2)]).day);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t) {
        for (std::int64_t d = 1; d <= 28; ++d)
            EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(d - 1)],
                      Almanac::day({1950 + t, 2, d}, keys[static_cast<std::size_t>(t % 2)]))
                << t << " " << d;
    }
}

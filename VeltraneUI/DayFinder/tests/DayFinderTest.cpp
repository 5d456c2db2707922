#include "DayFinder/DayFinder.h"
#include "DayFinder/DayFinderState.h"

#include "Holidays/HolidayCalendar.h"
#include "Holidays/HolidayData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace DF = VeltraneUI::DayFinder;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::PresentationPolicy;
using VeltraneUI::Region;
using Tier = VeltraneUI::AlmanacDayPresenter::Tier;

PresentationPolicy finderPolicy(Language language, Region region)
{
    return PresentationPolicy({.language = language, .productRegion = region});
}

std::vector<CivilDate> finderDays(const CivilDate& from, std::int64_t count)
{
    std::vector<CivilDate> days;
    for (std::int64_t i = 0; i < count; ++i)
        days.push_back(*CivilDate::fromDayNumber(*from.dayNumber() + i));
    return days;
}

DF::DayRecord finderRecord(CivilDate date, DF::Words yi, DF::Words ji, Tier tier = Tier::good)
{
    return {.date = date, .auspicious = std::move(yi), .inauspicious = std::move(ji), .tier = tier, .lunar = std::nullopt};
}

TEST(DayFinder, spansAndActivitiesComeFromTheirRawValues)
{
    EXPECT_EQ(DF::spanFromRaw(3), DF::Span::threeMonths);
    EXPECT_EQ(DF::spanFromRaw(12), DF::Span::oneYear);
    for (const int wrong : {0, 2, 4, 24, -1})
        EXPECT_FALSE(DF::spanFromRaw(wrong)) << wrong;
    for (const DF::Activity activity : DF::allActivities)
        EXPECT_EQ(DF::activityFromRaw(DF::rawValue(activity)), activity);
    EXPECT_FALSE(DF::activityFromRaw("Wedding"));
    EXPECT_EQ(std::vector<std::string_view>(DF::avoidTerms(DF::Activity::building).begin(), DF::avoidTerms(DF::Activity::building).end()),
              (std::vector<std::string_view>{"修造", "營建"}));
    EXPECT_EQ(DF::auspiciousTerms(DF::Activity::groundbreaking).front(), "營建");
}

TEST(DayFinder, dayListsRunUpToTheSameDayMonthsLater)
{
    struct SpanCase {
        const char* name;
        CivilDate start;
        DF::Span span;
        std::size_t count;
        CivilDate first;
        CivilDate last;
    };
    const std::vector<SpanCase> cases{
        {"one month from the middle", {2026, 3, 15}, DF::Span::oneMonth, 31, {2026, 3, 15}, {2026, 4, 14}},
        {"a month end lands on February's last day", {2026, 1, 31}, DF::Span::oneMonth, 28, {2026, 1, 31}, {2026, 2, 27}},
        {"a year", {2026, 3, 15}, DF::Span::oneYear, 365, {2026, 3, 15}, {2027, 3, 14}},
        {"a year over a leap day", {2027, 6, 1}, DF::Span::oneYear, 366, {2027, 6, 1}, {2028, 5, 31}},
        {"only the supported years", {2100, 12, 1}, DF::Span::threeMonths, 31, {2100, 12, 1}, {2100, 12, 31}},
        {"six months over a year end", {2026, 11, 30}, DF::Span::sixMonths, 181, {2026, 11, 30}, {2027, 5, 29}},
    };
    for (const SpanCase& row : cases) {
        const std::vector<CivilDate> days = DF::dates(row.start, row.span);
        ASSERT_EQ(days.size(), row.count) << row.name;
        EXPECT_EQ(days.front(), row.first) << row.name;
        EXPECT_EQ(days.back(), row.last) << row.name;
    }
    EXPECT_TRUE(DF::dates({1900, 12, 20}, DF::Span::oneMonth).front() == (CivilDate{1901, 1, 1}));
}

TEST(DayFinder, aDaySuitsOnlyWhenEveryActivityIsFavourableAndNoneForbidden)
{
    using A = DF::Activity;
    struct MatchCase {
        const char* name;
        DF::Words yi;
        DF::Words ji;
        DF::Activities activities;
        bool matches;
    };
    const std::vector<MatchCase> cases{
        {"no activity", {"嫁娶"}, {}, {}, false},
        {"wedding favourable", {"嫁娶", "祭祀"}, {"安葬"}, {A::wedding}, true},
        {"wedding not listed", {"祭祀"}, {}, {A::wedding}, false},
        {"a day of nothing favourable", {"嫁娶", "諸事不宜"}, {}, {A::wedding}, false},
        {"nothing favourable among the forbidden", {"嫁娶"}, {"諸事不宜"}, {A::wedding}, false},
        {"moving into a forbidden home", {"搬移"}, {"入宅"}, {A::moving}, false},
        {"moving", {"搬移", "入宅"}, {"安葬"}, {A::moving}, true},
        {"engagement by 納采", {"納采"}, {}, {A::engagement}, true},
        {"engagement by 結婚姻", {"結婚姻"}, {}, {A::engagement}, true},
        {"engagement with one term forbidden", {"納采"}, {"結婚姻"}, {A::engagement}, false},
        {"worship by 祈福 alone", {"祈福"}, {}, {A::worship}, true},
        {"worship with 祈福 forbidden", {"祭祀"}, {"祈福"}, {A::worship}, false},
        {"building needs 營建 allowed", {"修造"}, {"營建"}, {A::building}, false},
        {"groundbreaking is 營建", {"營建"}, {}, {A::groundbreaking}, true},
        {"burial forbids 破土", {"安葬"}, {"破土"}, {A::burial}, false},
        {"opening forbids 開張", {"開市"}, {"開張"}, {A::opening}, false},
        {"contract", {"立券交易"}, {}, {A::contract}, true},
        {"wedding and travel both", {"嫁娶", "出行"}, {}, {A::wedding, A::travel}, true},
        {"wedding and travel, travel missing", {"嫁娶"}, {}, {A::wedding, A::travel}, false},
        {"wedding and travel, travel forbidden", {"嫁娶", "出行"}, {"出行"}, {A::wedding, A::travel}, false},
    };
    for (const MatchCase& row : cases)
        EXPECT_EQ(DF::matches(row.yi, row.ji, row.activities), row.matches) << row.name;
}

TEST(DayFinder, filterKeepsOrderAndDropsPlainDaysOnRequest)
{
    const std::vector<DF::DayRecord> records{
        finderRecord({2026, 3, 1}, {"嫁娶"}, {}, Tier::best),  finderRecord({2026, 3, 2}, {"嫁娶"}, {}, Tier::plain),
        finderRecord({2026, 3, 3}, {"祭祀"}, {}, Tier::best),  finderRecord({2026, 3, 4}, {"嫁娶"}, {}, Tier::good),
        finderRecord({2026, 3, 5}, {"嫁娶"}, {"嫁娶"}, Tier::best),
    };
    struct FilterCase {
        const char* name;
        DF::Activities activities;
        bool betterOnly;
        std::vector<std::int64_t> days;
    };
    const std::vector<FilterCase> cases{
        {"every grade", {DF::Activity::wedding}, false, {1, 2, 4}},
        {"better only", {DF::Activity::wedding}, true, {1, 4}},
        {"no activity keeps nothing", {}, false, {}},
        {"nothing suits", {DF::Activity::burial}, false, {}},
    };
    for (const FilterCase& row : cases) {
        std::vector<std::int64_t> days;
        for (const DF::DayRecord& record : DF::filter(records, row.activities, row.betterOnly))
            days.push_back(record.date.day);
        EXPECT_EQ(days, row.days) << row.name;
    }
}

// March 2026, read off the engine's day records by hand: the 破 days (officer 破) are 3-12 and 3-24,
// both "諸事不宜"; 嫁娶 is favourable and not forbidden on 3-3, 3-13, 3-16 and 3-31 only (3-14 lists
// it as forbidden).
TEST(DayFinder, weddingsOfAMonthWithBrokenDays)
{
    const PresentationPolicy policy = finderPolicy(Language::zhHant, Region::mainland);
    const std::vector<CivilDate> days = DF::dates({2026, 3, 1}, DF::Span::oneMonth);
    const std::vector<DF::DayRecord> records = DF::records(days, policy, nullptr, {});
    ASSERT_EQ(records.size(), 31u);
    std::vector<std::int64_t> weddings;
    for (const DF::DayRecord& record : DF::filter(records, {DF::Activity::wedding}, false))
        weddings.push_back(record.date.day);
    EXPECT_EQ(weddings, (std::vector<std::int64_t>{3, 13, 16, 31}));
    for (const std::int64_t broken : {12, 24}) {
        EXPECT_EQ(std::ranges::count(weddings, broken), 0) << broken;
        EXPECT_TRUE(records[static_cast<std::size_t>(broken - 1)].auspicious.contains("諸事不宜")) << broken;
    }
}

// Lunar 2025 has a leap sixth month, 2025-07-25 to 2025-08-22. From 2025-07-10 the month's moving
// days, by hand: 7-14 (搬移, no 入宅 forbidden), then 8-4 and 8-7 inside the leap month; 7-15 lists
// 搬移 but forbids 入宅.
TEST(DayFinder, aRangeAcrossALeapMonthLabelsItsDays)
{
    const PresentationPolicy policy = finderPolicy(Language::zhHant, Region::mainland);
    const std::vector<CivilDate> days = DF::dates({2025, 7, 10}, DF::Span::oneMonth);
    const std::vector<DF::DayRecord> records = DF::records(days, policy, nullptr, {});
    ASSERT_EQ(records.size(), days.size());
    struct LeapCase {
        CivilDate date;
        const char* lunar;
    };
    for (const LeapCase& row : std::vector<LeapCase>{{{2025, 7, 24}, "六月三十"}, {{2025, 7, 25}, "閏六月初一"},
                                                     {{2025, 8, 9}, "閏六月十六"}}) {
        const auto found = std::ranges::find(records, row.date, &DF::DayRecord::date);
        ASSERT_NE(found, records.end());
        EXPECT_EQ(found->lunar, std::optional<std::string>(row.lunar)) << row.date.description();
    }
    std::vector<std::int64_t> moving;
    for (const DF::DayRecord& record : DF::filter(records, {DF::Activity::moving}, false))
        moving.push_back(*record.date.dayNumber() - *CivilDate{2025, 7, 10}.dayNumber());
    EXPECT_EQ(moving, (std::vector<std::int64_t>{4, 25, 28}));
}

// Records found in one language take the labels another language and reckoning would have given them,
// across a leap month.
TEST(DayFinder, relabelledRecordsMatchThoseFoundInTheNewLanguage)
{
    const std::vector<CivilDate> days = DF::dates({2025, 7, 10}, DF::Span::oneMonth);
    std::vector<DF::DayRecord> found = DF::records(days, finderPolicy(Language::en, Region::mainland), nullptr, {});
    for (const auto& [language, region] : {std::pair{Language::ja, Region::japan}, std::pair{Language::zhHant, Region::mainland},
                                           std::pair{Language::ko, Region::korea}, std::pair{Language::en, Region::mainland}}) {
        SCOPED_TRACE(static_cast<int>(language));
        const PresentationPolicy policy = finderPolicy(language, region);
        DF::relabel(found, policy);
        const std::vector<DF::DayRecord> expected = DF::records(days, policy, nullptr, {});
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].lunar, expected[i].lunar) << found[i].date.description();
    }
}

// A year's records and every filter over them, as the finder gave them when it kept its words as
// texts: the words of each day (a digest) and, per filter, the days it keeps (bit i: day i of the span).
std::uint64_t finderWordsDigest(const std::vector<DF::DayRecord>& records)
{
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](std::string_view text) {
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    };
    for (const DF::DayRecord& record : records) {
        add(record.date.description());
        for (const std::string& word : record.auspicious) {
            add(word);
            add("\x1f");
        }
        add("|");
        for (const std::string& word : record.inauspicious) {
            add(word);
            add("\x1f");
        }
        add(record.lunar.value_or("-"));
        add("\n");
    }
    return hash;
}

std::string finderKeptDays(const std::vector<DF::DayRecord>& records, const std::vector<DF::DayRecord>& kept)
{
    std::vector<bool> bits(records.size());
    std::size_t next = 0;
    for (const DF::DayRecord& record : kept) {
        while (next < records.size() && !(records[next] == record))
            ++next;
        if (next == records.size())
            return "a kept record differs from every record it came from";
        bits[next++] = true;
    }
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        int nibble = 0;
        for (std::size_t b = 0; b < 4 && i + b < bits.size(); ++b)
            nibble |= bits[i + b] ? 1 << b : 0;
        hex += "0123456789abcdef"[nibble];
    }
    return hex;
}

TEST(DayFinder, aYearFilteredByEachActivityKeepsTheDaysItAlwaysKept)
{
    const PresentationPolicy policy = finderPolicy(Language::zhHans, Region::mainland);
    const std::vector<DF::DayRecord> records = DF::records(DF::dates({2026, 3, 1}, DF::Span::oneYear), policy, nullptr, {});
    ASSERT_EQ(records.size(), 365u);
    EXPECT_EQ(finderWordsDigest(records), 15450546898862798797ULL);
    // Each activity alone, all thirteen, wedding with moving; every grade, then better days only.
    const std::vector<const char*> expected{
        "4009000480880080000355011400021060000080c10ec88180000012102142903143805084004003000000812240",
        "602b00240480010410835d011401521540302382c16e8c018820801010014890334780509409400b008020912360",
        "600800240480000008035c010400120040000088813e880100008010000040801341801010080001000004812260",
        "600a00a42280000008035d091420021442000080812e880190008010500040803341a05005015401000004912060",
        "682b802c248041041883dd09156156154220228ac17e8d01a82280b0500548903347a05495495c0b808824916360",
        "220b00a4209001008801d5890460460440002002c03ec00008208290510518143147041080080401008024912320",
        "00010000020020020000040000000000001001000002000000000008008008000100100000000000000000800000",
        "500a00a004104104308208200500500500a00a004104104108208200500500d00a00a00410410820820820050050",
        "660b20a62000010001835c0104604604602622a04d368001302102b0510450941141841480480c03800026812260",
        "6802802800904104008248000540540500100380c11c018108228200400540901201201011011c02c00c20030060",
        "2b03b02a80984184008348000120120100100380c01e018008028002002142101201201081001003000003033021",
        "606b07a4f5c852c58d925d8d3423423c4065244ac16ecc091c64839ec3e70ed0034cb0c09c49cc104c8430d32760",
        "01011001840800840901dc0900600600501501980812880000000002002142101741105484484c03c40104806200",
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        "0009000400800000000155010400020040000000c00ec00000000010100100103143001080000001000000812200",
        "4001000480880080000354010000000040000080c10e808100000012002042801141801000000003000000812040",
        "6001000400800000000354010000000040000080c12e800100000010000040801141801000000003000020812060",
        "6000000400800000000354010000000040000080812e800100000010000040801141801000000001000000812060",
        "6000000400800000000354010000000040000080812e800110000010000040801141801000000001000000812060",
        "6001000400800000000354010000000040000080c12e800100000010000040801141801000000003000020812060",
        "2001000400800000000154010000000040000000c02e800000000010000000041141041000000001000020812020",
        "00010000000000000000040000000000000000000002000000000000000000000100100000000000000000800000",
        "50000000000000002002002000000000008008004104104100000000000000800800800000000020020020050050",
        "64010004000000000103540100000000400400804926800110010010000040841141841000000003000022812060",
        "6000000000800000000240000000000000000080c10c008100000000000040801001001000000002000020030060",
        "2101100080880080000340000000000000000080c00e008000000002002042001001001000000003000002032020",
        "60410504d0c802c0050254052002002840050040c12e800914440112822202800140908008008010040030832060",
        "01011001800800800101540100000000500500900802800000000002002042001541101000000003040100802000",
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        "0001000400800000000154010000000040000000c00e800000000010000000001141001000000001000000812000",
    };
    std::vector<DF::Activities> choices;
    for (const DF::Activity activity : DF::allActivities)
        choices.push_back({activity});
    choices.emplace_back(DF::allActivities.begin(), DF::allActivities.end());
    choices.push_back({DF::Activity::wedding, DF::Activity::moving});
    std::size_t at = 0;
    for (const bool betterOnly : {false, true}) {
        for (const DF::Activities& activities : choices) {
            const std::string kept = finderKeptDays(records, DF::filter(records, activities, betterOnly));
            EXPECT_EQ(kept, expected.at(at)) << "case " << at;
            ++at;
        }
    }
}

TEST(DayFinder, anEmptyResultWhenNoDaySuitsAll)
{
    const PresentationPolicy policy = finderPolicy(Language::en, Region::mainland);
    const std::vector<DF::DayRecord> records = DF::records(DF::dates({2026, 3, 1}, DF::Span::oneMonth), policy, nullptr, {});
    EXPECT_TRUE(DF::filter(records, {DF::Activity::wedding, DF::Activity::burial, DF::Activity::school}, false).empty());
}

TEST(DayFinder, recordsCarryTierLunarAndHoliday)
{
    const VeltraneUI::HolidayCalendar holidays(VeltraneUI::HolidayData::bundled());
    const PresentationPolicy policy = finderPolicy(Language::en, Region::mainland);
    const std::vector<DF::DayRecord> records = DF::records(finderDays({2026, 10, 1}, 2), policy, &holidays, {});
    ASSERT_EQ(records.size(), 2u);
    ASSERT_TRUE(records[0].holiday);
    EXPECT_EQ(records[0].holiday->kind, VeltraneUI::HolidayMark::Kind::off);
    EXPECT_TRUE(records[0].lunar);
    // Japan's reckoning gives its own lunar label.
    const std::vector<DF::DayRecord> japanese =
        DF::records(finderDays({2026, 3, 1}, 1), finderPolicy(Language::en, Region::japan), nullptr, {});
    const std::vector<DF::DayRecord> chinese = DF::records(finderDays({2026, 3, 1}, 1), policy, nullptr, {});
    ASSERT_EQ(japanese.size(), 1u);
    EXPECT_TRUE(japanese[0].lunar);
    EXPECT_FALSE(japanese[0].holiday);
    EXPECT_EQ(japanese[0].auspicious, chinese[0].auspicious);
}

TEST(DayFinder, progressComesEveryFifteenDaysAndAtTheEnd)
{
    const PresentationPolicy policy = finderPolicy(Language::en, Region::mainland);
    struct ProgressCase {
        std::int64_t count;
        std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    };
    const std::vector<ProgressCase> cases{
        {0, {{0, 0}}},
        {30, {{0, 30}, {15, 30}, {30, 30}}},
        {31, {{0, 31}, {15, 31}, {30, 31}, {31, 31}}},
    };
    for (const ProgressCase& row : cases) {
        std::vector<std::pair<std::int64_t, std::int64_t>> reports;
        const auto records = DF::records(finderDays({2026, 5, 1}, row.count), policy, nullptr,
                                         [&](std::int64_t done, std::int64_t total) { reports.emplace_back(done, total); });
        EXPECT_EQ(reports, row.reports) << row.count;
        EXPECT_EQ(static_cast<std::int64_t>(records.size()), row.count);
    }
}

TEST(DayFinder, aCancelledComputationStopsAtItsNextCheckWithNothing)
{
    const PresentationPolicy policy = finderPolicy(Language::en, Region::mainland);
    // Cancelled before it begins: no report at all.
    std::int64_t reports = 0;
    EXPECT_THROW((void)DF::records(finderDays({2026, 5, 1}, 20), policy, nullptr,
                                   [&](std::int64_t, std::int64_t) { ++reports; }, [] { return true; }),
                 DF::Cancelled);
    EXPECT_EQ(reports, 0);
    // An empty list reports once and returns even when cancelled.
    EXPECT_TRUE(DF::records({}, policy, nullptr, {}, [] { return true; }).empty());
    // Cancelled after (15, 40): stops at 30 without a partial list.
    std::vector<std::int64_t> seen;
    bool cancelled = false;
    EXPECT_THROW((void)DF::records(finderDays({2026, 5, 1}, 40), policy, nullptr,
                                   [&](std::int64_t done, std::int64_t) {
                                       seen.push_back(done);
                                       if (done == 15)
                                           cancelled = true;
                                   },
                                   [&] { return cancelled; }),
                 DF::Cancelled);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 15}));
    // Cancelled after the last check: the run completes.
    cancelled = false;
    seen.clear();
    const auto all = DF::records(finderDays({2026, 5, 1}, 20), policy, nullptr,
                                 [&](std::int64_t done, std::int64_t) {
                                     seen.push_back(done);
                                     cancelled = done == 15;
                                 },
                                 [&] { return cancelled; });
    EXPECT_EQ(all.size(), 20u);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 15, 20}));
}

TEST(DayFinder, unannouncedYearsOfTheProductRegion)
{
    VeltraneUI::HolidayData data;
    data.version = 7;
    data.coverage.from = 2026;
    data.regions["CN"].years["2026"] = VeltraneUI::HolidayData::Year{};
    const VeltraneUI::HolidayCalendar holidays(data);
    const std::vector<CivilDate> days{{2025, 12, 31}, {2026, 1, 1}, {2027, 1, 1}, {2027, 2, 1}};
    struct YearCase {
        const char* name;
        Region region;
        bool withHolidays;
        std::vector<std::int64_t> years;
    };
    const std::vector<YearCase> cases{
        {"mainland", Region::mainland, true, {2027}},
        {"no holiday data", Region::mainland, false, {}},
        {"Malaysia has none", Region::malaysia, true, {}},
        {"overseas has none", Region::overseas, true, {}},
        {"Japan announced nothing", Region::japan, true, {2026, 2027}},
    };
    for (const YearCase& row : cases)
        EXPECT_EQ(DF::unannouncedYears(days, row.withHolidays ? &holidays : nullptr, finderPolicy(Language::en, row.region)),
                  row.years)
            << row.name;
    EXPECT_EQ(DF::cacheKey({2026, 3, 5}, DF::Span::threeMonths, finderPolicy(Language::en, Region::mainland), &holidays),
              "2026-3-5-3-en-china-h7-CN");
    EXPECT_EQ(DF::cacheKey({2026, 3, 5}, DF::Span::oneYear, finderPolicy(Language::ja, Region::japan), nullptr),
              "2026-3-5-12-ja-japan-h-1-JP");
    EXPECT_EQ(DF::cacheKey({2026, 3, 5}, DF::Span::oneMonth, finderPolicy(Language::en, Region::overseas), nullptr),
              "2026-3-5-1-en-china-h-1-US");
}

TEST(DayFinderState, choicesFilterTheKeptRecordsWhileTheKeyHolds)
{
    VeltraneUI::DayFinderState state;
    EXPECT_TRUE(state.answerFromCache("k")) << "without activities there is nothing to compute";
    EXPECT_FALSE(state.results);
    state.activities = {DF::Activity::wedding};
    EXPECT_FALSE(state.answerFromCache("k"));
    state.finish("k", {finderRecord({2026, 3, 1}, {"嫁娶"}, {}, Tier::plain), finderRecord({2026, 3, 2}, {"出行"}, {})});
    ASSERT_TRUE(state.results);
    EXPECT_EQ(state.results->size(), 1u);
    state.activities = {DF::Activity::travel};
    state.refilter("k");
    EXPECT_EQ(state.results->front().date, (CivilDate{2026, 3, 2}));
    state.activities = {DF::Activity::wedding};
    state.refilter("other");
    EXPECT_EQ(state.results->front().date, (CivilDate{2026, 3, 2})) << "a key that no longer holds leaves results alone";
    state.betterOnly = true;
    EXPECT_TRUE(state.answerFromCache("k"));
    EXPECT_TRUE(state.results->empty());
    state.changeSpan(DF::Span::oneYear);
    EXPECT_FALSE(state.results);
    EXPECT_TRUE(state.cache);
}

} // namespace

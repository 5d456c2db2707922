/*
 * Checks the local day notes for Japan and Korea, the names and titles used in them, and the cache
 * that supplies their yearly data. Notes take a date, region, language and cache and return lines
 * in a fixed order, so many tests rebuild the expected lines from the cache and the name functions
 * and compare whole lists. Wording tests use the shared cache, while tests that count computed
 * tables create a fresh one, since the shared count depends on what ran before. The last test lets
 * several threads fill one cache together.
 */
#include "Foundation/LocalAlmanac.h"

#include "Foundation/LocalAlmanacCache.h"
#include "Foundation/LunarLookup.h"

#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace VeltraneUI {
namespace {

using CalendarCore::CalendarBasis;
using CalendarCore::JapaneseAlmanac::Kichijitsu;
using CalendarCore::JapaneseAlmanac::Zassetsu;
using CalendarCore::KoreanAlmanac::Festival;

// The five languages with their own texts; zhHK is checked to equal zhHant separately.
constexpr Language five[] = {Language::zhHant, Language::zhHans, Language::en, Language::ja, Language::ko};

// Steps one day at a time from 1 January until the year changes, so leap years come out right
// without a month table: 366 days for 2024, 365 for 2025.
std::vector<CivilDate> daysOf(std::int64_t year)
{
    std::vector<CivilDate> days;
    for (CivilDate day{year, 1, 1}; day.year == year; day = EventAlerts::addingDays(1, day))
        days.push_back(day);
    return days;
}

// For any other region the titles are absent and the notes are empty, whatever the language.
TEST(LocalAlmanacTest, OnlyJapanAndKoreaHaveTitlesAndNotes)
{
    for (const Region region : CalendarCore::allCases<Region>) {
        for (const Language language : CalendarCore::allCases<Language>) {
            SCOPED_TRACE(std::string(rawValue(region)) + " " + std::string(rawValue(language)));
            // The two regions with local notes; a further region with notes of its own has to be
            // added here.
            const bool local = region == Region::japan || region == Region::korea;
            EXPECT_EQ(LocalAlmanac::sectionTitle(region, language).has_value(), local);
            EXPECT_EQ(LocalAlmanac::referenceTitle(region, language).has_value(), local);
            // The date matters. Korean notes are empty on ordinary days, but 17 September 2024 is
            // Chuseok, so an empty list here really means an unsupported region.
            EXPECT_EQ(LocalAlmanac::notes({2024, 9, 17}, region, language, LocalAlmanacCache::shared()).empty(), !local);
            // Lets later tests leave zhHK out of their language lists.
            EXPECT_EQ(LocalAlmanac::notes({2024, 9, 17}, region, Language::zhHK, LocalAlmanacCache::shared()),
                      LocalAlmanac::notes({2024, 9, 17}, region, Language::zhHant, LocalAlmanacCache::shared()));
        }
    }
}

// The section title depends on the region, but the reference title must be the same for Japan and
// Korea.
TEST(LocalAlmanacTest, TitlesInEveryLanguage)
{
    struct Case {
        Language language;
        std::string_view japan;
        std::string_view korea;
        std::string_view reference;
    };
    constexpr Case cases[] = {
        {Language::zhHant, "日本曆注", "韓國曆俗", "中華傳統曆注（參考）"},
        {Language::zhHK, "日本曆注", "韓國曆俗", "中華傳統曆注（參考）"},
        {Language::zhHans, "日本历注", "韩国历俗", "中华传统历注（参考）"},
        {Language::en, "Japanese calendar notes", "Korean calendar notes", "Traditional Chinese almanac (for reference)"},
        {Language::ja, "日本の暦注", "韓国の暦俗", "中国伝統の暦注（参考）"},
        {Language::ko, "일본 역주", "한국 세시", "중국 전통 역주(참고)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        EXPECT_EQ(LocalAlmanac::sectionTitle(Region::japan, c.language), c.japan);
        EXPECT_EQ(LocalAlmanac::sectionTitle(Region::korea, c.language), c.korea);
        EXPECT_EQ(LocalAlmanac::referenceTitle(Region::japan, c.language), c.reference);
        EXPECT_EQ(LocalAlmanac::referenceTitle(Region::korea, c.language), c.reference);
    }
}

// The era changes from one day to the next inside a single year, so it has to be decided by the
// full date. The first year of an era is written 元年 or 원년, except in English, which says "Reiwa
// 1".
TEST(LocalAlmanacTest, JapaneseEraAndRokuyoLinesAcrossTheReiwaChange)
{
    struct Case {
        Language language;
        std::string_view heisei;   // 2019-04-30
        std::string_view reiwa;    // 2019-05-01
        std::string_view rokuyoPrefix;
    };
    constexpr Case cases[] = {
        {Language::zhHant, "平成31年", "令和元年", "六曜 "},
        {Language::zhHans, "平成31年", "令和元年", "六曜 "},
        {Language::en, "Heisei 31", "Reiwa 1", "Rokuyō: "},
        {Language::ja, "平成31年", "令和元年", "六曜 "},
        {Language::ko, "헤이세이 31년", "레이와 원년", "육요 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        // Pairs each date with the era line of the current language, so both sides of the change
        // go through the same checks.
        for (const auto& [date, era] : {std::pair{CivilDate{2019, 4, 30}, c.heisei}, std::pair{CivilDate{2019, 5, 1}, c.reiwa}}) {
            const auto lines = LocalAlmanac::notes(date, Region::japan, c.language, LocalAlmanacCache::shared());
            // The two lines are read by index below, so a shorter list has to stop the test here.
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0], era);
            const auto rokuyo = CalendarCore::JapaneseAlmanac::rokuyo(date);
            ASSERT_TRUE(rokuyo);
            // The prefix carries its own space or colon, and the name is joined to it directly.
            // The expected name comes from the library's rokuyō for the date, so this checks
            // position and wording, not the reckoning.
            EXPECT_EQ(lines[1], std::string(c.rokuyoPrefix) + std::string(LocalAlmanac::rokuyoName(*rokuyo, c.language)));
        }
    }

    // The first day of the lunar year is always 先勝.
    const std::vector<std::string> expected{"令和6年", "六曜 先勝"};
    auto lines = LocalAlmanac::notes({2024, 2, 10}, Region::japan, Language::ja, LocalAlmanacCache::shared());
    // Only the era and rokuyō lines are compared; seasonal or lucky-day lines may follow them on
    // this date.
    lines.resize(2);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(LocalAlmanac::notes({2024, 2, 10}, Region::japan, Language::en, LocalAlmanacCache::shared())[1],
              "Rokuyō: Senshō");
    EXPECT_EQ(LocalAlmanac::notes({2024, 2, 10}, Region::japan, Language::ko, LocalAlmanacCache::shared())[1], "육요 선승");
    EXPECT_EQ(LocalAlmanac::notes({2024, 2, 10}, Region::japan, Language::zhHans, LocalAlmanacCache::shared())[1],
              "六曜 先胜");
}

// Rebuilds every day of 2024 in Korean and compares complete lists, so a missing, extra or
// misplaced line fails. All of 2024 lies in Reiwa 6, which is why the era line can be a constant.
TEST(LocalAlmanacTest, JapaneseDayLinesComeEraRokuyoSeasonalThenLucky)
{
    LocalAlmanacCache& cache = LocalAlmanacCache::shared();
    int bothSeen = 0;
    for (const CivilDate& day : daysOf(2024)) {
        const auto zassetsu = cache.zassetsu(day.year, day.month, day.day);
        const auto kichijitsu = cache.kichijitsu(day.year, day.month, day.day);
        std::vector<std::string> expected{"레이와 6년"};
        const auto rokuyo = CalendarCore::JapaneseAlmanac::rokuyo(day);
        expected.push_back("육요 " + std::string(LocalAlmanac::rokuyoName(*rokuyo, Language::ko)));
        for (const Zassetsu item : zassetsu)
            expected.emplace_back(LocalAlmanac::zassetsuName(item, Language::ko));
        for (const Kichijitsu item : kichijitsu)
            expected.emplace_back(LocalAlmanac::kichijitsuName(item, Language::ko));
        EXPECT_EQ(LocalAlmanac::notes(day, Region::japan, Language::ko, cache), expected) << day.description();
        // Counts days that have both kinds of item. Without such a day, swapping the two groups in
        // the notes would go unnoticed.
        bothSeen += !zassetsu.empty() && !kichijitsu.empty();
    }
    EXPECT_GT(bothSeen, 0);   // the order of the two groups was really exercised

    // The 210th day is counted from the start of spring as day 1: 4 February 2024 is day 35 of the
    // year, 35 + 209 = 244, and that is 31 August in a leap year. The search ignores the position,
    // which the loop has already checked.
    const auto nihyakutoka = LocalAlmanac::notes({2024, 8, 31}, Region::japan, Language::ko, cache);
    EXPECT_NE(std::find(nihyakutoka.begin(), nihyakutoka.end(), "210일"), nihyakutoka.end());
    const auto setsubun = LocalAlmanac::notes({2024, 2, 3}, Region::japan, Language::en, cache);
    EXPECT_NE(std::find(setsubun.begin(), setsubun.end(), "Setsubun"), setsubun.end());
}

// Festival lines come first and the moving-day line last. A day with neither must give an empty
// list, because the comparison covers the whole list.
TEST(LocalAlmanacTest, KoreanFestivalsThenSonEomneunNalOnLunarDaysEndingInNineOrZero)
{
    LocalAlmanacCache& cache = LocalAlmanacCache::shared();
    int festivalAndSon = 0;
    for (const std::int64_t year : {2024, 2025}) {
        for (const CivilDate& day : daysOf(year)) {
            // Uses the Korean reckoning, not the Chinese one; the two can differ by a day and
            // would then put the moving-day line on the wrong date.
            const auto lunar = cache.koreaLunar().lunarEquivalent(day);
            ASSERT_TRUE(lunar);
            // True for lunar days 9, 10, 19, 20, 29 and 30.
            const bool son = lunar->day % 10 == 9 || lunar->day % 10 == 0;
            std::vector<std::string> expected;
            for (const Festival item : cache.koreanFestivals(day.year, day.month, day.day))
                expected.emplace_back(LocalAlmanac::koreanFestivalName(item, Language::en));
            // Has to run before the moving-day line is appended. Afterwards the list would never
            // be empty on such a day and the count would prove nothing about festivals.
            festivalAndSon += son && !expected.empty();
            if (son)
                expected.emplace_back("Son-eomneun nal (good for moving)");
            EXPECT_EQ(LocalAlmanac::notes(day, Region::korea, Language::en, cache), expected) << day.description();
        }
    }
    EXPECT_GT(festivalAndSon, 0);

    using Lines = std::vector<std::string>;
    // Chuseok is the 15th of the eighth lunar month and 10 February 2024 is the first of the
    // first. Neither ends in 9 or 0, so each list holds the festival alone.
    EXPECT_EQ(LocalAlmanac::notes({2024, 9, 17}, Region::korea, Language::ja, cache), Lines{"秋夕（チュソク）"});
    EXPECT_EQ(LocalAlmanac::notes({2024, 9, 17}, Region::korea, Language::ko, cache), Lines{"추석"});
    EXPECT_EQ(LocalAlmanac::notes({2024, 2, 10}, Region::korea, Language::zhHans, cache), Lines{"설날（春节）"});
    for (const Language language : five) {
        SCOPED_TRACE(rawValue(language));
        EXPECT_FALSE(LocalAlmanac::sonEomneunNalLine(language).empty());
    }
    EXPECT_EQ(LocalAlmanac::sonEomneunNalLine(Language::zhHans), "손 없는 날（宜搬家）");
    EXPECT_EQ(LocalAlmanac::sonEomneunNalLine(Language::ja), "ソンオムヌンナル（引っ越しに良い日）");
    EXPECT_EQ(LocalAlmanac::sonEomneunNalLine(Language::ko), "손 없는 날(이사하기 좋은 날)");
}

// One item of each kind is quoted exactly per language, and all others are only required to have a
// name.
TEST(LocalAlmanacTest, ItemNamesByLanguage)
{
    struct Case {
        Language language;
        std::string_view zassetsu;     // nihyakutoka
        std::string_view kichijitsu;   // ichiryuManbai
        std::string_view festival;     // chuseok
    };
    constexpr Case cases[] = {
        {Language::zhHant, "二百十日", "一粒萬倍日", "秋夕（中秋）"},
        {Language::zhHK, "二百十日", "一粒萬倍日", "秋夕（中秋）"},
        {Language::zhHans, "二百十日", "一粒万倍日", "秋夕（中秋）"},
        {Language::en, "210th day", "Ichiryū-manbai-bi", "Chuseok"},
        {Language::ja, "二百十日", "一粒万倍日", "秋夕（チュソク）"},
        {Language::ko, "210일", "일립만배일", "추석"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        EXPECT_EQ(LocalAlmanac::zassetsuName(Zassetsu::nihyakutoka, c.language), c.zassetsu);
        EXPECT_EQ(LocalAlmanac::kichijitsuName(Kichijitsu::ichiryuManbai, c.language), c.kichijitsu);
        EXPECT_EQ(LocalAlmanac::koreanFestivalName(Festival::chuseok, c.language), c.festival);
    }
    // Runs over all enum values, so an item added without a translation fails here.
    for (const Language language : five) {
        for (const Zassetsu item : CalendarCore::allCases<Zassetsu>)
            EXPECT_FALSE(LocalAlmanac::zassetsuName(item, language).empty());
        for (const Kichijitsu item : CalendarCore::allCases<Kichijitsu>)
            EXPECT_FALSE(LocalAlmanac::kichijitsuName(item, language).empty());
        for (const Festival item : CalendarCore::allCases<Festival>)
            EXPECT_FALSE(LocalAlmanac::koreanFestivalName(item, language).empty());
    }
}

// The label follows from the lunar month and day: their sum modulo 6 picks one of six names. 1 + 1
// = 2 gives 先勝, and 8 + 15 = 23 leaves 5, which gives 佛滅 in Traditional Chinese. With the Chinese
// or Korean basis there is no label at all, not an empty one.
TEST(LocalAlmanacTest, RokuyoLabelOnlyForTheJapaneseReckoning)
{
    const CalendarCore::LunarDate newYear{1, false, 1};
    EXPECT_EQ(LocalAlmanac::rokuyoLabel(newYear, CalendarBasis::japan, Language::ja), "先勝");
    EXPECT_EQ(LocalAlmanac::rokuyoLabel(newYear, CalendarBasis::japan, Language::en), "Senshō");
    EXPECT_EQ(LocalAlmanac::rokuyoLabel({8, false, 15}, CalendarBasis::japan, Language::zhHant), "佛滅");
    for (const CalendarBasis basis : {CalendarBasis::china, CalendarBasis::korea}) {
        for (const Language language : CalendarCore::allCases<Language>)
            EXPECT_EQ(LocalAlmanac::rokuyoLabel(newYear, basis, language), std::nullopt);
    }
}

// A table covers one kind of item for one year. Three zassetsu questions about 2024 cost one
// table, and the other two kinds add one each, which makes 3. Days without an item give an empty
// list from the same table.
TEST(LocalAlmanacTest, CacheComputesEachYearTableOnce)
{
    // A fresh cache, because the exact counts below would not hold on the shared one.
    LocalAlmanacCache cache;
    EXPECT_EQ(cache.zassetsu(2024, 2, 3), std::vector<Zassetsu>{Zassetsu::setsubun});
    EXPECT_EQ(cache.zassetsu(2024, 2, 4), std::vector<Zassetsu>{});
    EXPECT_EQ(cache.zassetsu(2024, 9, 10), std::vector<Zassetsu>{Zassetsu::nihyakuhatsuka});
    EXPECT_EQ(cache.computedTables(), 1u);
    EXPECT_EQ(cache.kichijitsu(2024, 1, 6), std::vector<Kichijitsu>{Kichijitsu::tsuchinotoMi});
    // The order of the items is part of the expectation. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(cache.kichijitsu(2024, 3, 15),
              (std::vector<Kichijitsu>{Kichijitsu::tenshanichi, Kichijitsu::ichiryuManbai, Kichijitsu::toraNoHi}));
    EXPECT_EQ(cache.koreanFestivals(2024, 2, 24), std::vector<Festival>{Festival::jeongwolDaeboreum});
    EXPECT_EQ(cache.computedTables(), 3u);

    // An unsupported year, month 13 and an enormous day number all give an empty list and leave
    // the count at 3. The day must be checked without arithmetic that could overflow on INT64_MAX.
    EXPECT_EQ(cache.zassetsu(1900, 2, 3), std::vector<Zassetsu>{});
    EXPECT_EQ(cache.koreanFestivals(2024, 13, 1), std::vector<Festival>{});
    EXPECT_EQ(cache.kichijitsu(2024, 1, INT64_MAX), std::vector<Kichijitsu>{});
    EXPECT_EQ(cache.computedTables(), 3u);
    // Compared by address: the cache hands out the process-wide lookups, so lunar years already
    // built elsewhere are reused.
    EXPECT_EQ(&cache.japanLunar(), &LunarLookup::shared(CalendarBasis::japan));
    EXPECT_EQ(&cache.koreaLunar(), &LunarLookup::shared(CalendarBasis::korea));
}

// Threads that miss the same year at once may each compute it; every answer is still the same.
TEST(LocalAlmanacTest, CacheAnswersAlikeFromManyThreads)
{
    struct DayItems {
        std::vector<Zassetsu> zassetsu;
        std::vector<Kichijitsu> kichijitsu;
        std::vector<Festival> festivals;
        // The defaulted comparison covers all three lists, so a field added later is compared as
        // well.
        bool operator==(const DayItems&) const = default;
    };
    const auto days = daysOf(2025);
    const auto itemsOf = [&days](LocalAlmanacCache& cache) {
        std::vector<DayItems> items;
        for (const CivilDate& d : days)
            items.push_back({cache.zassetsu(d.year, d.month, d.day), cache.kichijitsu(d.year, d.month, d.day),
                             cache.koreanFestivals(d.year, d.month, d.day)});
        return items;
    };
    // The expected answers come from a separate cache, which leaves the shared one empty and lets
    // the threads meet real misses.
    LocalAlmanacCache single;
    const std::vector<DayItems> expected = itemsOf(single);

    LocalAlmanacCache shared;
    // Sized before any thread starts, so the elements don't move while threads hold references to
    // them. Each thread writes only its own element and needs no lock for it.
    std::vector<std::vector<DayItems>> answers(4);
    std::latch go(answers.size());
    std::vector<std::thread> threads;
    for (auto& answer : answers) {
        threads.emplace_back([&] {
            // Holds each thread until all four have arrived, which makes simultaneous misses
            // likely.
            go.arrive_and_wait();
            answer = itemsOf(shared);
        });
    }
    // All threads must be joined before the answers and the count are read, and before the objects
    // they refer to go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& answer : answers)
        EXPECT_TRUE(answer == expected);
    // Three kinds for one year need at least 3 tables. If all four threads miss each one, the
    // count reaches 3 * 4 = 12 and no more.
    EXPECT_GE(shared.computedTables(), 3u);
    EXPECT_LE(shared.computedTables(), 3u * answers.size());
}

} // namespace
} // namespace VeltraneUI

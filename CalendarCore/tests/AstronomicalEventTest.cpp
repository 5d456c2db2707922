/*
 * Checks the lists of equinoxes, solstices and moon phases that are built for a year, a set of
 * kinds and a time zone. The first tests pin the parts the lists rest on: id text, raw names,
 * equality, hashing and sort order. Later ones ask for whole years and compare them with known
 * dates, moving the zone to show that moon phases follow local time while the seasons do not.
 * Reading the first or last entry of a list relies on date order, which the closing walk over 1901
 * to 2100 verifies in five zones.
 */
#include "CalendarCore/AstronomicalEvent.h"

#include "CalendarCore/FixedOffsetTimeZone.h"
#include "CalendarCore/SystemTimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

using namespace CalendarCore;
using EventDetail = AstronomicalEvent::Detail;
using AstronomicalEvent::Kind;
using AstronomicalEvent::Occurrence;

namespace {

// With both moon kinds requested, a close full moon appears as a supermoon only, so a count of
// full moons taken from this set must add the two details.
const AstronomicalEvent::Kinds allKinds{Kind::solsticesAndEquinoxes, Kind::supermoon, Kind::newAndFullMoon};

std::unique_ptr<SystemTimeZone> zoneNamed(std::string_view name)
{
    auto zone = SystemTimeZone::named(name);
    // This failure does not stop the test and the null pointer is still returned, so callers
    // assert on the result before they dereference it.
    EXPECT_NE(zone, nullptr) << name;
    return zone;
}

// "month-day" of each occurrence with the detail, in list order.
std::vector<std::pair<std::int64_t, std::int64_t>> datesOf(const std::vector<Occurrence>& list, EventDetail detail)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> dates;
    for (const Occurrence& o : list) {
        // Only the detail is compared: a full moon listed as a supermoon is not found under
        // fullMoon. Year and kind are dropped from the result.
        if (o.detail == detail)
            dates.emplace_back(o.month, o.day);
    }
    return dates;
}

} // namespace

TEST(AstronomicalEventTest, occurrenceIdsKeepTheirExactText)
{
    // Month and day carry no leading zero, so March gives "-3-" and not "-03-". The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((Occurrence{Kind::solsticesAndEquinoxes, 2024, 3, 20, EventDetail::springEquinox}.id()),
              "solsticesAndEquinoxes-2024-3-20-springEquinox");
    EXPECT_EQ((Occurrence{Kind::newAndFullMoon, 2025, 1, 29, EventDetail::newMoon}.id()), "newAndFullMoon-2025-1-29-newMoon");
    EXPECT_EQ((Occurrence{Kind::supermoon, 2016, 11, 14, EventDetail::supermoon}.id()), "supermoon-2016-11-14-supermoon");
    EXPECT_EQ((Occurrence{Kind::newAndFullMoon, 2024, 12, 15, EventDetail::fullMoon}.id()), "newAndFullMoon-2024-12-15-fullMoon");
}

TEST(AstronomicalEventTest, rawValuesAreTheCaseNames)
{
    EXPECT_EQ(rawValue(Kind::newAndFullMoon), "newAndFullMoon");
    EXPECT_EQ(fromRawValue<Kind>("supermoon"), Kind::supermoon);
    EXPECT_EQ(fromRawValue<EventDetail>("autumnEquinox"), EventDetail::autumnEquinox);
    // The lookup is case-sensitive, and an unknown name gives an empty optional instead of an
    // error.
    EXPECT_EQ(fromRawValue<EventDetail>("AutumnEquinox"), std::nullopt);
    // Four season details plus newMoon, fullMoon and supermoon make seven; a new detail must also
    // be considered in the counts of the yearly walk.
    EXPECT_EQ(allCases<EventDetail>.size(), 7u);
    EXPECT_EQ(rawValue(AstronomicalEvent::seasonTerms[3].first), 23);

    const Occurrence a{Kind::supermoon, 2016, 11, 14, EventDetail::supermoon};
    Occurrence b = a;
    // Equal occurrences must hash alike for unordered containers to work. Differing hashes are not
    // demanded of unequal ones, since collisions are allowed.
    EXPECT_EQ(std::hash<Occurrence>{}(a), std::hash<Occurrence>{}(b));
    b.day = 15;
    EXPECT_NE(a, b);
}

TEST(AstronomicalEventTest, sameDayOrderFollowsDetailText)
{
    const Occurrence autumn{Kind::solsticesAndEquinoxes, 2024, 9, 22, EventDetail::autumnEquinox};
    const Occurrence fullOnAutumn{Kind::newAndFullMoon, 2024, 9, 22, EventDetail::fullMoon};
    const Occurrence spring{Kind::solsticesAndEquinoxes, 2024, 3, 20, EventDetail::springEquinox};
    const Occurrence fullOnSpring{Kind::newAndFullMoon, 2024, 3, 20, EventDetail::fullMoon};
    // On a shared day the detail names sort alphabetically: autumnEquinox, then fullMoon, then
    // springEquinox. The full moon therefore comes after one equinox and before the other.
    EXPECT_TRUE(AstronomicalEvent::occurrenceOrder(autumn, fullOnAutumn));
    EXPECT_TRUE(AstronomicalEvent::occurrenceOrder(fullOnSpring, spring));
    EXPECT_TRUE(AstronomicalEvent::occurrenceOrder(fullOnSpring, autumn));   // the date decides first
    // Sorting needs a strict order, in which nothing comes before itself.
    EXPECT_FALSE(AstronomicalEvent::occurrenceOrder(autumn, autumn));
}

TEST(AstronomicalEventTest, yearsOutsideTheRangeAndEmptyKindsGiveNothing)
{
    const FixedOffsetTimeZone utc(0);
    EXPECT_TRUE(AstronomicalEvent::occurrences(1900, allKinds, utc).empty());
    EXPECT_TRUE(AstronomicalEvent::occurrences(2101, allKinds, utc).empty());
    // The smallest 64-bit value would overflow if the year before it were computed, so it probes
    // the range check at its extreme.
    EXPECT_TRUE(AstronomicalEvent::occurrences(std::numeric_limits<std::int64_t>::min(), allKinds, utc).empty());
    EXPECT_TRUE(AstronomicalEvent::occurrences(2024, {}, utc).empty());
}

// Dates of 2024 from the published phase times (UTC): full moons Jan 25 17:54, Feb 24 12:30,
// Mar 25 07:00, Apr 23 23:49, May 23 13:53, Jun 22 01:08, Jul 21 10:17, Aug 19 18:26, Sep 18 02:34,
// Oct 17 11:26, Nov 15 21:28, Dec 15 09:02; new moons Jan 11 11:57, Feb 9 22:59, Mar 10 09:00,
// Apr 8 18:21, May 8 03:22, Jun 6 12:38, Jul 5 22:57, Aug 4 11:13, Sep 3 01:55, Oct 2 18:49,
// Nov 1 12:47, Dec 1 06:21, Dec 30 22:27.
TEST(AstronomicalEventTest, moonsOf2024FallOnTheirLocalDates)
{
    using Dates = std::vector<std::pair<std::int64_t, std::int64_t>>;
    const AstronomicalEvent::Kinds phases{Kind::newAndFullMoon};
    const auto tokyo = zoneNamed("Asia/Tokyo");
    const auto newYork = zoneNamed("America/New_York");
    ASSERT_TRUE(tokyo && newYork);

    const auto inTokyo = AstronomicalEvent::occurrences(2024, phases, *tokyo);
    // Nine hours ahead of UTC moves late phases to the next date: January 25 17:54 becomes January
    // 26 02:54.
    EXPECT_EQ(datesOf(inTokyo, EventDetail::fullMoon),
              (Dates{{1, 26}, {2, 24}, {3, 25}, {4, 24}, {5, 23}, {6, 22}, {7, 21}, {8, 20}, {9, 18}, {10, 17}, {11, 16}, {12, 15}}));
    // Thirteen new moons fit in this year; the last, December 30 22:27 UTC, is 07:27 on the 31st
    // in Tokyo.
    EXPECT_EQ(datesOf(inTokyo, EventDetail::newMoon), (Dates{{1, 11}, {2, 10}, {3, 10}, {4, 9}, {5, 8}, {6, 6}, {7, 6}, {8, 4},
                                                        {9, 3}, {10, 3}, {11, 1}, {12, 1}, {12, 31}}));

    // Daylight-saving time counts: the full moon of 2024-03-25 07:00 UTC is 03:00 EDT.
    const auto inNewYork = AstronomicalEvent::occurrences(2024, phases, *newYork);
    // Here the shift goes backwards: June 22 01:08 UTC is 21:08 on June 21 in New York.
    EXPECT_EQ(datesOf(inNewYork, EventDetail::fullMoon),
              (Dates{{1, 25}, {2, 24}, {3, 25}, {4, 23}, {5, 23}, {6, 21}, {7, 21}, {8, 19}, {9, 17}, {10, 17}, {11, 15}, {12, 15}}));
    EXPECT_EQ(datesOf(inNewYork, EventDetail::newMoon), (Dates{{1, 11}, {2, 9}, {3, 10}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 4},
                                                          {9, 2}, {10, 2}, {11, 1}, {12, 1}, {12, 30}}));
    EXPECT_TRUE(std::ranges::all_of(inNewYork, [](const Occurrence& o) { return o.kind == Kind::newAndFullMoon; }));
}

TEST(AstronomicalEventTest, seasonDatesAreChinasWhateverTheZone)
{
    using Dates = std::vector<std::pair<std::int64_t, std::int64_t>>;
    const AstronomicalEvent::Kinds seasons{Kind::solsticesAndEquinoxes};
    const auto honolulu = AstronomicalEvent::occurrences(2024, seasons, FixedOffsetTimeZone(-10 * 3600));
    const auto kiritimati = AstronomicalEvent::occurrences(2024, seasons, FixedOffsetTimeZone(14 * 3600));
    // The two offsets lie 24 hours apart, so their local dates differ at every instant. Equal
    // lists are possible only if the zone plays no part in dating the seasons.
    EXPECT_EQ(honolulu, kiritimati);
    ASSERT_EQ(honolulu.size(), 4u);
    EXPECT_EQ(honolulu[0], (Occurrence{Kind::solsticesAndEquinoxes, 2024, 3, 20, EventDetail::springEquinox}));
    EXPECT_EQ(datesOf(honolulu, EventDetail::summerSolstice), (Dates{{6, 21}}));
    EXPECT_EQ(datesOf(honolulu, EventDetail::autumnEquinox), (Dates{{9, 22}}));
    EXPECT_EQ(datesOf(honolulu, EventDetail::winterSolstice), (Dates{{12, 21}}));
}

// The full moon of 2016-11-14 13:52 UTC at about 356 500 km.
TEST(AstronomicalEventTest, supermoonIsListedOnceUnderTheKindAskedFor)
{
    const FixedOffsetTimeZone utc(0);
    const Occurrence asSupermoon{Kind::supermoon, 2016, 11, 14, EventDetail::supermoon};
    const Occurrence asFullMoon{Kind::newAndFullMoon, 2016, 11, 14, EventDetail::fullMoon};

    const auto supermoonsOnly = AstronomicalEvent::occurrences(2016, {Kind::supermoon}, utc);
    EXPECT_NE(std::ranges::find(supermoonsOnly, asSupermoon), supermoonsOnly.end());
    EXPECT_TRUE(std::ranges::all_of(supermoonsOnly, [](const Occurrence& o) {
        return o.kind == Kind::supermoon && o.detail == EventDetail::supermoon;
    }));
    EXPECT_GE(supermoonsOnly.size(), 1u);
    EXPECT_LE(supermoonsOnly.size(), 4u);

    const auto phasesOnly = AstronomicalEvent::occurrences(2016, {Kind::newAndFullMoon}, utc);
    EXPECT_NE(std::ranges::find(phasesOnly, asFullMoon), phasesOnly.end());
    // Each supermoon must have a plain full moon on the same date when only phases are requested:
    // the kinds asked for change the label, not the event.
    for (const Occurrence& supermoon : supermoonsOnly) {
        const Occurrence plain{Kind::newAndFullMoon, supermoon.year, supermoon.month, supermoon.day, EventDetail::fullMoon};
        EXPECT_NE(std::ranges::find(phasesOnly, plain), phasesOnly.end()) << supermoon.id();
    }

    const auto both = AstronomicalEvent::occurrences(2016, {Kind::supermoon, Kind::newAndFullMoon}, utc);
    EXPECT_NE(std::ranges::find(both, asSupermoon), both.end());
    EXPECT_EQ(std::ranges::find(both, asFullMoon), both.end());
    // Asking for both kinds replaces entries instead of adding them, so the total stays that of
    // the phases alone.
    EXPECT_EQ(both.size(), phasesOnly.size());
}

// The full moon of 2009-12-31 19:13 UTC is 2010-01-01 04:13 at UTC+9 and 14:13 on 31 December at UTC-5.
TEST(AstronomicalEventTest, fullMoonLateOnNewYearsEveBelongsToTheLocalYear)
{
    const AstronomicalEvent::Kinds phases{Kind::newAndFullMoon};
    const Occurrence onEve{Kind::newAndFullMoon, 2009, 12, 31, EventDetail::fullMoon};
    const Occurrence onNewYear{Kind::newAndFullMoon, 2010, 1, 1, EventDetail::fullMoon};
    const FixedOffsetTimeZone east(9 * 3600);
    const FixedOffsetTimeZone west(-5 * 3600);

    const auto east2009 = AstronomicalEvent::occurrences(2009, phases, east);
    const auto east2010 = AstronomicalEvent::occurrences(2010, phases, east);
    EXPECT_EQ(std::ranges::find(east2009, onEve), east2009.end());
    // The eve's full moon has moved into 2010 at this offset, which leaves December 2 as the last
    // one of 2009.
    EXPECT_EQ(datesOf(east2009, EventDetail::fullMoon).back(), (std::pair<std::int64_t, std::int64_t>{12, 2}));
    EXPECT_EQ(east2010.front(), onNewYear);

    const auto west2009 = AstronomicalEvent::occurrences(2009, phases, west);
    const auto west2010 = AstronomicalEvent::occurrences(2010, phases, west);
    EXPECT_EQ(west2009.back(), onEve);
    // West of UTC the eve's moon stays in 2009, so 2010 must not repeat it and starts with the
    // next full moon.
    EXPECT_EQ(datesOf(west2010, EventDetail::fullMoon).front(), (std::pair<std::int64_t, std::int64_t>{1, 30}));
}

TEST(AstronomicalEventTest, everyYearBuildsInEveryRegionsZone)
{
    const std::array<std::string_view, 5> names{"Asia/Shanghai", "Asia/Tokyo", "Asia/Seoul", "America/New_York",
                                                "Europe/London"};
    for (const std::string_view name : names) {
        SCOPED_TRACE(name);
        const auto zone = zoneNamed(name);
        ASSERT_TRUE(zone);
        for (std::int64_t year = 1901; year <= 2100; ++year) {
            const auto list = AstronomicalEvent::occurrences(year, allKinds, *zone);
            ASSERT_TRUE(std::ranges::is_sorted(list, AstronomicalEvent::occurrenceOrder)) << year;
            const auto count = [&](EventDetail detail) { return std::ranges::count(list, detail, &Occurrence::detail); };
            const auto fullMoons = count(EventDetail::fullMoon) + count(EventDetail::supermoon);
            ASSERT_EQ(count(EventDetail::springEquinox) + count(EventDetail::summerSolstice) + count(EventDetail::autumnEquinox) +
                          count(EventDetail::winterSolstice),
                      4)
                << year;
            // A lunation lasts about 29.5 days, and 365 / 29.5 is roughly 12.4, so a year holds
            // twelve or thirteen of each phase.
            ASSERT_TRUE(count(EventDetail::newMoon) == 12 || count(EventDetail::newMoon) == 13) << year;
            ASSERT_TRUE(fullMoons == 12 || fullMoons == 13) << year;
            for (const Occurrence& o : list) {
                ASSERT_EQ(o.year, year) << o.id();
                ASSERT_TRUE(o.month >= 1 && o.month <= 12 && o.day >= 1 && o.day <= 31) << o.id();
            }
            // Comparing neighbours is enough to find duplicates because the list was just shown to
            // be sorted.
            const auto repeated = std::ranges::adjacent_find(list);
            // The message is evaluated only on failure, so the end iterator is not dereferenced
            // when there is no duplicate.
            ASSERT_EQ(repeated, list.end()) << repeated->id();
        }
    }
}

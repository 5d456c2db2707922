#pragma once

#include "Foundation/EventAlerts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace VeltraneUI {

struct EventItem;

// Stored events turned into the instances that views show: one `EventItem` per occurrence, moved to
// its day, with the id of its series. Only the user's own repeating events (daily to yearly) are
// expanded; system events and `none` or `custom` ones take part once, as stored.
namespace EventExpansion {

inline constexpr std::int64_t listHorizonDays = 30;   // days after today the schedule list expands

// Spans longer than this are read as this long: far beyond any real event, and it keeps the
// look-back of a window within what one recurrence call examines.
inline constexpr std::int64_t maxSpanDays = 36524;   // one Gregorian century

// A run of days, both ends included.
struct Window {
    CivilDate from;
    CivilDate through;
    friend constexpr bool operator==(const Window&, const Window&) = default;
};

// One instance as a light record: the index of its event in the list expanded, whose title, place and
// times it shares, and its own start and end day as an instance of `instances` has them (an end at
// 00:00 lies a day after the last day it covers: see `coveredSpanDays`).
struct Occurrence {
    std::uint32_t series = 0;
    CivilDate start;
    CivilDate end;
    friend constexpr bool operator==(const Occurrence&, const Occurrence&) = default;
};

[[nodiscard]] bool repeats(const EventItem& event) noexcept;

// Days from the event's start to its end, 0 when the end lies before the start, at most `maxSpanDays`.
// Times of day and `isAllDay` play no part: it moves an instance's end with its start.
[[nodiscard]] std::int64_t spanDays(const EventItem& event) noexcept;

// Days from the event's start to the last day it has a minute on, which every count, list and view of
// the days an instance covers reads: `spanDays`, less one when a timed event ends at 00:00 of a later
// day, since an end is the first minute not taken (RFC 5545 3.6.1: DTEND is exclusive). An all-day
// event covers its end day.
[[nodiscard]] std::int64_t coveredSpanDays(const EventItem& event) noexcept;
// The last day an instance starting on `start` covers.
[[nodiscard]] CivilDate lastCoveredDay(const EventItem& event, const CivilDate& start);

// A copy of `event` that starts on `day` and ends its span later.
[[nodiscard]] EventItem shifted(const EventItem& event, const CivilDate& day);

// The instances that touch the window `from` through `through`, multi-day ones that began earlier
// included: events in the order given, each series' instances by day; nothing is sorted or merged.
// Empty when `through` lies before `from`.
[[nodiscard]] std::vector<EventItem> instances(std::span<const EventItem> events, const CivilDate& from,
                                               const CivilDate& through);

// The same instances as `instances`, in the same order, as records that refer to `events`; the list
// is sized from the repeats up front rather than regrown.
[[nodiscard]] std::vector<Occurrence> occurrences(std::span<const EventItem> events, const CivilDate& from,
                                                  const CivilDate& through);

// How many instances are on each day of the window: a multi-day instance counts on every day it
// covers, one that began before the window included; days without one are absent.
[[nodiscard]] std::map<CivilDate, std::int64_t> density(std::span<const EventItem> events, const CivilDate& from,
                                                        const CivilDate& through);

// What counting the instances of any window needs from a list of events alone, worked out once per
// change of the list: each event's span, and the start, step, end and excluded days of its series as day
// numbers. It refers to the list by position; use it with that list only.
class DensityPlan {
public:
    DensityPlan() = default;
    explicit DensityPlan(std::span<const EventItem> events);

    [[nodiscard]] std::size_t size() const noexcept { return m_events.size(); }

private:
    friend std::map<CivilDate, std::int64_t> density(const DensityPlan&, std::span<const EventItem>, const CivilDate&,
                                                     const CivilDate&);
    friend std::vector<Occurrence> occurrences(const DensityPlan&, std::span<const EventItem>, const CivilDate&,
                                               const CivilDate&);
    enum class Kind : std::uint8_t { single, stepped, monthly, yearly, nothing, engine };
    struct Planned {
        Kind kind = Kind::engine;
        std::int64_t span = 0;       // days covered after the first, `coveredSpanDays`
        std::int64_t endDays = 0;    // the end's distance from the start, `spanDays`
        std::int64_t startDay = 0;   // single and series
        std::int64_t step = 0;       // stepped
        CivilDate start;             // monthly and yearly, normalised
        std::optional<std::int64_t> untilDay;   // a series with a repeat end in the sane range
        bool untilOutside = false;              // a series with a repeat end beyond the sane range
        std::uint32_t excludedFirst = 0;        // into `m_excluded`, ascending
        std::uint32_t excludedCount = 0;
    };
    // The days from `low` through `endDay` on which the series at `index` may begin an instance that
    // reaches `lookBackDay` (the window's first day less the span) through `throughDay`; none when its
    // repeat end lies far in the past.
    struct Starts {
        std::int64_t low = 0;
        std::int64_t endDay = 0;
    };
    // Whether the plan reads the series at `index` itself in the window `fromDay` through `throughDay`;
    // the recurrence engine reads the rest.
    [[nodiscard]] bool handles(std::size_t index, std::int64_t fromDay, std::int64_t throughDay) const;
    [[nodiscard]] std::optional<Starts> starts(std::size_t index, std::span<const EventItem> events,
                                               std::int64_t lookBackDay, std::int64_t throughDay) const;

    std::vector<Planned> m_events;
    std::vector<std::int64_t> m_excluded;
};

// The same counts as `density(events, from, through)`, from a plan made of `events`.
[[nodiscard]] std::map<CivilDate, std::int64_t> density(const DensityPlan& plan, std::span<const EventItem> events,
                                                        const CivilDate& from, const CivilDate& through);

// The same records as `occurrences(events, from, through)`, in the same order, from a plan made of
// `events`: a day's agenda reads a few series instead of expanding every one.
[[nodiscard]] std::vector<Occurrence> occurrences(const DensityPlan& plan, std::span<const EventItem> events,
                                                  const CivilDate& from, const CivilDate& through);

// The days a month grid of `year`-`month` shows events for: its first day minus 7 days through its
// first day plus 44 days.
[[nodiscard]] Window monthGridWindow(std::int64_t year, std::int64_t month) noexcept;

// The schedule list's items: events that do not repeat as stored, whatever their days; a series by its
// occurrences from today through `listHorizonDays` later (those still running today included), or,
// when there is none, by its next occurrence up to the end of 2100; a series that has ended gives
// nothing. In the order given, not sorted.
[[nodiscard]] std::vector<EventItem> listItems(std::span<const EventItem> events, const CivilDate& today);

// The same items as `listItems`, in the same order, as records that refer to `events`.
[[nodiscard]] std::vector<Occurrence> listOccurrences(std::span<const EventItem> events, const CivilDate& today);
// The same records handed over one by one, in the same order, for a caller that keeps less of each.
void visitListOccurrences(std::span<const EventItem> events, const CivilDate& today,
                          const std::function<void(const Occurrence&)>& visit);

} // namespace EventExpansion

} // namespace VeltraneUI

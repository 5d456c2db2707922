#include "Schedule/EventExpansion.h"

#include "Schedule/CivilDateSteps.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/EventItem.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace VeltraneUI {

namespace {

// Calls `visit(day)` for every `step`-th day from `startDay` that lies from `low` through `endDay` and is
// not among the ascending day numbers `excluded` begins.
template <class Excluded, class Visit>
void visitSteps(std::int64_t startDay, std::int64_t step, std::int64_t low, std::int64_t endDay, Excluded next,
                Excluded excludedEnd, Visit visit)
{
    for (std::int64_t day = startDay + (low - startDay + step - 1) / step * step; day <= endDay; day += step) {
        while (next != excludedEnd && *next < day)
            ++next;
        if (next != excludedEnd && *next == day)
            continue;
        visit(day);
    }
}

// Calls `visit(dayNumber)` for the start of each occurrence of `event` from the day `firstDay` through
// the day `lastDay`, ascending, exactly as the recurrence engine gives them, when `event` is a daily or
// weekly series: day numbers are stepped without making a date of each. False, visiting nothing, for
// every other event and for windows wider than one engine call examines.
template <class Visit>
bool stepDays(const EventItem& event, std::int64_t firstDay, std::int64_t lastDay, Visit visit)
{
    if (!EventExpansion::repeats(event)
        || (event.recurrence != EventItem::Recurrence::daily && event.recurrence != EventItem::Recurrence::weekly)
        || lastDay - firstDay > EventAlerts::maxWindowDays)
        return false;
    const auto start = CivilDateSteps::saneNormalised(event.start);
    if (!start)
        return true;
    const std::int64_t step = event.recurrence == EventItem::Recurrence::daily ? 1 : 7;
    const std::int64_t startDay = *CivilDateSteps::saneDayNumber(*start);
    std::int64_t endDay = lastDay;
    if (event.repeatUntil) {
        if (const auto until = CivilDateSteps::saneDayNumber(*event.repeatUntil))
            endDay = std::min(endDay, *until);
        else if (*event.repeatUntil < *CivilDate::fromDayNumber(firstDay))
            return true;   // an end far in the past; one far in the future ends nothing
    }
    const std::int64_t low = std::max(startDay, firstDay);
    // The excluded days of the window as day numbers, ascending; only a normal day matches an instance.
    std::vector<std::int64_t> excluded;
    for (const CivilDate& date : event.excludedDates) {
        if (CivilDateSteps::saneNormalised(date) != date)
            continue;
        if (const std::int64_t day = *CivilDateSteps::saneDayNumber(date); day >= low && day <= endDay)
            excluded.push_back(day);
    }
    std::sort(excluded.begin(), excluded.end());
    visitSteps(startDay, step, low, endDay, excluded.cbegin(), excluded.cend(), visit);
    return true;
}

// False when a monthly or yearly series cannot start an instance from `from` through `through`: its
// instances fall on its start's day of the month (and its month, yearly) alone, so a short window
// mostly holds none, and the recurrence engine need not be asked. True whenever in doubt.
bool mayStartWithin(const EventItem& event, const CivilDate& from, const CivilDate& through)
{
    const bool yearly = event.recurrence == EventItem::Recurrence::yearly;
    if ((!yearly && event.recurrence != EventItem::Recurrence::monthly) || CivilDateSteps::saneNormalised(event.start) != event.start
        || CivilDateSteps::saneNormalised(from) != from || CivilDateSteps::saneNormalised(through) != through)
        return true;   // only plain days are read as they stand
    const std::int64_t first = CivilDateSteps::monthIndex(from.year, from.month);
    const std::int64_t last = CivilDateSteps::monthIndex(through.year, through.month);
    if (last - first > 24)
        return true;
    for (std::int64_t index = first; index <= last; ++index) {
        const auto month = CivilDateSteps::yearMonth(index);
        if ((yearly && month.month != event.start.month) || CivilDateSteps::daysInMonth(month.year, month.month) < event.start.day)
            continue;
        const CivilDate candidate{month.year, month.month, event.start.day};
        if (candidate >= from && candidate <= through)
            return true;
    }
    return false;
}

// Calls `take(event, day)` for every instance of the window `from` through `through`, in the order
// `instances` returns them; `day` is the instance's first day. An event for which `handled(event)`
// is true is left to the caller.
template <class Take, class Handled = bool (*)(const EventItem&)>
void forEachInstance(std::span<const EventItem> events, const CivilDate& from, const CivilDate& through, Take take,
                     Handled handled = [](const EventItem&) { return false; })
{
    if (through < from)
        return;
    const auto throughDay = CivilDateSteps::saneDayNumber(through);
    // The look-back of a window; most events last one day, so the one of span 0 is worked out once.
    struct LookBack {
        CivilDate day;
        std::optional<std::int64_t> number;   // none when the engine would refuse the day
    };
    const auto lookBackOf = [&](std::int64_t span) {
        const CivilDate day = EventAlerts::addingDays(-span, from);
        return LookBack{day, CivilDateSteps::saneNormalised(day) ? CivilDateSteps::saneDayNumber(day) : std::nullopt};
    };
    const LookBack sameDay = lookBackOf(0);
    for (const EventItem& event : events) {
        if (handled(event))
            continue;
        const std::int64_t span = EventExpansion::coveredSpanDays(event);
        const LookBack lookBack = span == 0 ? sameDay : lookBackOf(span);
        if (!EventExpansion::repeats(event)) {
            if (event.start >= lookBack.day && event.start <= through)
                take(event, event.start);
            continue;
        }
        if (lookBack.number && throughDay
            && stepDays(event, *lookBack.number, *throughDay,
                        [&](std::int64_t day) { take(event, *CivilDate::fromDayNumber(day)); }))
            continue;
        if (!mayStartWithin(event, lookBack.day, through))
            continue;
        const std::int64_t horizon = EventAlerts::daysBetween(lookBack.day, through);
        for (const CivilDate& day : EventAlerts::occurrences(event, lookBack.day, horizon, horizon + 1))
            take(event, day);
    }
}

// At least as many instances as `event` has in a window of `days` days, usually a few more: the space
// reserved for them.
std::int64_t expectedInstances(const EventItem& event, std::int64_t days)
{
    if (!EventExpansion::repeats(event))
        return 1;
    switch (event.recurrence) {
    case EventItem::Recurrence::daily: return days + 1;
    case EventItem::Recurrence::weekly: return days / 7 + 2;
    case EventItem::Recurrence::monthly: return days / 28 + 2;
    case EventItem::Recurrence::yearly: return days / 365 + 2;
    default: return 1;
    }
}


// Windows of the density longer than this are counted through the recurrence engine alone.
constexpr std::int64_t densityTallyDays = 4000;

} // namespace

bool EventExpansion::repeats(const EventItem& event) noexcept
{
    return event.source == EventItem::Source::local && event.recurrence != EventItem::Recurrence::none
           && event.recurrence != EventItem::Recurrence::custom;
}

std::int64_t EventExpansion::spanDays(const EventItem& event) noexcept
{
    if (event.end == event.start)
        return 0;   // most events: no day numbers needed
    return std::clamp<std::int64_t>(EventAlerts::daysBetween(event.start, event.end), 0, maxSpanDays);
}

std::int64_t EventExpansion::coveredSpanDays(const EventItem& event) noexcept
{
    const std::int64_t span = spanDays(event);
    return span > 0 && !event.isAllDay && event.endMinutes == 0 ? span - 1 : span;
}

CivilDate EventExpansion::lastCoveredDay(const EventItem& event, const CivilDate& start)
{
    return EventAlerts::addingDays(coveredSpanDays(event), start);
}

EventItem EventExpansion::shifted(const EventItem& event, const CivilDate& day)
{
    EventItem copy = event;
    copy.start = day;
    copy.end = EventAlerts::addingDays(spanDays(event), day);
    return copy;
}

std::vector<EventItem> EventExpansion::instances(std::span<const EventItem> events, const CivilDate& from,
                                                 const CivilDate& through)
{
    std::vector<EventItem> result;
    forEachInstance(events, from, through, [&](const EventItem& event, const CivilDate& day) {
        result.push_back(repeats(event) ? shifted(event, day) : event);
    });
    return result;
}

std::vector<EventExpansion::Occurrence> EventExpansion::occurrences(std::span<const EventItem> events,
                                                                    const CivilDate& from, const CivilDate& through)
{
    std::vector<Occurrence> result;
    if (through < from)
        return result;
    const std::int64_t days = EventAlerts::daysBetween(from, through);
    std::int64_t expected = 0;
    for (const EventItem& event : events)
        expected += expectedInstances(event, days + coveredSpanDays(event));
    result.reserve(static_cast<std::size_t>(std::min<std::int64_t>(expected, 4'000'000)));
    const EventItem* const first = events.data();
    forEachInstance(events, from, through, [&](const EventItem& event, const CivilDate& day) {
        const auto series = static_cast<std::uint32_t>(&event - first);
        result.push_back({series, day, repeats(event) ? EventAlerts::addingDays(spanDays(event), day) : event.end});
    });
    return result;
}

EventExpansion::DensityPlan::DensityPlan(std::span<const EventItem> events)
{
    m_events.reserve(events.size());
    for (const EventItem& event : events) {
        Planned planned;
        planned.span = coveredSpanDays(event);
        planned.endDays = spanDays(event);
        const auto start = CivilDateSteps::saneNormalised(event.start);
        if (!repeats(event)) {
            if (start == event.start) {
                planned.kind = Kind::single;
                planned.startDay = *CivilDateSteps::saneDayNumber(*start);
            }
        } else {
            if (!start) {
                planned.kind = Kind::nothing;
            } else {
                switch (event.recurrence) {
                case EventItem::Recurrence::daily: planned.kind = Kind::stepped; planned.step = 1; break;
                case EventItem::Recurrence::weekly: planned.kind = Kind::stepped; planned.step = 7; break;
                case EventItem::Recurrence::monthly: planned.kind = Kind::monthly; break;
                default: planned.kind = Kind::yearly; break;
                }
                planned.start = *start;
                planned.startDay = *CivilDateSteps::saneDayNumber(*start);
                if (event.repeatUntil) {
                    planned.untilDay = CivilDateSteps::saneDayNumber(*event.repeatUntil);
                    planned.untilOutside = !planned.untilDay;
                }
                planned.excludedFirst = static_cast<std::uint32_t>(m_excluded.size());
                // Only a normal day matches an instance.
                for (const CivilDate& date : event.excludedDates) {
                    if (CivilDateSteps::saneNormalised(date) == date)
                        m_excluded.push_back(*CivilDateSteps::saneDayNumber(date));
                }
                std::sort(m_excluded.begin() + planned.excludedFirst, m_excluded.end());
                planned.excludedCount = static_cast<std::uint32_t>(m_excluded.size() - planned.excludedFirst);
            }
        }
        m_events.push_back(planned);
    }
}

namespace {

// The window as day numbers where a plan made of `events` reads it: plain days well inside the sane
// years, where no look-back leaves them, and not too long; none elsewhere, where the recurrence engine
// reads it alone.
std::optional<std::pair<std::int64_t, std::int64_t>> planWindow(const EventExpansion::DensityPlan& plan,
                                                                std::span<const EventItem> events,
                                                                const CivilDate& from, const CivilDate& through)
{
    const auto fromDay = CivilDateSteps::saneDayNumber(from);
    const auto throughDay = CivilDateSteps::saneDayNumber(through);
    if (plan.size() != events.size() || through < from || !fromDay || !throughDay
        || *throughDay - *fromDay > densityTallyDays || *CivilDate::fromDayNumber(*fromDay) != from
        || *CivilDate::fromDayNumber(*throughDay) != through || std::abs(from.year) > CivilDateSteps::saneYearLimit - 1000
        || std::abs(through.year) > CivilDateSteps::saneYearLimit - 1000)
        return std::nullopt;
    return std::pair{*fromDay, *throughDay};
}

// The days a monthly (or, with `yearly`, yearly) series from `start` begins on from `low` through
// `endDay`, as the recurrence engine forms them: from the start's day of the month, a month too short
// for it skipped, never clamped.
template <class Visit>
void visitMonthStarts(bool yearly, const CivilDate& start, std::int64_t low, std::int64_t endDay, Visit visit)
{
    if (low > endDay)
        return;
    const CivilDate lowDate = *CivilDate::fromDayNumber(low);
    const CivilDate endDate = *CivilDate::fromDayNumber(endDay);
    const std::int64_t last = CivilDateSteps::monthIndex(endDate.year, endDate.month);
    for (std::int64_t index = CivilDateSteps::monthIndex(lowDate.year, lowDate.month); index <= last; ++index) {
        const auto month = CivilDateSteps::yearMonth(index);
        if ((yearly && month.month != start.month) || CivilDateSteps::daysInMonth(month.year, month.month) < start.day)
            continue;
        const std::int64_t day = *CivilDateSteps::saneDayNumber({month.year, month.month, start.day});
        if (day >= low && day <= endDay)
            visit(day);
    }
}

// Adds to `counts` every day of the window that an instance covers, one that began before it included,
// for the events whose `handled(event)` is false.
template <class Handled>
void countCoveredDays(std::span<const EventItem> events, const CivilDate& from, const CivilDate& through,
                      std::map<CivilDate, std::int64_t>& counts, Handled handled)
{
    forEachInstance(events, from, through, [&](const EventItem& event, const CivilDate& day) {
        const std::int64_t span = EventExpansion::coveredSpanDays(event);
        CivilDate covered = day;
        std::int64_t left = span;
        if (covered < from) {
            const std::int64_t before = EventAlerts::daysBetween(covered, from);
            if (before > left)
                return;
            covered = from;
            left -= before;
        }
        for (; left >= 0 && covered <= through; --left, covered = EventAlerts::addingDays(1, covered))
            ++counts[covered];
    }, handled);
}

} // namespace

std::map<CivilDate, std::int64_t> EventExpansion::density(std::span<const EventItem> events, const CivilDate& from,
                                                          const CivilDate& through)
{
    return density(DensityPlan(events), events, from, through);
}

std::map<CivilDate, std::int64_t> EventExpansion::density(const DensityPlan& plan, std::span<const EventItem> events,
                                                          const CivilDate& from, const CivilDate& through)
{
    std::map<CivilDate, std::int64_t> counts;
    const auto window = planWindow(plan, events, from, through);
    if (!window) {
        countCoveredDays(events, from, through, counts, [](const EventItem&) { return false; });
        return counts;
    }
    const std::optional<std::int64_t> fromDay = window->first;
    const std::optional<std::int64_t> throughDay = window->second;
    // Single days and series are counted in day numbers, as the starts and ends of their covered days in
    // a tally of the window's days; the rest go through the recurrence engine.
    const std::int64_t windowDays = *throughDay - *fromDay + 1;
    std::vector<std::int64_t> changes(static_cast<std::size_t>(windowDays + 1), 0);
    const auto tally = [&](std::int64_t day, std::int64_t span) {
        const std::int64_t first = std::max(day, *fromDay);
        const std::int64_t last = std::min(day + span, *throughDay);
        if (first > last)
            return;
        ++changes[static_cast<std::size_t>(first - *fromDay)];
        --changes[static_cast<std::size_t>(last - *fromDay + 1)];
    };
    // The starts of a daily or weekly series put a run of equal steps, one a day or one a week, into
    // `changes`; such runs are kept as their two ends here, in one list per beat, so a series costs the
    // same whatever the window's length.
    std::vector<std::int64_t> dailyRuns(static_cast<std::size_t>(windowDays), 0);
    std::vector<std::int64_t> weeklyRuns(static_cast<std::size_t>(windowDays), 0);
    const auto run = [&](std::int64_t step, std::int64_t firstOffset, std::int64_t lastOffset, std::int64_t change) {
        if (firstOffset > lastOffset || firstOffset >= windowDays)
            return;
        std::vector<std::int64_t>& runs = step == 1 ? dailyRuns : weeklyRuns;
        runs[static_cast<std::size_t>(firstOffset)] += change;
        // A run past the window's last day never ends within what is read.
        if (lastOffset + step < windowDays)
            runs[static_cast<std::size_t>(lastOffset + step)] -= change;
    };
    // The same as `tally(day, span)` for every `step`-th day from `first` through `lastStart`; `first`
    // covers the window's first day or a later one.
    const auto tallyRun = [&](std::int64_t first, std::int64_t lastStart, std::int64_t step, std::int64_t span) {
        const std::int64_t last = std::min(lastStart, *throughDay);
        if (first > last)
            return;
        const std::int64_t lastOnBeat = first + (last - first) / step * step;
        std::int64_t inside = first;
        if (inside < *fromDay) {
            // Begun before the window: counted from its first day.
            changes[0] += (std::min(lastOnBeat, *fromDay - 1) - first) / step + 1;
            inside += (*fromDay - inside + step - 1) / step * step;
        }
        run(step, inside - *fromDay, lastOnBeat - *fromDay, 1);
        run(step, first + span + 1 - *fromDay, lastOnBeat + span + 1 - *fromDay, -1);
    };
    // The window's months and those of a short look-back before it, for the monthly and yearly series.
    constexpr std::int64_t monthsLookBackDays = 62;
    struct MonthOfWindow {
        std::int64_t month = 1;
        std::int64_t days = 0;
        std::int64_t firstDay = 0;
    };
    std::vector<MonthOfWindow> months;
    const std::int64_t monthsFromDay = *fromDay - monthsLookBackDays;
    {
        const CivilDate low = *CivilDate::fromDayNumber(monthsFromDay);
        const std::int64_t last = CivilDateSteps::monthIndex(through.year, through.month);
        for (std::int64_t index = CivilDateSteps::monthIndex(low.year, low.month); index <= last; ++index) {
            const auto month = CivilDateSteps::yearMonth(index);
            months.push_back({month.month, CivilDateSteps::daysInMonth(month.year, month.month),
                              *CivilDateSteps::saneDayNumber({month.year, month.month, 1})});
        }
    }
    // The days a monthly or yearly series starts on from `low` through `endDay`, as the recurrence engine
    // forms them: from the start's day of the month, a month too short for it skipped, never clamped.
    const auto visitMonths = [&](const DensityPlan::Planned& planned, std::int64_t low, std::int64_t endDay,
                                 auto visit) {
        if (low > endDay)
            return;
        const bool yearly = planned.kind == DensityPlan::Kind::yearly;
        if (low >= monthsFromDay && endDay <= *throughDay) {
            for (const MonthOfWindow& month : months) {
                if ((yearly && month.month != planned.start.month) || month.days < planned.start.day)
                    continue;
                const std::int64_t day = month.firstDay + planned.start.day - 1;
                if (day > endDay)
                    break;
                if (day >= low)
                    visit(day);
            }
            return;
        }
        visitMonthStarts(yearly, planned.start, low, endDay, visit);
    };
    const auto planCounts = [&](std::size_t index) { return plan.handles(index, *fromDay, *throughDay); };
    bool engineCounts = false;
    for (std::size_t index = 0; index < events.size(); ++index) {
        const DensityPlan::Planned& planned = plan.m_events[index];
        if (!planCounts(index)) {
            engineCounts = true;
            continue;
        }
        if (planned.kind == DensityPlan::Kind::nothing)
            continue;
        const std::int64_t lookBackDay = *fromDay - planned.span;
        if (planned.kind == DensityPlan::Kind::single) {
            if (planned.startDay >= lookBackDay && planned.startDay <= *throughDay)
                tally(planned.startDay, planned.span);
            continue;
        }
        const auto range = plan.starts(index, events, lookBackDay, *throughDay);
        if (!range)
            continue;
        const std::int64_t low = range->low;
        const std::int64_t endDay = range->endDay;
        const auto excludedBegin = plan.m_excluded.begin() + planned.excludedFirst;
        const auto excludedEnd = excludedBegin + planned.excludedCount;
        if (planned.kind == DensityPlan::Kind::stepped) {
            // Every start on the beat between two excluded days on it begins an instance.
            const std::int64_t step = planned.step;
            std::int64_t runStart = planned.startDay + (low - planned.startDay + step - 1) / step * step;
            for (auto next = std::lower_bound(excludedBegin, excludedEnd, low); next != excludedEnd && *next <= endDay;
                 ++next) {
                if ((*next - planned.startDay) % step != 0)
                    continue;
                tallyRun(runStart, *next - step, step, planned.span);
                runStart = *next + step;
            }
            tallyRun(runStart, endDay, step, planned.span);
            continue;
        }
        visitMonths(planned, low, endDay, [&](std::int64_t day) {
            if (!std::binary_search(excludedBegin, excludedEnd, day))
                tally(day, planned.span);
        });
    }
    if (engineCounts) {
        const EventItem* const first = events.data();
        countCoveredDays(events, from, through, counts,
                         [&](const EventItem& event) { return planCounts(static_cast<std::size_t>(&event - first)); });
    }
    std::int64_t running = 0;
    for (std::int64_t offset = 0; offset < windowDays; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (offset >= 1)
            dailyRuns[at] += dailyRuns[at - 1];
        if (offset >= 7)
            weeklyRuns[at] += weeklyRuns[at - 7];
        running += changes[at] + dailyRuns[at] + weeklyRuns[at];
        if (running != 0)
            counts.emplace_hint(counts.end(), *CivilDate::fromDayNumber(*fromDay + offset), 0)->second += running;
    }
    return counts;
}

bool EventExpansion::DensityPlan::handles(std::size_t index, std::int64_t fromDay, std::int64_t throughDay) const
{
    const Planned& planned = m_events[index];
    return planned.kind == Kind::single
           || (planned.kind != Kind::engine && throughDay - (fromDay - planned.span) <= EventAlerts::maxWindowDays);
}

std::optional<EventExpansion::DensityPlan::Starts> EventExpansion::DensityPlan::starts(std::size_t index,
                                                                                     std::span<const EventItem> events,
                                                                                     std::int64_t lookBackDay,
                                                                                     std::int64_t throughDay) const
{
    const Planned& planned = m_events[index];
    std::int64_t endDay = throughDay;
    if (planned.untilDay)
        endDay = std::min(endDay, *planned.untilDay);
    else if (planned.untilOutside && *events[index].repeatUntil < *CivilDate::fromDayNumber(lookBackDay))
        return std::nullopt;   // an end far in the past; one far in the future ends nothing
    return Starts{std::max(planned.startDay, lookBackDay), endDay};
}

std::vector<EventExpansion::Occurrence> EventExpansion::occurrences(const DensityPlan& plan,
                                                                    std::span<const EventItem> events,
                                                                    const CivilDate& from, const CivilDate& through)
{
    const auto window = planWindow(plan, events, from, through);
    if (!window)
        return occurrences(events, from, through);
    const auto [fromDay, throughDay] = *window;
    std::vector<Occurrence> result;
    for (std::size_t index = 0; index < events.size(); ++index) {
        const auto series = static_cast<std::uint32_t>(index);
        const EventItem& event = events[index];
        const DensityPlan::Planned& planned = plan.m_events[index];
        if (!plan.handles(index, fromDay, throughDay)) {
            for (const Occurrence& found : occurrences(events.subspan(index, 1), from, through))
                result.push_back({series, found.start, found.end});
            continue;
        }
        if (planned.kind == DensityPlan::Kind::nothing)
            continue;
        const std::int64_t lookBackDay = fromDay - planned.span;
        if (planned.kind == DensityPlan::Kind::single) {
            if (planned.startDay >= lookBackDay && planned.startDay <= throughDay)
                result.push_back({series, event.start, event.end});
            continue;
        }
        const auto range = plan.starts(index, events, lookBackDay, throughDay);
        if (!range)
            continue;
        const auto excludedBegin = plan.m_excluded.begin() + planned.excludedFirst;
        const auto excludedEnd = excludedBegin + planned.excludedCount;
        const auto take = [&](std::int64_t day) {
            if (!std::binary_search(excludedBegin, excludedEnd, day))
                result.push_back(
                    {series, *CivilDate::fromDayNumber(day), *CivilDate::fromDayNumber(day + planned.endDays)});
        };
        if (planned.kind == DensityPlan::Kind::stepped) {
            const std::int64_t step = planned.step;
            const std::int64_t first = planned.startDay + (range->low - planned.startDay + step - 1) / step * step;
            for (std::int64_t day = first; day <= range->endDay; day += step)
                take(day);
            continue;
        }
        visitMonthStarts(planned.kind == DensityPlan::Kind::yearly, planned.start, range->low, range->endDay, take);
    }
    return result;
}

EventExpansion::Window EventExpansion::monthGridWindow(std::int64_t year, std::int64_t month) noexcept
{
    const CivilDate first{year, month, 1};
    return {EventAlerts::addingDays(-7, first), EventAlerts::addingDays(44, first)};
}

std::vector<EventItem> EventExpansion::listItems(std::span<const EventItem> events, const CivilDate& today)
{
    std::vector<EventItem> result;
    const std::vector<Occurrence> found = listOccurrences(events, today);
    result.reserve(found.size());
    for (const Occurrence& occurrence : found) {
        const EventItem& event = events[occurrence.series];
        result.push_back(repeats(event) ? shifted(event, occurrence.start) : event);
    }
    return result;
}

std::vector<EventExpansion::Occurrence> EventExpansion::listOccurrences(std::span<const EventItem> events,
                                                                        const CivilDate& today)
{
    std::vector<Occurrence> result;
    visitListOccurrences(events, today, [&result](const Occurrence& occurrence) { result.push_back(occurrence); });
    return result;
}

void EventExpansion::visitListOccurrences(std::span<const EventItem> events, const CivilDate& today,
                                          const std::function<void(const Occurrence&)>& visit)
{
    for (std::size_t index = 0; index < events.size(); ++index) {
        const EventItem& event = events[index];
        const auto series = static_cast<std::uint32_t>(index);
        if (!repeats(event)) {
            visit({series, event.start, event.end});
            continue;
        }
        // Still running today: begun as many days back as it covers after its first.
        const std::int64_t covered = coveredSpanDays(event);
        const std::int64_t horizon = covered + listHorizonDays;
        auto days = EventAlerts::occurrences(event, EventAlerts::addingDays(-covered, today), horizon, horizon + 1);
        if (days.empty()) {
            const std::int64_t untilEnd =
                std::max<std::int64_t>(0, EventAlerts::daysBetween(today, CivilDateSteps::lastCoveredDay));
            days = EventAlerts::occurrences(event, today, untilEnd, 1);
        }
        const std::int64_t span = spanDays(event);
        for (const CivilDate& day : days)
            visit({series, day, EventAlerts::addingDays(span, day)});
    }
}

} // namespace VeltraneUI

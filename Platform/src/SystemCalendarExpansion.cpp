#include "SystemCalendarExpansion.h"

#include <CalendarCore/CivilDate.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <set>
#include <string>

namespace Platform {

namespace {

using SystemCalendarCodec::dayOfUnixDays;
using SystemCalendarCodec::floorDivide;
using SystemCalendarCodec::hasByParts;
using SystemCalendarCodec::ReadEvent;
using SystemCalendarCodec::saneTime;
using SystemCalendarCodec::unixDays;
using SystemCalendarCodec::wallInSeries;
using SystemCalendarCodec::wallSeconds;
using SystemCalendarCodec::icalTimeOfWall;

struct IcalRecurFree {
    void operator()(icalrecur_iterator* i) const noexcept { icalrecur_iterator_free(i); }
};
using RecurIterator = std::unique_ptr<icalrecur_iterator, IcalRecurFree>;

// A first step slower than the rule's whole time marks a rule that searches: it is dropped, not
// waited for again.
constexpr int firstSteps = 4;

bool isSet(const short* values)
{
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

template <class Accept>
bool allValues(const short* values, int size, Accept&& accept)
{
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        if (!accept(static_cast<int>(values[i])))
            return false;
    return true;
}

bool isSubDaily(icalrecurrencetype_frequency frequency)
{
    return frequency == ICAL_SECONDLY_RECURRENCE || frequency == ICAL_MINUTELY_RECURRENCE
        || frequency == ICAL_HOURLY_RECURRENCE;
}

// The months a rule names, all twelve when it names none.
std::set<int> monthsOf(const icalrecurrencetype& rule)
{
    std::set<int> months;
    allValues(rule.by_month, ICAL_BY_MONTH_SIZE, [&](int value) {
        months.insert(icalrecurrencetype_month_month(static_cast<short>(value)));
        return true;
    });
    if (months.empty())
        for (int month = 1; month <= 12; ++month)
            months.insert(month);
    return months;
}

// False when BYMONTHDAY names no day that any month of BYMONTH has (30 February).
bool monthDaysCanOccur(const icalrecurrencetype& rule, const std::set<int>& months)
{
    if (!isSet(rule.by_month_day))
        return true;
    int mostDays = 0;
    for (const int month : months)
        if (month >= 1 && month <= 12)
            mostDays = std::max(mostDays, CalendarCore::daysInMonth(2000, month));
    return !allValues(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE,
                      [&](int day) { return std::abs(day) < 1 || std::abs(day) > mostDays; });
}

// False when no BYYEARDAY falls in a month of BYMONTH, in a common or a leap year.
bool yearDaysCanOccur(const icalrecurrencetype& rule, const std::set<int>& months)
{
    if (!isSet(rule.by_year_day) || !isSet(rule.by_month))
        return true;
    return !allValues(rule.by_year_day, ICAL_BY_YEARDAY_SIZE, [&](int yearDay) {
        for (const int year : {2001, 2004}) {
            const int length = CalendarCore::isLeapYear(year) ? 366 : 365;
            const int dayOfYear = yearDay > 0 ? yearDay : length + 1 + yearDay;
            if (dayOfYear < 1 || dayOfYear > length)
                continue;
            const auto day = CalendarCore::CivilDate::shifted(year, 1, 1, dayOfYear - 1);
            if (day && months.contains(static_cast<int>(day->month)))
                return false;
        }
        return true;
    });
}

// Rules known to search without finding, by rule text and start, so that a read after a change of
// the folder does not wait for them again.
class UnreadableRules {
public:
    static std::string key(const icalrecurrencetype& rule, std::int64_t startWall)
    {
        char* text = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule));
        std::string out = (text ? text : "") + std::string("@") + std::to_string(startWall);
        std::free(text);
        return out;
    }
    bool contains(const std::string& key) const
    {
        const std::lock_guard lock(m_mutex);
        return m_keys.contains(key);
    }
    void insert(const std::string& key)
    {
        const std::lock_guard lock(m_mutex);
        if (m_keys.size() >= 4096)
            m_keys.clear();
        m_keys.insert(key);
    }

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_keys;
};

UnreadableRules& unreadableRules()
{
    static UnreadableRules rules;
    return rules;
}

// The occurrences a rule yields in [startWall, startWall + span), or none when counting them takes
// more than `maxSteps` steps.
std::optional<std::int64_t> occurrencesWithin(icalrecurrencetype rule, const ReadEvent& series, std::int64_t span,
                                              int maxSteps)
{
    rule.count = 0;
    rule.until = icaltime_null_time();
    RecurIterator iterator(icalrecur_iterator_new(rule, icalTimeOfWall(series.startWall, series.isDate)));
    if (!iterator)
        return std::nullopt;
    std::int64_t found = 0;
    for (int steps = 0; steps <= maxSteps; ++steps) {
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || wallSeconds(next) >= series.startWall + span)
            return found;
        if (wallSeconds(next) >= series.startWall)
            ++found;
    }
    return std::nullopt;
}

// For MONTHLY and YEARLY rules without COUNT: a start moved by whole intervals to shortly before
// `jumpWall`, on a day its month has, or none.
std::optional<std::int64_t> movedByMonths(const icalrecurrencetype& rule, const ReadEvent& series, std::int64_t jumpWall)
{
    const std::int64_t monthsPerStep = std::max<std::int64_t>(rule.interval, 1) * (rule.freq == ICAL_YEARLY_RECURRENCE ? 12 : 1);
    const std::int64_t startDays = floorDivide(series.startWall, 86400);
    const std::int64_t secondOfDay = series.startWall - startDays * 86400;
    const CalendarCore::CivilDate start = dayOfUnixDays(startDays);
    const CalendarCore::CivilDate jump = dayOfUnixDays(floorDivide(jumpWall, 86400));
    const std::int64_t startMonths = start.year * 12 + start.month - 1;
    const std::int64_t steps = (jump.year * 12 + jump.month - 1 - startMonths) / monthsPerStep - 1;
    for (std::int64_t k = steps; k > 0 && k > steps - 60; --k) {
        const std::int64_t months = startMonths + k * monthsPerStep;
        const std::int64_t year = floorDivide(months, 12);
        const std::int64_t month = months - year * 12 + 1;
        if (start.day <= CalendarCore::daysInMonth(year, month))
            return unixDays({year, month, start.day}) * 86400 + secondOfDay;
    }
    return std::nullopt;
}

} // namespace

SystemCalendarExpansion::SystemCalendarExpansion()
    : SystemCalendarExpansion(Limits{})
{
}

SystemCalendarExpansion::SystemCalendarExpansion(Limits limits)
    : m_limits(limits)
    , m_deadline(std::chrono::steady_clock::now() + limits.timePerRead)
{
}

bool SystemCalendarExpansion::exhausted() const noexcept
{
    return m_occurrences >= m_limits.occurrencesPerRead || std::chrono::steady_clock::now() > m_deadline;
}

bool SystemCalendarExpansion::isReadableRule(const icalrecurrencetype& rule)
{
    const bool monthly = rule.freq == ICAL_MONTHLY_RECURRENCE;
    const bool yearly = rule.freq == ICAL_YEARLY_RECURRENCE;
    const auto within = [](int low, int high) { return [=](int v) { return v >= low && v <= high; }; };
    const auto signedWithin = [](int high) { return [=](int v) { return v != 0 && std::abs(v) <= high; }; };
    const std::set<int> months = monthsOf(rule);
    // The n-th weekday of a month is at most the fifth; of a year, the 53rd.
    const int mostWeekdays = monthly || isSet(rule.by_month) ? 5 : 53;
    return allValues(rule.by_second, ICAL_BY_SECOND_SIZE, within(0, 60))
        && allValues(rule.by_minute, ICAL_BY_MINUTE_SIZE, within(0, 59))
        && allValues(rule.by_hour, ICAL_BY_HOUR_SIZE, within(0, 23))
        && std::all_of(months.begin(), months.end(), [](int m) { return m >= 1 && m <= 12; })
        && allValues(rule.by_day, ICAL_BY_DAY_SIZE, [&](int value) {
               const int position = icalrecurrencetype_day_position(static_cast<short>(value));
               const int weekday = icalrecurrencetype_day_day_of_week(static_cast<short>(value));
               return weekday >= 1 && weekday <= 7
                   && (position == 0 || !(monthly || yearly) || std::abs(position) <= mostWeekdays);
           })
        && allValues(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE, signedWithin(31))
        && allValues(rule.by_year_day, ICAL_BY_YEARDAY_SIZE, signedWithin(366))
        && allValues(rule.by_week_no, ICAL_BY_WEEKNO_SIZE, signedWithin(53))
        && allValues(rule.by_set_pos, ICAL_BY_SETPOS_SIZE, signedWithin(366))
        && monthDaysCanOccur(rule, months) && yearDaysCanOccur(rule, months);
}

std::vector<std::int64_t> SystemCalendarExpansion::occurrenceWalls(const ReadEvent& series, std::int64_t fromWall,
                                                                   std::int64_t throughWall,
                                                                   const std::function<bool(std::int64_t wall)>& wanted,
                                                                   std::int64_t slackSeconds)
{
    std::set<std::int64_t> starts;
    const auto take = [&](std::int64_t wall) {
        if (wall + std::max<std::int64_t>(series.durationSeconds, 1) > fromWall && wall <= throughWall && wanted(wall)
            && starts.insert(wall).second)
            ++m_occurrences;
    };
    take(series.startWall);
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_RRULE_PROPERTY)) {
        if (exhausted())
            break;
        if (!expandRule(icalproperty_get_rrule(p), series, fromWall, throughWall, slackSeconds, take,
                        [&] { return starts.size(); }))
            ++m_droppedRules;
    }
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        const icaltimetype t = saneTime(value.time) ? value.time : value.period.start;
        if (saneTime(t))
            take(wallInSeries(p, t, series));
    }
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        if (!saneTime(t))
            continue;
        if (t.is_date && !series.isDate) {
            // A date excludes every start on that day.
            const std::int64_t day = floorDivide(wallSeconds(t), 86400);
            std::erase_if(starts, [&](std::int64_t wall) { return floorDivide(wall, 86400) == day; });
        } else {
            starts.erase(wallInSeries(p, t, series));
        }
    }
    std::vector<std::int64_t> out(starts.begin(), starts.end());
    if (out.size() > static_cast<std::size_t>(m_limits.occurrencesPerSeries))
        out.resize(static_cast<std::size_t>(m_limits.occurrencesPerSeries));
    return out;
}

bool SystemCalendarExpansion::expandRule(icalrecurrencetype rule, const ReadEvent& series, std::int64_t fromWall,
                                         std::int64_t throughWall, std::int64_t slackSeconds,
                                         const std::function<void(std::int64_t)>& take,
                                         const std::function<std::size_t()>& takenCount)
{
    if (rule.freq == ICAL_NO_RECURRENCE)
        return true;
    const bool subDaily = isSubDaily(rule.freq);
    // Faster than daily with BY-parts libical may search for centuries inside one step.
    if ((subDaily && hasByParts(rule)) || !isReadableRule(rule))
        return false;
    const std::string key = UnreadableRules::key(rule, series.startWall);
    if (unreadableRules().contains(key))
        return false;
    if (!icaltime_is_null_time(rule.until)) {
        // UNTIL in UTC bounds wall times of the series' zone.
        std::int64_t untilWall = wallSeconds(rule.until);
        if (icaltime_is_utc(rule.until) && !series.isDate)
            untilWall = SystemCalendarCodec::wallOfInstant(untilWall, *series.zone.zone);
        rule.until = icalTimeOfWall(untilWall, series.isDate || rule.until.is_date);
        if (series.isDate)
            rule.until.is_date = 1;
    }
    // A rule of whole seconds, minutes, hours, days or weeks yields the same set from any start
    // moved by whole periods, so the walk starts a period before the window instead of at DTSTART;
    // the moved start itself lies before the window and is never taken. With COUNT the occurrences
    // skipped are counted off: one a period without BY-parts; with BY-parts that repeat with the
    // week, as many in every cycle as in the first. MONTHLY and YEARLY rules without COUNT move by
    // whole intervals.
    std::int64_t firstWall = series.startWall;
    const std::int64_t unit = rule.freq == ICAL_SECONDLY_RECURRENCE ? 1
                            : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                            : rule.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                            : rule.freq == ICAL_DAILY_RECURRENCE    ? 86400
                            : rule.freq == ICAL_WEEKLY_RECURRENCE   ? 7 * 86400
                                                                    : 0;
    const std::int64_t period = unit * std::max<std::int64_t>(rule.interval, 1);
    const std::int64_t slack = period > 0 ? std::min<std::int64_t>(slackSeconds, 64 * period) : slackSeconds;
    const std::int64_t jumpWall = fromWall + slackSeconds - slack - series.durationSeconds - std::max<std::int64_t>(period, 0) - 1;
    const bool repeatsWithWeek = !isSet(rule.by_month) && !isSet(rule.by_month_day) && !isSet(rule.by_year_day)
                              && !isSet(rule.by_week_no) && !isSet(rule.by_set_pos)
                              && allValues(rule.by_day, ICAL_BY_DAY_SIZE, [](int value) {
                                     return icalrecurrencetype_day_position(static_cast<short>(value)) == 0;
                                 });
    if (period > 0 && jumpWall > series.startWall && (rule.count == 0 || !hasByParts(rule))) {
        const std::int64_t periods = (jumpWall - series.startWall) / period;
        if (rule.count > 0) {
            if (periods >= rule.count)
                return true;
            rule.count -= static_cast<int>(periods);
        }
        firstWall += periods * period;
    } else if (period > 0 && jumpWall > series.startWall && repeatsWithWeek) {
        const std::int64_t cycle = isSet(rule.by_day) ? std::lcm(period, std::int64_t{7 * 86400}) : period;
        const std::int64_t cycles = (jumpWall - series.startWall) / cycle;
        if (cycles >= 2) {
            if (const auto perCycle = occurrencesWithin(rule, series, cycle, m_limits.stepsPerRule); perCycle && *perCycle > 0) {
                if (cycles * *perCycle >= rule.count)
                    return true;
                rule.count -= static_cast<int>(cycles * *perCycle);
                firstWall += cycles * cycle;
            }
        }
    } else if (period == 0 && rule.count == 0 && jumpWall > series.startWall) {
        if (const auto moved = movedByMonths(rule, series, jumpWall))
            firstWall = *moved;
    }
    if (subDaily && m_fastOccurrences >= m_limits.fastOccurrencesPerRead)
        return true;
    RecurIterator iterator(icalrecur_iterator_new(rule, icalTimeOfWall(firstWall, series.isDate)));
    if (!iterator)
        return true;
    const std::int64_t occurrencesBefore = m_occurrences;
    const int maxSteps = subDaily ? m_limits.stepsPerFastRule : m_limits.stepsPerRule;
    const auto ruleDeadline = std::min(m_deadline, std::chrono::steady_clock::now() + m_limits.timePerRule);
    std::size_t taken = 0;
    for (int steps = 1; steps <= maxSteps; ++steps) {
        const auto before = steps <= firstSteps ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (steps <= firstSteps) {
            // A rule that searches long for its first steps, or finds nothing at all from its own
            // start, cannot be read: it is dropped now and skipped at every later read.
            const bool slow = std::chrono::steady_clock::now() - before > m_limits.timePerRule;
            if (slow || (steps == 1 && firstWall == series.startWall && icaltime_is_null_time(next))) {
                unreadableRules().insert(key);
                return false;
            }
        }
        if (icaltime_is_null_time(next))
            break;
        const std::int64_t wall = wallSeconds(next);
        if (wall > throughWall)
            break;
        take(wall);
        taken = std::max(taken, takenCount());
        if (taken >= static_cast<std::size_t>(m_limits.occurrencesPerSeries) || m_occurrences >= m_limits.occurrencesPerRead
            || (steps % 16 == 0 && std::chrono::steady_clock::now() > ruleDeadline))
            break;
    }
    if (subDaily)
        m_fastOccurrences += m_occurrences - occurrencesBefore;
    return true;
}

} // namespace Platform

#include "Schedule/EventAlerts.h"

#include "Foundation/LocalizedText.h"
#include "Schedule/CivilDateSteps.h"
#include "Schedule/EventItem.h"
#include "Schedule/ScheduleCopy.h"
#include "Schedule/ZonedDay.h"

#include <CalendarCore/SystemTimeZone.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace VeltraneUI {

namespace {

using CivilDateSteps::daysInMonth;
using CivilDateSteps::monthIndex;
using CivilDateSteps::saneDayNumber;
using CivilDateSteps::saneNormalised;

// The window of one call, in day numbers and as days, with the series' start and the rule that decides
// which candidates are taken.
class Window {
public:
    Window(const EventItem& event, const CivilDate& start, const CivilDate& from, std::int64_t endDay,
           std::int64_t limit, std::vector<CivilDate>& result)
        : m_event(event), m_start(start), m_from(from), m_end(*CivilDate::fromDayNumber(endDay)),
          m_limit(limit), m_result(result)
    {
    }

    [[nodiscard]] const CivilDate& end() const noexcept { return m_end; }

    // Takes `candidate` when the window admits it; false once the result is full.
    bool offer(const CivilDate& candidate)
    {
        if (candidate >= m_from && candidate >= m_start && candidate <= m_end
            && !m_event.excludedDates.contains(candidate))
            m_result.push_back(candidate);
        return static_cast<std::int64_t>(m_result.size()) < m_limit;
    }

private:
    const EventItem& m_event;
    const CivilDate m_start;
    const CivilDate m_from;
    const CivilDate m_end;
    const std::int64_t m_limit;
    std::vector<CivilDate>& m_result;
};

void stepByDays(std::int64_t step, std::int64_t startDay, std::int64_t fromDay, std::int64_t endDay, Window& window)
{
    const std::int64_t k = std::max<std::int64_t>(0, fromDay - startDay);
    std::int64_t day = startDay + k / step * step;   // the last step on or before `from`: one jump, no walk
    while (day < fromDay || day < startDay)
        day += step;
    for (; day <= endDay; day += step) {
        if (!window.offer(*CivilDate::fromDayNumber(day)))
            return;
    }
}

void stepByMonths(const CivilDate& start, const CivilDate& from, const CivilDate& windowEnd, Window& window)
{
    const std::int64_t startMonth = monthIndex(start.year, start.month);
    // From the month before `from`'s, never before the start's; candidates are formed from year, month
    // and the start's day, so a series never drifts.
    const std::int64_t firstMonth = std::max(startMonth, monthIndex(from.year, from.month) - 1);
    const std::int64_t lastMonth = monthIndex(windowEnd.year, windowEnd.month);
    for (std::int64_t index = firstMonth; index <= lastMonth; ++index) {
        const auto month = CivilDateSteps::yearMonth(index);
        if (daysInMonth(month.year, month.month) < start.day)
            continue;   // too short: skipped, never clamped
        const CivilDate candidate{month.year, month.month, start.day};
        if (candidate > window.end() || !window.offer(candidate))
            return;
    }
}

void stepByYears(const CivilDate& start, const CivilDate& from, const CivilDate& windowEnd, Window& window)
{
    for (std::int64_t year = std::max(start.year, from.year - 1); year <= windowEnd.year + 1; ++year) {
        if (daysInMonth(year, start.month) < start.day)
            continue;   // 29 February outside leap years
        const CivilDate candidate{year, start.month, start.day};
        if (candidate > window.end() || !window.offer(candidate))
            return;
    }
}

} // namespace

std::vector<CivilDate> EventAlerts::occurrences(const EventItem& event, const CivilDate& from,
                                                std::int64_t horizonDays, std::int64_t limit)
{
    std::vector<CivilDate> result;
    const auto start = saneNormalised(event.start);
    const auto first = saneNormalised(from);
    if (horizonDays < 0 || limit < 1 || !start || !first)
        return result;

    const std::int64_t fromDay = *saneDayNumber(*first);
    const std::int64_t startDay = *saneDayNumber(*start);
    const std::int64_t windowEndDay = fromDay + std::min(horizonDays, maxWindowDays);
    std::int64_t endDay = windowEndDay;
    if (event.repeatUntil) {
        if (const auto until = saneDayNumber(*event.repeatUntil))
            endDay = std::min(endDay, *until);
        else if (*event.repeatUntil < *first)
            return result;   // an end far in the past; one far in the future ends nothing
    }
    if (endDay < fromDay)
        return result;

    Window window(event, *start, *first, endDay, std::min(limit, maxWindowDays + 1), result);
    const CivilDate windowEnd = *CivilDate::fromDayNumber(windowEndDay);
    switch (event.recurrence) {
    case EventItem::Recurrence::none:
    case EventItem::Recurrence::custom:
        if (*first <= *start)
            window.offer(*start);
        break;
    case EventItem::Recurrence::daily:
        stepByDays(1, startDay, fromDay, endDay, window);
        break;
    case EventItem::Recurrence::weekly:
        stepByDays(7, startDay, fromDay, endDay, window);
        break;
    case EventItem::Recurrence::monthly:
        stepByMonths(*start, *first, windowEnd, window);
        break;
    case EventItem::Recurrence::yearly:
        stepByYears(*start, *first, windowEnd, window);
        break;
    }
    return result;
}

} // namespace VeltraneUI

namespace VeltraneUI {

namespace {

constexpr LocalizedText allDayWord{
    .zhHant = "全天", .zhHK = {}, .zhHans = "全天", .en = "All-day", .ja = "終日", .ko = "종일"};
constexpr std::string_view separator = " \u00B7 ";

// The event's own zone, looked up once per name for one plan; the device's when the name is none.
class ZoneCache {
public:
    explicit ZoneCache(const CalendarCore::TimeZone& device) : m_device(device) {}

    const CalendarCore::TimeZone& zone(const std::string& name)
    {
        auto found = m_zones.find(name);
        if (found == m_zones.end())
            found = m_zones.emplace(name, CalendarCore::SystemTimeZone::named(name)).first;
        return found->second ? *found->second : m_device;
    }

private:
    const CalendarCore::TimeZone& m_device;
    std::map<std::string, std::unique_ptr<CalendarCore::SystemTimeZone>, std::less<>> m_zones;
};

bool takesAlerts(const EventItem& event)
{
    return event.source == EventItem::Source::local && event.alarmOffsetMinutes
           && *event.alarmOffsetMinutes >= 0 && *event.alarmOffsetMinutes <= EventAlerts::maxAlarmOffsetMinutes
           && !event.trimmedTitle().empty();
}

} // namespace

std::string EventAlerts::Planned::id() const
{
    return std::string(notificationNamespace) + eventID.toString(QUuid::WithoutBraces).toUpper().toStdString() + "#"
           + start.description();
}

std::vector<EventAlerts::Planned> EventAlerts::plan(std::span<const EventItem> events, std::int64_t now,
                                                    std::int64_t triggerTimeMinutes, std::int64_t capacity,
                                                    const CalendarCore::TimeZone& deviceTimeZone)
{
    std::vector<Planned> planned;
    const auto today = ZonedDay::civilDateAndMinutes(now, deviceTimeZone);
    if (!today || capacity <= 0)
        return planned;
    const CivilDate yesterday = addingDays(-1, today->date);
    ZoneCache zones(deviceTimeZone);

    for (const EventItem& event : events) {
        if (!takesAlerts(event))
            continue;
        const std::int64_t offsetSeconds = *event.alarmOffsetMinutes * 60;
        const CalendarCore::TimeZone& zone = event.isAllDay ? deviceTimeZone : zones.zone(event.timeZoneID);
        const std::int64_t minutes = event.isAllDay ? triggerTimeMinutes : event.startMinutes;
        std::int64_t planRemaining = maxPerEvent;
        for (const CivilDate& day : occurrences(event, yesterday, horizonDays + 1, 800)) {
            const auto startInstant = ZonedDay::instant(day, minutes, zone);
            if (!startInstant)
                continue;
            const std::int64_t fireInstant = *startInstant - offsetSeconds;
            if (fireInstant <= now)
                continue;
            const auto fire = ZonedDay::civilDateAndMinutes(fireInstant, deviceTimeZone);
            if (!fire)
                continue;
            planned.push_back({event.id, event.trimmedTitle(), day, event.startMinutes, event.isAllDay,
                               *event.alarmOffsetMinutes, fireInstant, FireComponents::at(fire->date, fire->minutes)});
            if (--planRemaining == 0)
                break;
        }
    }

    // Ids are compared once each, not rebuilt in every comparison.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(planned.size());
    for (std::size_t i = 0; i < planned.size(); ++i)
        order.emplace_back(planned[i].id(), i);
    std::ranges::stable_sort(order, [&](const auto& a, const auto& b) {
        return std::tie(planned[a.second].fireInstant, a.first) < std::tie(planned[b.second].fireInstant, b.first);
    });
    std::vector<Planned> result;
    for (const auto& entry : order) {
        if (static_cast<std::int64_t>(result.size()) == capacity)
            break;
        result.push_back(std::move(planned[entry.second]));
    }
    return result;
}

NotificationText EventAlerts::notificationText(const Planned& planned, Language language)
{
    std::string body;
    if (planned.isAllDay) {
        body = allDayWord(language);
    } else {
        const std::int64_t minutes = std::clamp<std::int64_t>(planned.startMinutes, 0, 1439);
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        body = time;
    }
    body += separator;
    body += planned.start.description();
    if (planned.offsetMinutes > 0) {
        body += separator;
        body += ScheduleCopy::alertText(planned.offsetMinutes, language);
    }
    return {planned.title, body};
}

} // namespace VeltraneUI

#include "CalendarGrid/WeekModel.h"

#include "CalendarGrid/DayDistance.h"
#include "CalendarGrid/MonthGrid.h"
#include "Foundation/LocalizedText.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"

#include <CalendarCore/Arithmetic.h>

#include <algorithm>
#include <tuple>

namespace VeltraneUI::WeekModel {

namespace {

constexpr std::int64_t minutesPerDay = 1440;

std::string yearMonthText(const CivilDate& date, Language language)
{
    static constexpr LocalizedText yearMonth{"{} 年 {} 月", {}, "{} 年 {} 月", "{}-{}", "{}年{}月", "{}년 {}월"};
    return fillIn(yearMonth(language), {std::to_string(date.year), std::to_string(date.month)});
}

std::string monthText(const CivilDate& date, Language language)
{
    static constexpr LocalizedText monthOnly{"{} 月", {}, "{} 月", "{}", "{}月", "{}월"};
    return fillIn(monthOnly(language), std::to_string(date.month));
}

} // namespace

std::string Slot::id() const
{
    return eventID + ":" + (occurrence ? occurrence->description() : std::string()) + ":" + day.description();
}

std::array<CivilDate, 7> days(const CivilDate& date, int firstWeekday) noexcept
{
    const std::int64_t n = date.dayNumber().value_or(CalendarCore::unixEpochDayNumber);
    const std::int64_t start = n - MonthGrid::leadingDays(CalendarCore::weekdayOf(n), firstWeekday);
    std::array<CivilDate, 7> week;
    for (std::size_t i = 0; i < week.size(); ++i)
        week[i] = CivilDate::fromDayNumber(start + static_cast<std::int64_t>(i)).value_or(CivilDate{});
    return week;
}

std::string title(std::span<const CivilDate> week, Language language)
{
    if (week.empty())
        return {};
    const CivilDate& first = week.front();
    const CivilDate& last = week.back();
    if (first.year != last.year)
        return yearMonthText(first, language) + " – " + yearMonthText(last, language);
    if (first.month != last.month)
        return yearMonthText(first, language) + " – " + monthText(last, language);
    return yearMonthText(first, language);
}

Split split(std::span<const EventItem> events, std::span<const CivilDate> week)
{
    Split result;
    if (week.empty())
        return result;
    for (const EventItem& occurrence : EventExpansion::instances(events, week.front(), week.back())) {
        const CivilDate last = EventExpansion::lastCoveredDay(occurrence, occurrence.start);
        const bool multiDay = occurrence.start != last;
        // A timed end at the next midnight runs to the foot of its one day.
        const bool toMidnight = !occurrence.isAllDay && !multiDay && occurrence.end > last;
        const std::string eventID = occurrence.id.toString(QUuid::WithoutBraces).toUpper().toStdString();
        for (const CivilDate& day : week) {
            const bool covered = day == occurrence.start || (multiDay && occurrence.start <= day && day <= last);
            if (!covered)
                continue;
            Slot slot{eventID,
                      occurrence.trimmedTitle(),
                      day,
                      occurrence.startMinutes,
                      toMidnight ? minutesPerDay : occurrence.endMinutes,
                      occurrence.source == EventItem::Source::system,
                      occurrence.start};
            (occurrence.isAllDay || multiDay ? result.allDay : result.timed).push_back(std::move(slot));
        }
    }
    std::ranges::stable_sort(result.allDay, {}, &Slot::day);
    std::ranges::stable_sort(result.timed, [](const Slot& a, const Slot& b) {
        return std::tie(a.day, a.startMinutes) < std::tie(b.day, b.startMinutes);
    });
    return result;
}

std::int64_t defaultScrollMinutes(std::span<const Slot> timed, const CivilDate& day) noexcept
{
    constexpr std::int64_t eightOClock = 480;
    std::int64_t earliest = eightOClock;
    for (const Slot& slot : timed) {
        if (slot.day == day)
            earliest = std::min(earliest, slot.startMinutes);
    }
    return earliest;
}

std::optional<NowIndicator> nowIndicatorMinutes(std::int64_t secondsSince1970, const CalendarCore::TimeZone& timeZone,
                                                std::span<const CivilDate> week)
{
    const CivilDate today = DayDistance::today(secondsSince1970, timeZone);
    if (std::ranges::find(week, today) == week.end())
        return std::nullopt;
    const std::int64_t local = secondsSince1970 + timeZone.offsetSeconds(secondsSince1970);
    return NowIndicator{today, CalendarCore::floorMod(local, 86400) / 60};
}

} // namespace VeltraneUI::WeekModel

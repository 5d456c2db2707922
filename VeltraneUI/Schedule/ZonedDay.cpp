#include "Schedule/ZonedDay.h"

#include "Schedule/CivilDateSteps.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/TimeZone.h>

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr std::int64_t secondsPerDay = 86400;
// Beyond this an instant cannot name a sane day; checked before adding any offset.
constexpr std::int64_t maxInstant = 400'000'000'000'000;

} // namespace

std::optional<ZonedDay::DateAndMinutes> ZonedDay::civilDateAndMinutes(std::int64_t instant,
                                                                       const CalendarCore::TimeZone& zone)
{
    if (instant < -maxInstant || instant > maxInstant)
        return std::nullopt;
    const std::int64_t local = instant + zone.offsetSeconds(instant);   // offsets are under a day
    const std::int64_t dayNumber = CalendarCore::floorDiv(local, secondsPerDay);
    const auto date = CivilDate::fromDayNumber(dayNumber);
    if (!date || !CivilDateSteps::saneNormalised(*date))
        return std::nullopt;
    return DateAndMinutes{*date, (local - dayNumber * secondsPerDay) / 60};
}

std::optional<std::int64_t> ZonedDay::instant(const CivilDate& date, std::int64_t minutesAfterMidnight,
                                              const CalendarCore::TimeZone& zone)
{
    const auto dayNumber = CivilDateSteps::saneDayNumber(date);
    if (!dayNumber)
        return std::nullopt;
    const std::int64_t minutes = std::clamp<std::int64_t>(minutesAfterMidnight, 0, 1439);
    return zone.localTime(*dayNumber * secondsPerDay + minutes * 60).earlier;
}

} // namespace VeltraneUI

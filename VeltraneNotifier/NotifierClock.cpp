#include "NotifierClock.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>
#include <Platform/Clock.h>

namespace VeltraneNotifier {

std::int64_t SystemNotifierClock::now() const
{
    return Platform::Clock::wholeUnixSeconds();
}

std::shared_ptr<const CalendarCore::TimeZone> SystemNotifierClock::zone() const
{
    if (std::shared_ptr<const CalendarCore::TimeZone> current = CalendarCore::SystemTimeZone::current())
        return current;
    return std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
}

std::optional<std::int64_t> triggerInstant(const Platform::NotificationTrigger& trigger,
                                           const CalendarCore::TimeZone& zone) noexcept
{
    const CalendarCore::CivilDate date{trigger.year, trigger.month, trigger.day};
    const auto dayNumber = date.ok() ? date.dayNumber() : std::nullopt;
    if (!dayNumber)
        return std::nullopt;
    // Years 1-9999 keep these products far inside 64 bits.
    const std::int64_t localSeconds = (*dayNumber - CalendarCore::unixEpochDayNumber) * 86'400 +
                                      trigger.hour * 3'600 + trigger.minute * 60;
    const CalendarCore::TimeZone::LocalTime local = zone.localTime(localSeconds);
    return local.kind == CalendarCore::TimeZone::LocalTime::Kind::skipped ? local.later : local.earlier;
}

} // namespace VeltraneNotifier

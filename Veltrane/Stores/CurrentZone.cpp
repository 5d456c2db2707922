#include "Stores/CurrentZone.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

namespace Veltrane {

std::shared_ptr<const CalendarCore::TimeZone> currentZone()
{
    if (std::shared_ptr<const CalendarCore::TimeZone> zone = CalendarCore::SystemTimeZone::current())
        return zone;
    return std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
}

std::string currentZoneID()
{
    if (const auto zone = CalendarCore::SystemTimeZone::current())
        return std::string(zone->name());
    return "UTC";
}

} // namespace Veltrane

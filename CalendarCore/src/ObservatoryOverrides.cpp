#include "CalendarCore/ObservatoryOverrides.h"

#include "NewMoonExceptions.h"
#include "SolarTermExceptions.h"

namespace CalendarCore {

std::size_t newMoonOverrideCount() noexcept
{
    return NewMoonExceptions::all.size();
}

std::size_t solarTermOverrideCount() noexcept
{
    return SolarTermExceptions::all.size();
}

} // namespace CalendarCore

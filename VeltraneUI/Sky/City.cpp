#include "Sky/City.h"

#include <CalendarCore/HashCombine.h>

std::size_t std::hash<VeltraneUI::City>::operator()(const VeltraneUI::City& city) const noexcept
{
    std::size_t seed = 0;
    CalendarCore::hashCombine(seed, std::hash<std::string>{}(city.key));
    CalendarCore::hashCombine(seed, std::hash<double>{}(city.latitude));
    CalendarCore::hashCombine(seed, std::hash<double>{}(city.longitude));
    CalendarCore::hashCombine(seed, std::hash<std::string>{}(city.timeZoneID));
    return seed;
}

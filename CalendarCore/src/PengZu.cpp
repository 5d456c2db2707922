#include "CalendarCore/PengZu.h"

#include "CalendarCore/SexagenaryCycle.h"

namespace CalendarCore::PengZu {

Taboos taboos(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return taboos(SexagenaryCycle::dayIndex(year, month, day));
}

} // namespace CalendarCore::PengZu

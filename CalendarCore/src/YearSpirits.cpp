#include "YearSpirits.h"

#include "CalendarCore/MonthPillar.h"

namespace CalendarCore::YearSpirits {

YearSpiritSet spirits(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return spirits(MonthPillar::almanacYearIndex(year, month, day));
}

} // namespace CalendarCore::YearSpirits

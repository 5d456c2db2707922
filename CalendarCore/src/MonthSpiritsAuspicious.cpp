#include "CalendarCore/MonthSpiritsAuspicious.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "MonthDayCells.h"

#include <algorithm>
#include <iterator>

namespace CalendarCore::MonthSpiritsAuspicious {

std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenary)
{
    static const CalendarCore::Detail::MonthDayCells<Spirit> cells([](Spirit spirit, int month, int day) { return isActive(spirit, month, day); });
    return cells.spirits(monthBranch, daySexagenary);
}

std::vector<Spirit> spirits(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return spirits(MonthPillar::almanacBranch(year, month, day), SexagenaryCycle::dayIndex(year, month, day));
}

} // namespace CalendarCore::MonthSpiritsAuspicious

#include "MonthSpiritsInauspicious.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"

#include <algorithm>
#include <iterator>

namespace CalendarCore::MonthSpiritsInauspicious {

std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenaryIndex)
{
    std::vector<Spirit> out;
    std::ranges::copy_if(allCases<Spirit>, std::back_inserter(out),
                         [&](Spirit spirit) { return isHit(spirit, monthBranch, daySexagenaryIndex); });
    return out;
}

std::vector<Spirit> spirits(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return spirits(MonthPillar::almanacBranch(year, month, day), SexagenaryCycle::dayIndex(year, month, day));
}

} // namespace CalendarCore::MonthSpiritsInauspicious

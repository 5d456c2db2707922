/*
 * Collects the inauspicious spirits that hit one day by running isHit over the whole enumeration;
 * the date overload only derives the month branch and day index, then delegates.
 */
#include "MonthSpiritsInauspicious.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

#include <algorithm>
#include <iterator>

namespace CalendarCore::MonthSpiritsInauspicious {

std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenaryIndex)
{
    std::vector<Spirit> out;
    // copy_if preserves the order of allCases, so the result needs no sorting.
    std::ranges::copy_if(allCases<Spirit>, std::back_inserter(out),
                         [&](Spirit spirit) { return isHit(spirit, monthBranch, daySexagenaryIndex); });
    return out;
}

std::vector<Spirit> spirits(CivilDate date)
{
    return spirits(MonthPillar::almanacBranch(date), SexagenaryCycle::dayIndex(checkedDayNumber(date)));
}

} // namespace CalendarCore::MonthSpiritsInauspicious

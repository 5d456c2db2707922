/*
 * Collects the spirits of a day by asking isActive about every case, which keeps case order.
 */
#include "MonthSpiritsAuspicious.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

#include <algorithm>
#include <iterator>

namespace CalendarCore::MonthSpiritsAuspicious {

std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenary)
{
    std::vector<Spirit> out;
    std::ranges::copy_if(allCases<Spirit>, std::back_inserter(out),
                         [&](Spirit spirit) { return isActive(spirit, monthBranch, daySexagenary); });
    return out;
}

std::vector<Spirit> spirits(CivilDate date)
{
    // The almanac branch compares whole civil days, so a day on which a sectional term falls
    // already counts to the new month.
    return spirits(MonthPillar::almanacBranch(date), SexagenaryCycle::dayIndex(checkedDayNumber(date)));
}

} // namespace CalendarCore::MonthSpiritsAuspicious

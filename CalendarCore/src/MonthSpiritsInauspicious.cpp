#include "CalendarCore/MonthSpiritsInauspicious.h"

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

} // namespace CalendarCore::MonthSpiritsInauspicious

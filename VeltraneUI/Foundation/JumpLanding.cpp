#include "Foundation/JumpLanding.h"

#include "Foundation/EventAlerts.h"

namespace VeltraneUI {

int JumpLanding::daysInMonth(std::int64_t year, std::int64_t month) noexcept
{
    if (month >= CivilDate::maxMonth)
        return 31;
    const auto first = CivilDate{year, month, 1}.dayNumber();
    const auto next = CivilDate{year, month + 1, 1}.dayNumber();
    if (!first || !next)
        return 31;
    return static_cast<int>(*next - *first);
}

} // namespace VeltraneUI

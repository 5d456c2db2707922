#include "CalendarGrid/JumpWheels.h"

#include "Foundation/JumpLanding.h"
#include "Foundation/LunarLookup.h"

#include <algorithm>

namespace VeltraneUI {

JumpWheels JumpWheels::seeded(const CivilDate& initial, LunarLookup& lookup)
{
    JumpWheels wheels;
    wheels.gy = std::clamp(initial.year, firstGregorianYear, lastGregorianYear);
    wheels.gm = std::clamp<std::int64_t>(initial.month, 1, 12);
    wheels.gd = std::clamp<std::int64_t>(initial.day, 1, JumpLanding::daysInMonth(wheels.gy, wheels.gm));

    const auto lunar = lookup.lunarEquivalent(initial);
    if (lunar && lunar->year >= firstLunarYear && lunar->year <= lastLunarYear) {
        wheels.ly = lunar->year;
        wheels.lm = lunar->month;
        wheels.ld = lunar->day;
        wheels.isLeap = lunar->isLeap;
        return wheels;
    }
    // Keeping the month and day under a clamped year would name a day a year away from the one opened.
    wheels.ly = std::clamp(lunar ? lunar->year : initial.year, firstLunarYear, lastLunarYear);
    wheels.lm = 1;
    wheels.ld = 1;
    wheels.isLeap = false;
    return wheels;
}

bool JumpWheels::leapAvailable(LunarLookup& lookup) const
{
    return lookup.leapMonth(ly) == lm;
}

int JumpWheels::lunarMonthLength(LunarLookup& lookup) const
{
    return lookup.monthLength(ly, lm, isLeap).value_or(29);
}

std::optional<CivilDate> JumpWheels::target(LunarLookup& lookup) const
{
    if (mode == Mode::gregorian)
        return CivilDate{gy, gm, gd};
    return lookup.gregorian(ly, lm, isLeap, ld);
}

void JumpWheels::setGregorian(std::int64_t year, std::int64_t month)
{
    gy = year;
    gm = month;
    gd = std::min<std::int64_t>(gd, JumpLanding::daysInMonth(gy, gm));
}

void JumpWheels::setLunar(std::int64_t year, std::int64_t month, LunarLookup& lookup)
{
    ly = year;
    lm = month;
    if (!leapAvailable(lookup))
        isLeap = false;
    ld = std::min<std::int64_t>(ld, lunarMonthLength(lookup));
}

void JumpWheels::setLeap(bool leap, LunarLookup& lookup)
{
    isLeap = leap;
    ld = std::min<std::int64_t>(ld, lunarMonthLength(lookup));
}

} // namespace VeltraneUI

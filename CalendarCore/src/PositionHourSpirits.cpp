#include "CalendarCore/PositionHourSpirits.h"

#include "CalendarCore/DeterministicSystems.h"
#include "CalendarCore/SexagenaryCycle.h"

namespace CalendarCore::PositionHourSpirits {

namespace {

// The day that rules a clock hour and the hour's place in it.
struct HourPillar {
    int dayIndex;   // sexagenary index of the ruling day
    int branch;     // hour branch, 0-11
    int stem;       // hour stem, 0-9
};

HourPillar hourPillar(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    int d = floorMod(SexagenaryCycle::dayIndex(year, month, day), 60);
    if (hour >= 23)   // the late 子 hour already belongs to the next day
        d = (d + 1) % 60;
    const int branch = floorMod(hourBranch(hour), 12);
    return {d, branch, hourStem(d % 10, branch)};
}

} // namespace

int dayStemForHourPillar(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return hourPillar(year, month, day, hour).dayIndex % 10;
}

int hourStem(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return hourPillar(year, month, day, hour).stem;
}

int hourPillarIndex(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    const HourPillar p = hourPillar(year, month, day, hour);
    return SexagenaryCycle::indexOf(p.stem, p.branch);   // stem and branch share their parity
}

std::string_view hourPillarName(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return SexagenaryCycle::name(hourPillarIndex(year, month, day, hour));
}

int hourGodIndex(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    const HourPillar p = hourPillar(year, month, day, hour);
    // The hour gods follow the day branch as the day gods follow the month branch.
    return DeterministicSystems::godIndex(p.dayIndex % 12, p.branch);
}

std::string_view hourGod(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return DeterministicSystems::twelveGods[hourGodIndex(year, month, day, hour)];
}

bool isHourYellowPath(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return DeterministicSystems::isYellowPathIndex(hourGodIndex(year, month, day, hour));
}

std::string hourClashText(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour)
{
    const HourPillar p = hourPillar(year, month, day, hour);
    const int branch = clashBranch(p.branch);
    std::string text = "沖(";
    text += SexagenaryCycle::stems[clashStem(p.stem)];
    text += SexagenaryCycle::branches[branch];
    text += ")";
    text += SexagenaryCycle::zodiac[branch];
    return text;
}

BranchPair hourXunKong(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    const HourPillar p = hourPillar(year, month, day, hour);
    return xunKongBranches(p.stem, p.branch);
}

int hourXiOctant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return xiOctant(hourStem(year, month, day, hour));
}

int hourCaiOctant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return caiOctant(hourStem(year, month, day, hour));
}

int hourFuOctant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return fuOctant(hourStem(year, month, day, hour));
}

int hourYangGuiOctant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return yangGuiOctant(hourStem(year, month, day, hour));
}

int hourYinGuiOctant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour) noexcept
{
    return yinGuiOctant(hourStem(year, month, day, hour));
}

} // namespace CalendarCore::PositionHourSpirits

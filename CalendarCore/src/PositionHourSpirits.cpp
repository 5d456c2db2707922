#include "CalendarCore/PositionHourSpirits.h"

#include "CalendarCore/DeterministicSystems.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

namespace CalendarCore::PositionHourSpirits {

namespace {

// The day that rules a clock hour and the hour's place in it.
struct HourPillar {
    int dayIndex;   // sexagenary index of the ruling day
    int branch;     // hour branch, 0-11
    int stem;       // hour stem, 0-9
};

HourPillar hourPillar(CivilDate date, std::int64_t hour)
{
    int d = floorMod(SexagenaryCycle::dayIndex(checkedDayNumber(date)), 60);
    if (hour >= 23)   // the late 子 hour already belongs to the next day
        d = (d + 1) % 60;
    const int branch = floorMod(hourBranch(hour), 12);
    return {d, branch, hourStem(d % 10, branch)};
}

} // namespace

int dayStemForHourPillar(CivilDate date, std::int64_t hour)
{
    return hourPillar(date, hour).dayIndex % 10;
}

int hourStem(CivilDate date, std::int64_t hour)
{
    return hourPillar(date, hour).stem;
}

int hourPillarIndex(CivilDate date, std::int64_t hour)
{
    const HourPillar p = hourPillar(date, hour);
    return SexagenaryCycle::indexOf(p.stem, p.branch);   // stem and branch share their parity
}

std::string_view hourPillarName(CivilDate date, std::int64_t hour)
{
    return SexagenaryCycle::name(hourPillarIndex(date, hour));
}

int hourGodIndex(CivilDate date, std::int64_t hour)
{
    const HourPillar p = hourPillar(date, hour);
    // The hour gods follow the day branch as the day gods follow the month branch.
    return DeterministicSystems::godIndex(p.dayIndex % 12, p.branch);
}

std::string_view hourGod(CivilDate date, std::int64_t hour)
{
    return DeterministicSystems::twelveGods[hourGodIndex(date, hour)];
}

bool isHourYellowPath(CivilDate date, std::int64_t hour)
{
    return DeterministicSystems::isYellowPathIndex(hourGodIndex(date, hour));
}

std::string hourClashText(CivilDate date, std::int64_t hour)
{
    const HourPillar p = hourPillar(date, hour);
    const int branch = clashBranch(p.branch);
    std::string text = "沖(";
    text += SexagenaryCycle::stems[clashStem(p.stem)];
    text += SexagenaryCycle::branches[branch];
    text += ")";
    text += SexagenaryCycle::zodiac[branch];
    return text;
}

BranchPair hourXunKong(CivilDate date, std::int64_t hour)
{
    const HourPillar p = hourPillar(date, hour);
    return xunKongBranches(p.stem, p.branch);
}

int hourXiOctant(CivilDate date, std::int64_t hour)
{
    return xiOctant(hourStem(date, hour));
}

int hourCaiOctant(CivilDate date, std::int64_t hour)
{
    return caiOctant(hourStem(date, hour));
}

int hourFuOctant(CivilDate date, std::int64_t hour)
{
    return fuOctant(hourStem(date, hour));
}

int hourYangGuiOctant(CivilDate date, std::int64_t hour)
{
    return yangGuiOctant(hourStem(date, hour));
}

int hourYinGuiOctant(CivilDate date, std::int64_t hour)
{
    return yinGuiOctant(hourStem(date, hour));
}

} // namespace CalendarCore::PositionHourSpirits

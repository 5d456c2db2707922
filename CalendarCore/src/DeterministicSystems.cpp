#include "CalendarCore/DeterministicSystems.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CheckedDayNumber.h"

#include <array>
#include <mutex>
#include <span>

namespace CalendarCore::DeterministicSystems {

namespace {

// Years whose terms can be computed (the neighbours of the supported range included).
constexpr ClosedRange termYears{1900, 2101};

constexpr std::array quarterDays{SolarTerm::springEquinox, SolarTerm::autumnEquinox, SolarTerm::summerSolstice,
                                 SolarTerm::winterSolstice};
constexpr std::array seasonStarts{SolarTerm::startOfSpring, SolarTerm::startOfSummer, SolarTerm::startOfAutumn,
                                  SolarTerm::startOfWinter};

// Day number of the civil day (UTC+8) on which a term of `year` falls, computed the way the
// almanac month branch computes its boundaries: no date overrides. Preconditions: year in termYears.
// Every almanac day asks for eight of them, so each year's are computed once per process.
std::int64_t termDayNumber(std::int64_t year, SolarTerm term)
{
    constexpr auto yearCount = static_cast<std::size_t>(termYears.upperBound - termYears.lowerBound + 1);
    static std::array<std::once_flag, yearCount> once;
    static std::array<std::array<std::int64_t, 24>, yearCount> dayNumbers;
    const auto slot = static_cast<std::size_t>(year - termYears.lowerBound);
    std::call_once(once[slot], [&] {
        for (const SolarTerm each : allCases<SolarTerm>) {
            const CivilMoment instant = SolarTermCalculator::civilInstant(year, each, CalendarBasis::china);
            dayNumbers[slot][static_cast<std::size_t>(rawValue(each))] =
                *instant.date().dayNumber();
        }
    });
    return dayNumbers[slot][static_cast<std::size_t>(rawValue(term))];
}

// First of `terms` whose civil day is the day after `dayNumber`.
bool isEveOfAny(std::int64_t year, std::int64_t dayNumber, std::span<const SolarTerm> terms)
{
    for (const SolarTerm term : terms) {
        if (termDayNumber(year, term) - 1 == dayNumber)
            return true;
    }
    return false;
}

} // namespace

std::string_view officer(CivilDate date)
{
    const int monthBranch = MonthPillar::almanacBranch(date);
    const std::int64_t dayNumber = checkedDayNumber(date);
    const int dayBranch = SexagenaryCycle::dayIndex(dayNumber) % 12;
    if (!officerRepeatsPreviousDay(date))
        return twelveOfficers[officerIndex(monthBranch, dayBranch)];
    // A month-boundary day keeps the officer of the day before: that day's month and day branch.
    // The day before a boundary day lies in the same Gregorian year, so it throws no new error.
    const CivilDate previous = Detail::civilFromDays(dayNumber - 1);
    const int previousMonthBranch = MonthPillar::almanacBranch(previous);
    return twelveOfficers[officerIndex(previousMonthBranch, dayBranch - 1)];
}

bool officerRepeatsPreviousDay(CivilDate date) noexcept
{
    const std::int64_t year = date.year;
    if (!termYears.contains(year))
        return false;
    const std::optional<std::int64_t> dayNumber = date.dayNumber();
    if (!dayNumber)
        return false;
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (isMonthBoundary(term) && termDayNumber(year, term) == *dayNumber)
            return true;
    }
    return false;
}

God god(CivilDate date)
{
    const int monthBranch = MonthPillar::almanacBranch(date);
    const int dayBranch = SexagenaryCycle::dayIndex(checkedDayNumber(date)) % 12;
    return {twelveGods[godIndex(monthBranch, dayBranch)], isYellowPath(monthBranch, dayBranch)};
}

std::optional<std::string_view> separationOrTermination(CivilDate date) noexcept
{
    const std::int64_t year = date.year;
    if (!termYears.contains(year))
        return std::nullopt;
    const std::optional<std::int64_t> dayNumber = date.dayNumber();
    if (!dayNumber)
        return std::nullopt;
    if (isEveOfAny(year, *dayNumber, quarterDays))
        return "四離";
    if (isEveOfAny(year, *dayNumber, seasonStarts))
        return "四絕";
    return std::nullopt;
}

int mansionIndex(CivilDate date)
{
    // Reduce before subtracting so that no date, however far, overflows.
    const int n = floorMod(checkedDayNumber(date), 28);
    return floorMod(n - floorMod(mansionEpochJDN, 28) + mansionEpochIndex, 28);
}

std::string_view mansion(CivilDate date)
{
    return twentyEightMansions[mansionIndex(date)];
}

std::string_view clashZodiac(std::int64_t dayBranch) noexcept
{
    return SexagenaryCycle::zodiac[clashBranch(dayBranch)];
}

} // namespace CalendarCore::DeterministicSystems

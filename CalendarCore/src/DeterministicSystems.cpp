#include "CalendarCore/DeterministicSystems.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CheckedDayNumber.h"

#include "PerYearMemo.h"

#include <array>
#include <span>

namespace CalendarCore::DeterministicSystems {

namespace {

// Years whose terms can be computed (the neighbours of the supported range included).
constexpr ClosedRange termYears{1900, 2101};

constexpr std::array quarterDays{SolarTerm::springEquinox, SolarTerm::autumnEquinox, SolarTerm::summerSolstice,
                                 SolarTerm::winterSolstice};
constexpr std::array seasonStarts{SolarTerm::startOfSpring, SolarTerm::startOfSummer, SolarTerm::startOfAutumn,
                                  SolarTerm::startOfWinter};

// Day numbers of the civil days (UTC+8) on which the terms of `year` fall, by raw value, computed the
// way the almanac month branch computes its boundaries: no date overrides. Preconditions: year in
// termYears. Every almanac day asks for eight of them, so each year's are computed once per process.
using YearTermDays = std::array<std::int64_t, 24>;

const YearTermDays& termDayNumbers(std::int64_t year)
{
    static CalendarCore::Detail::PerYearMemo<YearTermDays, termYears.lowerBound, termYears.upperBound> memo;
    return memo.get(year, [](std::int64_t y) {
        YearTermDays built{};
        for (const SolarTerm each : allCases<SolarTerm>) {
            const CivilMoment instant = SolarTermCalculator::civilInstant(y, each, CalendarBasis::china);
            built[static_cast<std::size_t>(rawValue(each))] = *instant.date().dayNumber();
        }
        return built;
    });
}

// First of `terms` whose civil day is the day after `dayNumber`.
bool isEveOfAny(const YearTermDays& days, std::int64_t dayNumber, std::span<const SolarTerm> terms)
{
    for (const SolarTerm term : terms) {
        if (days[static_cast<std::size_t>(rawValue(term))] - 1 == dayNumber)
            return true;
    }
    return false;
}

} // namespace

std::string_view officer(CivilDate date)
{
    return officer(date, MonthPillar::almanacBranch(date), SexagenaryCycle::dayIndex(checkedDayNumber(date)) % 12);
}

std::string_view officer(CivilDate date, int monthBranch, int dayBranch)
{
    if (!officerRepeatsPreviousDay(date))
        return twelveOfficers[officerIndex(monthBranch, dayBranch)];
    // A month-boundary day keeps the officer of the day before: that day's month and day branch.
    // The day before a boundary day lies in the same Gregorian year, so it throws no new error.
    const CivilDate previous = Detail::civilFromDays(checkedDayNumber(date) - 1);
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
    const YearTermDays& days = termDayNumbers(year);
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (isMonthBoundary(term) && days[static_cast<std::size_t>(rawValue(term))] == *dayNumber)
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
    const YearTermDays& days = termDayNumbers(year);
    if (isEveOfAny(days, *dayNumber, quarterDays))
        return "四離";
    if (isEveOfAny(days, *dayNumber, seasonStarts))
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

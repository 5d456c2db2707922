#include "CalendarCore/MonthPillar.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "PerYearMemo.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace CalendarCore::MonthPillar {

namespace {

// The twelve sectional terms are the even raw values; the i-th (i = raw / 2) starts the month
// of branch (i + 1) mod 12.
constexpr std::size_t sectionalCount = 12;
constexpr std::size_t startOfSpringSlot = 1;   // raw 2

static_assert(allCases<SolarTerm>.size() == 2 * sectionalCount);
static_assert(rawValue(allCases<SolarTerm>[2 * startOfSpringSlot]) == rawValue(SolarTerm::startOfSpring));

// A term's instant on the UTC+8 clock: as a Julian day of that clock (the exact family compares
// these) and as the day number of its civil day (the almanac family compares those).
struct TermMoment {
    double julianDay = 0.0;
    std::int64_t dayNumber = 0;
};
using YearMoments = std::array<TermMoment, sectionalCount>;

[[nodiscard]] std::int64_t dayNumberOfMidnight(double midnightJulianDay) noexcept
{
    return static_cast<std::int64_t>(std::floor(midnightJulianDay + 0.5));
}

[[nodiscard]] YearMoments computeYearMoments(std::int64_t year)
{
    YearMoments moments{};
    for (std::size_t slot = 0; slot < sectionalCount; ++slot) {
        const SolarTerm term = allCases<SolarTerm>[2 * slot];
        const CivilMoment civil = SolarTermCalculator::civilInstant(year, term, CalendarBasis::china);
        const double midnight = SolarTermCalculator::julianDay(civil.year, civil.month, static_cast<double>(civil.day));
        moments[slot] = {midnight + civil.hour / 24.0, dayNumberOfMidnight(midnight)};
    }
    return moments;
}

// The boundaries of one year never change, and every almanac day asks for them several times: each
// year's are worked out once, on first use.
[[nodiscard]] const YearMoments& yearMoments(std::int64_t year)   // year checked by the caller
{
    constexpr auto years = SolarTermCalculator::supportedYears;
    static Detail::PerYearMemo<YearMoments, years.lowerBound, years.upperBound> memo;
    return memo.get(year, computeYearMoments);
}

void checkDate(CivilDate date)
{
    const std::int64_t year = date.year;
    if (!SolarTermCalculator::supportedYears.contains(year)) {
        throw CalendarCoreError::yearOutOfRange(year, SolarTermCalculator::supportedYears);
    }
    if (!date.dayNumber()) {
        throw CalendarCoreError::invalidGregorianDate(date);
    }
}

// Preconditions: checkDate(date) passed.
[[nodiscard]] double midnightOf(CivilDate date)
{
    return SolarTermCalculator::julianDay(date.year, date.month, static_cast<double>(date.day));
}

// The argument of each family on its own scale, checked first.
[[nodiscard]] double momentOf(CivilDate date, double hour)
{
    checkDate(date);
    if (!std::isfinite(hour)) {
        throw CalendarCoreError::invalidGregorianDate(date);
    }
    return midnightOf(date) + hour / 24.0;
}

[[nodiscard]] std::int64_t dayNumberOf(CivilDate date)
{
    checkDate(date);
    return *date.dayNumber();
}

// Branch of the month in force at `argument`: the latest sectional term at or before it; none in
// early January, which is still the 子 month begun at the previous December's term.
template <auto field, class Value>
[[nodiscard]] int branchAt(const YearMoments& moments, Value argument) noexcept
{
    const TermMoment* kept = nullptr;
    std::size_t keptSlot = 0;
    for (std::size_t slot = 0; slot < sectionalCount; ++slot) {
        const TermMoment& candidate = moments[slot];
        if (candidate.*field <= argument && (kept == nullptr || candidate.*field > kept->*field)) {
            kept = &candidate;
            keptSlot = slot;
        }
    }
    return kept == nullptr ? 0 : static_cast<int>((keptSlot + 1) % 12);
}

template <auto field, class Value>
[[nodiscard]] std::int64_t lichunYearAt(std::int64_t year, const YearMoments& moments, Value argument) noexcept
{
    return moments[startOfSpringSlot].*field > argument ? year - 1 : year;
}

[[nodiscard]] int pillarIndex(std::int64_t lichunYear, int branch) noexcept
{
    return SexagenaryCycle::monthIndex(SexagenaryCycle::yearIndex(lichunYear) % 10, branch);
}

// L, N and D of the gap rules: the day numbers of the start of spring, the lunar new year and
// the argument date.
struct GapDays {
    std::int64_t startOfSpring;
    std::int64_t lunarNewYear;
    std::int64_t date;
};

[[nodiscard]] GapDays gapDays(CivilDate date, CivilDate lunarNewYear)
{
    const std::int64_t dayNumber = dayNumberOf(date);
    const std::optional<std::int64_t> newYear = lunarNewYear.dayNumber();
    if (!newYear) {
        throw CalendarCoreError::invalidGregorianDate(lunarNewYear);
    }
    return {yearMoments(date.year)[startOfSpringSlot].dayNumber, *newYear, dayNumber};
}

} // namespace

std::optional<int> branch(SolarTerm startedBy) noexcept
{
    const auto raw = static_cast<std::int64_t>(rawValue(startedBy));
    if (raw % 2 != 0) {
        return std::nullopt;
    }
    return static_cast<int>((raw / 2 + 1) % 12);
}

int branch(CivilDate date, double hour)
{
    const std::int64_t year = date.year;
    const double moment = momentOf(date, hour);
    return branchAt<&TermMoment::julianDay>(yearMoments(year), moment);
}

std::int64_t lichunYear(CivilDate date, double hour)
{
    const std::int64_t year = date.year;
    const double moment = momentOf(date, hour);
    return lichunYearAt<&TermMoment::julianDay>(year, yearMoments(year), moment);
}

int index(CivilDate date, double hour)
{
    const std::int64_t year = date.year;
    const double moment = momentOf(date, hour);
    const YearMoments& moments = yearMoments(year);
    return pillarIndex(lichunYearAt<&TermMoment::julianDay>(year, moments, moment),
                       branchAt<&TermMoment::julianDay>(moments, moment));
}

std::string_view name(CivilDate date, double hour)
{
    return SexagenaryCycle::name(index(date, hour));
}

int almanacBranch(CivilDate date)
{
    const std::int64_t year = date.year;
    const std::int64_t dayNumber = dayNumberOf(date);
    return branchAt<&TermMoment::dayNumber>(yearMoments(year), dayNumber);
}

std::int64_t almanacLichunYear(CivilDate date)
{
    const std::int64_t year = date.year;
    const std::int64_t dayNumber = dayNumberOf(date);
    return lichunYearAt<&TermMoment::dayNumber>(year, yearMoments(year), dayNumber);
}

int almanacYearIndex(CivilDate date)
{
    return SexagenaryCycle::yearIndex(almanacLichunYear(date));
}

std::string_view almanacYearName(CivilDate date)
{
    return SexagenaryCycle::yearName(almanacLichunYear(date));
}

int almanacIndex(CivilDate date)
{
    const std::int64_t year = date.year;
    const std::int64_t dayNumber = dayNumberOf(date);
    const YearMoments& moments = yearMoments(year);
    return pillarIndex(lichunYearAt<&TermMoment::dayNumber>(year, moments, dayNumber),
                       branchAt<&TermMoment::dayNumber>(moments, dayNumber));
}

std::string_view almanacName(CivilDate date)
{
    return SexagenaryCycle::name(almanacIndex(date));
}

bool isBetweenLichunAndLunarNewYear(CivilDate date,
                                    CivilDate lunarNewYear)
{
    return yearBoundaryGap(date, lunarNewYear) == YearBoundaryGap::yearGodAhead;
}

YearBoundaryGap yearBoundaryGap(CivilDate date, CivilDate lunarNewYear)
{
    const auto [startOfSpring, newYear, day] = gapDays(date, lunarNewYear);
    if (startOfSpring < newYear && startOfSpring <= day && day < newYear) {
        return YearBoundaryGap::yearGodAhead;
    }
    if (newYear < startOfSpring && newYear <= day && day < startOfSpring) {
        return YearBoundaryGap::zodiacAhead;
    }
    return YearBoundaryGap::none;
}

} // namespace CalendarCore::MonthPillar

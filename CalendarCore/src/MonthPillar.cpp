#include "CalendarCore/MonthPillar.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "DayNumber.h"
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

void checkDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    if (!SolarTermCalculator::supportedYears.contains(year)) {
        throw CalendarCoreError::yearOutOfRange(year, SolarTermCalculator::supportedYears);
    }
    if (!Detail::isFormable(year, month, day)) {
        throw CalendarCoreError::invalidGregorianDate(year, month, day);
    }
}

[[nodiscard]] double midnightOf(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return SolarTermCalculator::julianDay(year, month, static_cast<double>(day));
}

// The argument of each family on its own scale, checked first.
[[nodiscard]] double momentOf(std::int64_t year, std::int64_t month, std::int64_t day, double hour)
{
    checkDate(year, month, day);
    if (!std::isfinite(hour)) {
        throw CalendarCoreError::invalidGregorianDate(year, month, day);
    }
    return midnightOf(year, month, day) + hour / 24.0;
}

[[nodiscard]] std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day)
{
    checkDate(year, month, day);
    return dayNumberOfMidnight(midnightOf(year, month, day));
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

[[nodiscard]] GapDays gapDays(std::int64_t year, std::int64_t month, std::int64_t day, YearMonthDay lunarNewYear)
{
    const std::int64_t date = dayNumberOf(year, month, day);
    if (!Detail::isFormable(lunarNewYear.year, lunarNewYear.month, lunarNewYear.day)) {
        throw CalendarCoreError::invalidGregorianDate(lunarNewYear.year, lunarNewYear.month, lunarNewYear.day);
    }
    return {yearMoments(year)[startOfSpringSlot].dayNumber,
            dayNumberOfMidnight(midnightOf(lunarNewYear.year, lunarNewYear.month, lunarNewYear.day)), date};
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

int branch(std::int64_t year, std::int64_t month, std::int64_t day, double hour)
{
    const double moment = momentOf(year, month, day, hour);
    return branchAt<&TermMoment::julianDay>(yearMoments(year), moment);
}

std::int64_t lichunYear(std::int64_t year, std::int64_t month, std::int64_t day, double hour)
{
    const double moment = momentOf(year, month, day, hour);
    return lichunYearAt<&TermMoment::julianDay>(year, yearMoments(year), moment);
}

int index(std::int64_t year, std::int64_t month, std::int64_t day, double hour)
{
    const double moment = momentOf(year, month, day, hour);
    const YearMoments& moments = yearMoments(year);
    return pillarIndex(lichunYearAt<&TermMoment::julianDay>(year, moments, moment),
                       branchAt<&TermMoment::julianDay>(moments, moment));
}

std::string_view name(std::int64_t year, std::int64_t month, std::int64_t day, double hour)
{
    return SexagenaryCycle::name(index(year, month, day, hour));
}

int almanacBranch(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const std::int64_t date = dayNumberOf(year, month, day);
    return branchAt<&TermMoment::dayNumber>(yearMoments(year), date);
}

std::int64_t almanacLichunYear(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const std::int64_t date = dayNumberOf(year, month, day);
    return lichunYearAt<&TermMoment::dayNumber>(year, yearMoments(year), date);
}

int almanacYearIndex(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return SexagenaryCycle::yearIndex(almanacLichunYear(year, month, day));
}

std::string_view almanacYearName(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return SexagenaryCycle::yearName(almanacLichunYear(year, month, day));
}

int almanacIndex(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const std::int64_t date = dayNumberOf(year, month, day);
    const YearMoments& moments = yearMoments(year);
    return pillarIndex(lichunYearAt<&TermMoment::dayNumber>(year, moments, date),
                       branchAt<&TermMoment::dayNumber>(moments, date));
}

std::string_view almanacName(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return SexagenaryCycle::name(almanacIndex(year, month, day));
}

bool isBetweenLichunAndLunarNewYear(std::int64_t year, std::int64_t month, std::int64_t day,
                                    YearMonthDay lunarNewYear)
{
    return yearBoundaryGap(year, month, day, lunarNewYear) == YearBoundaryGap::yearGodAhead;
}

YearBoundaryGap yearBoundaryGap(std::int64_t year, std::int64_t month, std::int64_t day, YearMonthDay lunarNewYear)
{
    const auto [startOfSpring, newYear, date] = gapDays(year, month, day, lunarNewYear);
    if (startOfSpring < newYear && startOfSpring <= date && date < newYear) {
        return YearBoundaryGap::yearGodAhead;
    }
    if (newYear < startOfSpring && newYear <= date && date < startOfSpring) {
        return YearBoundaryGap::zodiacAhead;
    }
    return YearBoundaryGap::none;
}

} // namespace CalendarCore::MonthPillar

#include "CalendarCore/LunarCalendar.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "MoonPhase.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

namespace CalendarCore {
namespace {

using SuiMonth = LunarCalendar::SuiMonth;

// Years whose solstices and principal terms the suis may ask for (the neighbours of 1901...2100).
constexpr std::int64_t firstTermYear = 1900;
constexpr std::int64_t lastTermYear = 2101;

constexpr bool isTermYear(std::int64_t year) noexcept
{
    return firstTermYear <= year && year <= lastTermYear;
}

constexpr std::size_t basisIndex(CalendarBasis basis) noexcept
{
    return static_cast<std::size_t>(basis);
}

// The months of one sui without the heap: 12 or 13 months and the closing element.
struct Sui {
    std::array<SuiMonth, 14> months{};
    std::size_t count = 0;
};

using PrincipalDays = std::array<std::int64_t, 12>;

// Values memoized per (basis, year). A filled slot never changes (until the whole memo is
// forgotten), so a copy taken under the lock is the value every later request sees. Look-up and store are separate short
// critical sections; a missing value is computed outside the lock (two threads may compute the
// same year; both results are equal and the first stored stays).
class YearMemo {
public:
    template <class T>
    using Slots = std::array<std::array<std::optional<T>, lastTermYear - firstTermYear + 1>, 3>;

    template <class T, class Compute>
    T get(Slots<T> YearMemo::*slots, CalendarBasis basis, std::int64_t year, Compute compute)
    {
        if (!isTermYear(year)) {
            return compute();   // out of range: the computation reports it
        }
        std::optional<T>& slot = (this->*slots)[basisIndex(basis)][static_cast<std::size_t>(year - firstTermYear)];
        {
            const std::lock_guard lock(m_mutex);
            if (slot) {
                return *slot;
            }
        }
        T value = compute();
        const std::lock_guard lock(m_mutex);
        if (!slot) {
            slot = value;
        }
        return *slot;
    }

    template <class T>
    std::optional<T> peek(Slots<T> YearMemo::*slots, CalendarBasis basis, std::int64_t year)
    {
        if (!isTermYear(year)) {
            return std::nullopt;
        }
        const std::lock_guard lock(m_mutex);
        return (this->*slots)[basisIndex(basis)][static_cast<std::size_t>(year - firstTermYear)];
    }

    void clear() noexcept
    {
        const std::lock_guard lock(m_mutex);
        solsticeDays = {};
        principalDays = {};
        suis = {};
        tables = {};
    }

    Slots<std::int64_t> solsticeDays;
    Slots<PrincipalDays> principalDays;
    Slots<Sui> suis;
    Slots<LunarCalendar> tables;

private:
    std::mutex m_mutex;
};

YearMemo& memo()
{
    static YearMemo instance;
    return instance;
}

std::int64_t termDay(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    const auto instant = SolarTermCalculator::civilInstant(year, term, basis);
    return *instant.date().dayNumber();   // a day of 1900...2101
}

// Day number of the winter solstice of a year; throws yearOutOfRange outside 1900...2101.
std::int64_t solsticeDay(std::int64_t year, CalendarBasis basis)
{
    return memo().get(&YearMemo::solsticeDays, basis, year, [&] {
        if (const auto principal = memo().peek(&YearMemo::principalDays, basis, year)) {
            return principal->back();   // the solstice is the last principal term
        }
        return termDay(year, SolarTerm::winterSolstice, basis);
    });
}

Sui computeSui(std::int64_t suiYear, CalendarBasis basis)
{
    const std::int64_t k1 = LunarCalendar::lunation(solsticeDay(suiYear, basis), basis);
    const std::int64_t k2 = LunarCalendar::lunation(solsticeDay(suiYear + 1, basis), basis);
    const std::int64_t monthCount = k2 - k1;
    if (monthCount != 12 && monthCount != 13) {
        // Two solstices always lie 12 or 13 lunations apart; anything else is a broken series.
        throw CalendarCoreError::internalInconsistency("岁 " + std::to_string(suiYear) + "：朔望月数 "
                                                       + std::to_string(monthCount));
    }

    Sui sui;
    sui.count = static_cast<std::size_t>(monthCount) + 1;
    std::array<std::int64_t, 14> starts{};
    for (std::size_t i = 0; i < sui.count; ++i) {
        starts[i] = MoonPhase::newMoonDayJDN(k1 + static_cast<std::int64_t>(i), basis);
    }

    std::size_t leapIndex = 0;   // 0: no leap month (month 0 is never the leap month)
    if (monthCount == 13) {
        // Months 1...12 lie strictly after the solstice day of suiYear and before that of
        // suiYear + 1. No principal term of another year can fall there: those of suiYear end
        // with its solstice, those of suiYear + 2 begin with majorCold in late January. So the
        // term days of suiYear + 1 alone decide the leap month, as the term days of every year
        // that the sui touches would.
        const PrincipalDays termDays = LunarCalendar::principalTermDays(suiYear + 1, basis);
        for (std::size_t i = 1; i <= 12 && leapIndex == 0; ++i) {
            const bool hasPrincipalTerm = std::any_of(termDays.begin(), termDays.end(), [&](std::int64_t day) {
                return starts[i] <= day && day < starts[i + 1];
            });
            if (!hasPrincipalTerm) {
                leapIndex = i;
            }
        }
        if (leapIndex == 0) {
            throw CalendarCoreError::leapMonthNotFound(suiYear);
        }
    }

    std::int64_t number = 11;
    for (std::size_t i = 0; i + 1 < sui.count; ++i) {
        const bool isLeap = i == leapIndex && leapIndex != 0;
        if (i > 0 && !isLeap) {
            number = floorMod(number, 12) + 1;   // 11, 12, 1, 2, ...
        }
        sui.months[i] = {starts[i], number, isLeap};
    }
    sui.months[sui.count - 1] = {starts[sui.count - 1], 11, false};
    return sui;
}

Sui memoizedSui(std::int64_t suiYear, CalendarBasis basis)
{
    return memo().get(&YearMemo::suis, basis, suiYear, [&] { return computeSui(suiYear, basis); });
}

std::optional<std::int64_t> newYearDay(const LunarCalendar& calendar)
{
    const auto newYear = calendar.lunarNewYear();
    if (!newYear) {
        return std::nullopt;
    }
    return CivilDate{calendar.gregorianYear(), newYear->month, newYear->day}.dayNumber();
}

} // namespace

// --- Table

const LunarCalendar::Table::Month* LunarCalendar::Table::monthContaining(std::int64_t dayNumber) const noexcept
{
    if (m_count < 2 || dayNumber < m_months[0].start || dayNumber >= m_months[m_count - 1].start) {
        return nullptr;
    }
    const auto end = m_months.begin() + m_count;
    const auto after = std::upper_bound(m_months.begin(), end, dayNumber, [](std::int64_t day, const Month& month) {
        return day < month.start;
    });
    return &*(after - 1);   // after > begin: the day is not before the first start
}

std::optional<LunarDate> LunarCalendar::Table::lunarDate(std::int64_t dayNumber) const noexcept
{
    const Month* month = monthContaining(dayNumber);
    if (month == nullptr) {
        return std::nullopt;
    }
    return LunarDate{month->month, month->isLeap, dayNumber - month->start + 1};
}

std::int64_t LunarCalendar::Table::firstDay() const noexcept
{
    return m_count > 0 ? m_months[0].start : 0;
}

std::int64_t LunarCalendar::Table::lastDay() const noexcept
{
    return m_count > 0 ? m_months[m_count - 1].start - 1 : -1;
}

std::vector<LunarCalendar::SuiMonth> LunarCalendar::Table::months() const
{
    std::vector<SuiMonth> result;
    result.reserve(static_cast<std::size_t>(m_count));
    for (std::int32_t i = 0; i < m_count; ++i) {
        result.push_back({m_months[i].start, m_months[i].month, m_months[i].isLeap});
    }
    return result;
}

// --- Calendar

LunarCalendar::LunarCalendar(std::int64_t gregorianYear, CalendarBasis basis)
    : m_gregorianYear(gregorianYear), m_basis(basis)
{
    if (!SolarTermCalculator::supportedYears.contains(gregorianYear)) {
        throw CalendarCoreError::yearOutOfRange(gregorianYear, SolarTermCalculator::supportedYears);
    }
    *this = memo().get(&YearMemo::tables, basis, gregorianYear, [&] {
        LunarCalendar calendar = *this;
        const Sui previous = memoizedSui(gregorianYear - 1, basis);
        const Sui current = memoizedSui(gregorianYear, basis);
        // The previous sui's closing month is the current sui's first: they meet without overlap.
        Table& table = calendar.m_table;
        table.m_count = 0;
        for (const Sui* sui : {&previous, &current}) {
            for (std::size_t i = 0; i + 1 < sui->count; ++i) {
                const SuiMonth& month = sui->months[i];
                table.m_months[static_cast<std::size_t>(table.m_count++)] = {
                    static_cast<std::int32_t>(month.start), static_cast<std::int8_t>(month.month), month.isLeap};
            }
        }
        const SuiMonth& closing = current.months[current.count - 1];
        table.m_months[static_cast<std::size_t>(table.m_count++)] = {
            static_cast<std::int32_t>(closing.start), static_cast<std::int8_t>(closing.month), closing.isLeap};
        return calendar;
    });
}

std::optional<LunarDate> LunarCalendar::lunarDate(std::int64_t month, std::int64_t day) const noexcept
{
    const std::optional<std::int64_t> dayNumber = CivilDate{m_gregorianYear, month, day}.dayNumber();
    return dayNumber ? m_table.lunarDate(*dayNumber) : std::nullopt;
}

bool LunarCalendar::hasThirtyDays(CivilDate date) const noexcept
{
    const std::optional<std::int64_t> dayNumber = date.dayNumber();
    const Table::Month* found = dayNumber ? m_table.monthContaining(*dayNumber) : nullptr;
    if (found == nullptr) {
        return false;
    }
    const auto thirtieth = m_table.lunarDate(found->start + 29);
    return thirtieth && *thirtieth == LunarDate{found->month, found->isLeap, 30};
}

std::optional<LunarCalendar::MonthDay> LunarCalendar::lunarNewYear() const noexcept
{
    for (std::int32_t i = 0; i + 1 < m_table.m_count; ++i) {
        const Table::Month& month = m_table.m_months[static_cast<std::size_t>(i)];
        if (month.month == 1 && !month.isLeap) {
            const auto date = Detail::civilFromDays(month.start);
            if (date.year == m_gregorianYear) {
                return MonthDay{date.month, date.day};
            }
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> LunarCalendar::leapMonth() const
{
    DayRange range;
    try {
        range = lunarYearDayRange(m_gregorianYear, m_basis);
    } catch (const CalendarCoreError&) {
        return std::nullopt;
    }
    // Months are whole inside the range (it runs from one new year to the day before the next),
    // so the first leap month that overlaps it holds the first leap day.
    for (std::int32_t i = 0; i + 1 < m_table.m_count; ++i) {
        const Table::Month& month = m_table.m_months[static_cast<std::size_t>(i)];
        const std::int64_t last = m_table.m_months[static_cast<std::size_t>(i) + 1].start - 1;
        if (month.isLeap && month.start <= range.last && last >= range.first) {
            return month.month;
        }
    }
    return std::nullopt;
}

std::optional<CivilDate> LunarCalendar::gregorianDate(
    std::int64_t lunarYear, std::int64_t month, bool isLeap, std::int64_t day, CalendarBasis basis)
{
    if (!supportedLunarYears.contains(lunarYear) || month < 1 || month > 12 || day < 1 || day > 30) {
        return std::nullopt;
    }
    DayRange range;
    try {
        range = lunarYearDayRange(lunarYear, basis);
    } catch (const CalendarCoreError&) {
        return std::nullopt;
    }
    // The two tables merged, the first one's entry standing on a shared day: find the earliest
    // day of the range that carries the lunar date.
    const LunarCalendar first(lunarYear, basis);
    const LunarCalendar second(lunarYear + 1, basis);
    std::optional<std::int64_t> found;
    for (const LunarCalendar* calendar : {&first, &second}) {
        const Table& table = calendar->m_table;
        for (std::int32_t i = 0; i + 1 < table.m_count; ++i) {
            const Table::Month& candidate = table.m_months[static_cast<std::size_t>(i)];
            const std::int64_t dayNumber = candidate.start + day - 1;
            const bool matches = candidate.month == month && candidate.isLeap == isLeap
                && dayNumber < table.m_months[static_cast<std::size_t>(i) + 1].start
                && range.first <= dayNumber && dayNumber <= range.last
                && (calendar == &first || !first.m_table.lunarDate(dayNumber));
            if (matches && (!found || dayNumber < *found)) {
                found = dayNumber;
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return Detail::civilFromDays(*found);
}

std::vector<LunarCalendar::SuiMonth> LunarCalendar::suiMonths(std::int64_t suiYear, CalendarBasis basis)
{
    const Sui sui = memoizedSui(suiYear, basis);
    return {sui.months.begin(), sui.months.begin() + static_cast<std::ptrdiff_t>(sui.count)};
}

std::int64_t LunarCalendar::lunation(std::int64_t dayNumber, CalendarBasis basis)
{
    if (!lunationDays.contains(dayNumber)) {
        throw CalendarCoreError::valueOutOfRange("day number", dayNumber, lunationDays);
    }
    auto k = static_cast<std::int64_t>((static_cast<double>(dayNumber) - 2451550.0) / 29.530588861);
    while (dayNumber < MoonPhase::newMoonDayJDN(k, basis)) {
        --k;
    }
    while (dayNumber >= MoonPhase::newMoonDayJDN(k + 1, basis)) {
        ++k;
    }
    return k;
}

std::array<std::int64_t, 12> LunarCalendar::principalTermDays(std::int64_t year, CalendarBasis basis)
{
    if (!isTermYear(year)) {
        throw CalendarCoreError::yearOutOfRange(year, SolarTermCalculator::supportedYears);
    }
    return memo().get(&YearMemo::principalDays, basis, year, [&] {
        PrincipalDays days{};
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto term = static_cast<SolarTerm>(2 * i + 1);   // the odd raw values
            days[i] = termDay(year, term, basis);
        }
        return days;
    });
}

LunarCalendar::DayRange LunarCalendar::lunarYearDayRange(std::int64_t lunarYear, CalendarBasis basis)
{
    const LunarCalendar current(lunarYear, basis);
    const LunarCalendar next(lunarYear + 1, basis);
    const auto first = newYearDay(current);
    const auto following = newYearDay(next);
    if (!first || !following) {
        throw CalendarCoreError::yearOutOfRange(lunarYear, SolarTermCalculator::supportedYears);
    }
    return {*first, *following - 1};
}

void LunarCalendar::forgetMemoizedYears() noexcept
{
    memo().clear();
}

} // namespace CalendarCore

#include "Foundation/LunarLookup.h"

#include <CalendarCore/CalendarCoreError.h>

#include <array>

namespace VeltraneUI {

using CalendarCore::CalendarBasis;
using CalendarCore::LunarCalendar;

LunarLookup& LunarLookup::shared(CalendarBasis basis)
{
    static std::array<LunarLookup, 3> instances{
        LunarLookup(CalendarBasis::china),
        LunarLookup(CalendarBasis::japan),
        LunarLookup(CalendarBasis::korea),
    };
    switch (basis) {
    case CalendarBasis::china: return instances[0];
    case CalendarBasis::japan: return instances[1];
    case CalendarBasis::korea: return instances[2];
    }
    return instances[0];
}

const LunarCalendar* LunarLookup::calendar(std::int64_t gregorianYear)
{
    // Held through the slow build, so that one instance never builds a year twice.
    const std::lock_guard guard(m_lock);
    if (const auto found = m_calendars.find(gregorianYear); found != m_calendars.end())
        return &found->second;
    ++m_builds;
    try {
        return &m_calendars.emplace(gregorianYear, LunarCalendar(gregorianYear, m_basis)).first->second;
    } catch (const CalendarCore::CalendarCoreError&) {
        return nullptr;   // not kept: the next request tries again
    }
}

std::optional<LunarLookup::LunarDay> LunarLookup::lunarDayOf(const CivilDate& date)
{
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    const LunarCalendar* table = calendar(date.year);
    if (!table)
        return std::nullopt;
    const auto lunar = table->lunarDate(date.month, date.day);
    if (!lunar)
        return std::nullopt;
    std::int64_t lunarYear = date.year;
    if (const auto newYear = table->lunarNewYear();
        newYear && std::pair(date.month, date.day) < std::pair(newYear->month, newYear->day))
        --lunarYear;
    return LunarDay{lunarYear, lunar->month, lunar->isLeap, lunar->day};
}

std::optional<LunarLookup::LunarDay> LunarLookup::lunarEquivalent(const CivilDate& date)
{
    return lunarDayOf(date);
}

std::optional<std::int64_t> LunarLookup::lunarYear(const CivilDate& date)
{
    const auto lunar = lunarDayOf(date);
    if (!lunar || !lunarYears.contains(lunar->year))
        return std::nullopt;
    return lunar->year;
}

std::optional<CivilDate> LunarLookup::gregorian(std::int64_t lunarYear, std::int64_t month, bool isLeap,
                                                std::int64_t day) const
{
    try {
        const auto found = LunarCalendar::gregorianDate(lunarYear, month, isLeap, day, m_basis);
        if (!found)
            return std::nullopt;
        return CivilDate{found->year, found->month, found->day};
    } catch (const CalendarCore::CalendarCoreError&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> LunarLookup::leapMonth(std::int64_t lunarYear)
{
    {
        const std::lock_guard guard(m_lock);
        if (const auto found = m_leapCache.find(lunarYear); found != m_leapCache.end())
            return found->second;
    }
    // Lunar year Y begins in Gregorian year Y. Two threads that miss at once both compute the same
    // answer; the second store overwrites the first with an equal value.
    const LunarCalendar* table = calendar(lunarYear);
    const std::optional<std::int64_t> answer = table ? table->leapMonth() : std::nullopt;
    const std::lock_guard guard(m_lock);
    m_leapCache.insert_or_assign(lunarYear, answer);
    return answer;
}

std::optional<int> LunarLookup::monthLength(std::int64_t lunarYear, std::int64_t month, bool isLeap)
{
    const LengthKey key{lunarYear, month, isLeap};
    {
        const std::lock_guard guard(m_lock);
        if (const auto found = m_lengthCache.find(key); found != m_lengthCache.end())
            return found->second;
    }
    std::optional<int> answer;
    if (const auto first = gregorian(lunarYear, month, isLeap, 1)) {
        if (const LunarCalendar* table = calendar(first->year))
            answer = table->hasThirtyDays(*first) ? 30 : 29;
    }
    const std::lock_guard guard(m_lock);
    m_lengthCache.insert_or_assign(key, answer);
    return answer;
}

std::size_t LunarLookup::buildCount() const
{
    const std::lock_guard guard(m_lock);
    return m_builds;
}

} // namespace VeltraneUI

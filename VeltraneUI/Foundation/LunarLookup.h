#pragma once

#include "Foundation/EventAlerts.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/ClosedRange.h>
#include <CalendarCore/LunarCalendar.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace VeltraneUI {

// The thread-safe cache in front of the lunisolar year tables of one reckoning. Building a year's
// table means computing solar terms and new moons, far too slow to repeat for every day a list, a
// planner or a search looks at; here each year is built at most once per instance (failed builds
// are not kept and are tried again). Any thread may use any instance; nothing here throws.
class LunarLookup {
public:
    // A lunar date with the number of its lunar year.
    struct LunarDay {
        std::int64_t year = 0;
        std::int64_t month = 1;   // 1-12
        bool isLeap = false;
        std::int64_t day = 1;     // 1-30
        friend constexpr bool operator==(const LunarDay&, const LunarDay&) = default;
    };

    // Gregorian years whose tables can be built, and the lunar years lunarYear() reports.
    static constexpr CalendarCore::ClosedRange gregorianYears{1901, 2100};
    static constexpr CalendarCore::ClosedRange lunarYears{1901, 2099};

    // A separate instance with empty caches; the app itself uses only the shared ones.
    explicit LunarLookup(CalendarCore::CalendarBasis basis) noexcept : m_basis(basis) {}
    LunarLookup(const LunarLookup&) = delete;
    LunarLookup& operator=(const LunarLookup&) = delete;

    // The one process-wide instance of a reckoning, made on first use and never released.
    [[nodiscard]] static LunarLookup& shared(CalendarCore::CalendarBasis basis);

    [[nodiscard]] CalendarCore::CalendarBasis basis() const noexcept { return m_basis; }

    // The cached table of a Gregorian year, or null when it cannot be built (outside 1901-2100).
    // The table stays valid and unchanged for the life of this instance.
    [[nodiscard]] const CalendarCore::LunarCalendar* calendar(std::int64_t gregorianYear);

    // The lunar date of a day with its lunar year; a day before the lunar new year belongs to the
    // previous lunar year, even 1900 for early January 1901. None outside 1901-2100 and for a month
    // or day out of calendar range.
    [[nodiscard]] std::optional<LunarDay> lunarEquivalent(const CivilDate& date);

    // The Gregorian day of a lunar date, or none when it does not exist or its year is outside
    // 1901-2099. Not cached.
    [[nodiscard]] std::optional<CivilDate> gregorian(std::int64_t lunarYear, std::int64_t month, bool isLeap,
                                                     std::int64_t day) const;

    // The lunar year a day falls in, none unless it lies in 1901-2099.
    [[nodiscard]] std::optional<std::int64_t> lunarYear(const CivilDate& date);

    // The leap month (1-12) of a lunar year, none when it has none or cannot be computed.
    [[nodiscard]] std::optional<std::int64_t> leapMonth(std::int64_t lunarYear);

    // 29 or 30, none when the month does not exist.
    [[nodiscard]] std::optional<int> monthLength(std::int64_t lunarYear, std::int64_t month, bool isLeap);

    // How many times this instance has started building a year table (failed attempts included);
    // tells callers and tests that the cache does its work.
    [[nodiscard]] std::size_t buildCount() const;

private:
    struct LengthKey {
        std::int64_t year;
        std::int64_t month;
        bool isLeap;
        friend constexpr auto operator<=>(const LengthKey&, const LengthKey&) = default;
    };

    // The lunar year of a day with its lunar date, before any range check of the year.
    [[nodiscard]] std::optional<LunarDay> lunarDayOf(const CivilDate& date);

    const CalendarCore::CalendarBasis m_basis;
    mutable std::mutex m_lock;   // guards the members below; never held twice by one thread
    // Node-based maps that only grow: a table handed out stays where it is.
    std::map<std::int64_t, CalendarCore::LunarCalendar> m_calendars;
    std::map<std::int64_t, std::optional<std::int64_t>> m_leapCache;
    std::map<LengthKey, std::optional<int>> m_lengthCache;
    std::size_t m_builds = 0;
};

} // namespace VeltraneUI

#pragma once

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/LunarDate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace CalendarCore {

// The lunisolar calendar of one Gregorian year in one reckoning, computed from new moons and
// principal solar terms by the rules of GB/T 33661-2017: a month begins on the civil day of a
// new moon, the month holding the winter solstice is month 11, and in a sui (solstice to
// solstice) of 13 months the first month without a principal term is the leap month.
//
// The table runs from the first day of the month that holds the winter solstice of
// gregorianYear - 1 to the day before the month that holds the solstice of gregorianYear + 1
// (708 to 739 days), so it covers the whole Gregorian year and the first day of lunar years
// gregorianYear and gregorianYear + 1.
//
// Building a calendar is costly (solstices, new-moon searches, principal terms), so the library
// memoizes per year the principal-term days, the suis and the built tables behind one lock;
// entries are immutable once stored and are the same values a fresh computation gives. Any
// thread may build and read calendars.
class LunarCalendar {
public:
    // One month of a sui: its first day number, its number 1...12 and whether it is the leap month.
    struct SuiMonth {
        std::int64_t start = 0;
        std::int64_t month = 11;
        bool isLeap = false;
        friend constexpr bool operator==(const SuiMonth&, const SuiMonth&) = default;
    };

    struct MonthDay {
        std::int64_t month = 1;
        std::int64_t day = 1;
        friend constexpr bool operator==(const MonthDay&, const MonthDay&) = default;
    };

    // First and last day number, both inclusive.
    struct DayRange {
        std::int64_t first = 0;
        std::int64_t last = 0;
        friend constexpr bool operator==(const DayRange&, const DayRange&) = default;
    };

    // Day number -> lunar date over the calendar's span, kept as the list of month starts.
    class Table {
    public:
        // The lunar date of a day number, absent outside the span.
        [[nodiscard]] std::optional<LunarDate> lunarDate(std::int64_t dayNumber) const noexcept;
        [[nodiscard]] std::int64_t firstDay() const noexcept;
        [[nodiscard]] std::int64_t lastDay() const noexcept;
        // The months in ascending order; the last element is the month after the span and only
        // marks where the one before it ends.
        [[nodiscard]] std::vector<SuiMonth> months() const;

    private:
        friend class LunarCalendar;
        struct Month {
            std::int32_t start;
            std::int8_t month;
            bool isLeap;
        };
        // Two suis of at most 13 months each, and the closing start.
        std::array<Month, 27> m_months{};
        std::int32_t m_count = 0;

        [[nodiscard]] const Month* monthContaining(std::int64_t dayNumber) const noexcept;
    };

    // Lunar years whose dates and leap month are answered: a lunar year ends in the next
    // Gregorian year, and 2101 has no table.
    static constexpr ClosedRange supportedLunarYears{1901, 2099};

    // Throws CalendarCoreError yearOutOfRange outside 1901...2100, and internalInconsistency when
    // a sui of 13 months has no month without a principal term.
    LunarCalendar(std::int64_t gregorianYear, CalendarBasis basis);

    [[nodiscard]] std::int64_t gregorianYear() const noexcept { return m_gregorianYear; }
    [[nodiscard]] CalendarBasis basis() const noexcept { return m_basis; }
    [[nodiscard]] const Table& table() const noexcept { return m_table; }

    // The lunar date of (gregorianYear, month, day); absent outside the table. The date is not
    // validated: it is read leniently, as CivilDate::dayNumber reads it.
    [[nodiscard]] std::optional<LunarDate> lunarDate(std::int64_t month, std::int64_t day) const noexcept;

    // Whether the lunar month holding this Gregorian day has 30 days; false outside the table.
    [[nodiscard]] bool hasThirtyDays(CivilDate date) const noexcept;

    // Month and day within gregorianYear of lunar 1/1; absent when the table holds none there.
    [[nodiscard]] std::optional<MonthDay> lunarNewYear() const noexcept;

    // Number of the leap month of the lunar year that begins in gregorianYear; absent when that
    // year has none or its span cannot be computed (always so for 2100).
    [[nodiscard]] std::optional<std::int64_t> leapMonth() const;

    // The Gregorian date of a lunar date; absent for arguments out of range (lunar year outside
    // supportedLunarYears, month outside 1...12, day outside 1...30) and for a date that does not
    // exist (day 30 of a 29-day month, a leap month the year lacks).
    [[nodiscard]] static std::optional<CivilDate> gregorianDate(
        std::int64_t lunarYear, std::int64_t month, bool isLeap, std::int64_t day, CalendarBasis basis);

    // Building blocks, public for the library's other calendars and for tests.

    // The months of sui Y (winter solstice of December Y to that of Y + 1): 12 or 13 months
    // numbered from 11, then a closing element for the month that holds the next solstice.
    // Throws yearOutOfRange outside 1900...2100 and internalInconsistency as the constructor.
    [[nodiscard]] static std::vector<SuiMonth> suiMonths(std::int64_t suiYear, CalendarBasis basis);

    // Day numbers `lunation` accepts: 1900-01-01 ... 2150-12-31, the years of the delta T model.
    static constexpr ClosedRange lunationDays{2415021, 2506696};

    // The lunation k whose new-moon day is the last one on or before the day.
    // Throws CalendarCoreError::valueOutOfRange for a day outside `lunationDays`.
    [[nodiscard]] static std::int64_t lunation(std::int64_t dayNumber, CalendarBasis basis);

    // Day numbers of the twelve principal terms of a year (majorCold, rainWater, ...,
    // winterSolstice), computed days without the china term overrides. Throws yearOutOfRange
    // outside 1900...2101.
    [[nodiscard]] static std::array<std::int64_t, 12> principalTermDays(std::int64_t year, CalendarBasis basis);

    // First and last day number of a lunar year. Throws what building the calendars of lunarYear
    // and lunarYear + 1 throws, and yearOutOfRange when either has no lunar new year.
    [[nodiscard]] static DayRange lunarYearDayRange(std::int64_t lunarYear, CalendarBasis basis);

    // Drops every memoized year so that the next requests compute from scratch; calendars already
    // built are values and stay valid. For measurements.
    static void forgetMemoizedYears() noexcept;

private:
    std::int64_t m_gregorianYear;
    CalendarBasis m_basis;
    Table m_table;
};

static_assert(std::is_trivially_copyable_v<LunarCalendar>);
static_assert(LunarCalendar::lunationDays.lowerBound == CivilDate{1900, 1, 1}.dayNumber() &&
              LunarCalendar::lunationDays.upperBound == CivilDate{2150, 12, 31}.dayNumber());

} // namespace CalendarCore

#pragma once

#include "CalendarGrid/MonthCell.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/CivilDate.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Language.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/SolarTerm.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed 42-day layout of a Gregorian month and the one cell builder every grid uses.
//
// Day numbers are Julian day numbers: floor(Julian day of the date + 0.5), so 2000-01-01 is 2451545.
// Their weekday index is (n + 1) mod 7 with 0 = Sunday. First weekdays are numbered as a system
// calendar numbers them: 1 = Sunday, 2 = Monday ... 7 = Saturday.
namespace VeltraneUI::MonthGrid {

inline constexpr int fixedCellCount = 42;

// Events per day over a grid's window; a day without an entry has none. Compared by value.
using EventDensity = std::map<CivilDate, std::int64_t>;

// A day's public-holiday mark as the cell shows it: its kind and its full line in the language asked.
struct HolidayBadge {
    MonthCell::BadgeKind kind = MonthCell::BadgeKind::off;
    std::string note;
    friend bool operator==(const HolidayBadge&, const HolidayBadge&) = default;
};

// The holiday calendar's answer for one day of the presentation's holiday region, worded in a
// language. An empty function means no holiday data: no cell gets a badge.
using HolidayLookup = std::function<std::optional<HolidayBadge>(const CivilDate&, Language)>;

// What a month view needs of the holiday data: the data's version and the holiday region, which
// decide when the cells are rebuilt, and the lookup for that region (empty when it has no data).
struct HolidaySource {
    std::int64_t version = 0;
    std::string regionCode;   // two letters, "CN"
    HolidayLookup lookup;
};

// Days of a Gregorian month, 28-31. Precondition: month in 1...12.
[[nodiscard]] int daysInMonth(std::int64_t year, std::int64_t month) noexcept;

// The Julian day number of a Gregorian date; the date is read leniently (day 30 of February is
// 2 March). Years within ±1e9.
[[nodiscard]] std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;
[[nodiscard]] CivilDate date(std::int64_t dayNumber) noexcept;
// 0 = Sunday ... 6 = Saturday.
[[nodiscard]] int weekdayIndex(std::int64_t dayNumber) noexcept;

// How many days of the previous month precede the 1st (0-6) when its weekday index is
// `weekdayOfFirst` and the grid starts on `firstWeekday` (1-7; other values are reduced mod 7).
[[nodiscard]] int leadingDays(int weekdayOfFirst, int firstWeekday) noexcept;

// The first weekday of the desktop's calendar (its locale), 1 = Sunday ... 7 = Saturday.
[[nodiscard]] int systemFirstWeekday();
// The first weekday the preference stands for: sunday 1, monday 2, system the desktop's.
[[nodiscard]] int firstWeekday(AppPreferences::FirstWeekday preference);

// The sub-line text of a solar term: in the intl region only the equinoxes and solstices give one
// (in English the season's name); in the cn region every term, in Chinese for en.
[[nodiscard]] std::optional<std::string> termText(CalendarCore::SolarTerm term, DesignTokens::Region region,
                                                  Language language);

// The holiday badge of a mark kind in a language ("休", "Work" ...).
[[nodiscard]] std::string_view badgeText(MonthCell::BadgeKind kind, Language language) noexcept;

// The cell of one day. Lunar tables come from the shared LunarLookup of the basis, so a grid costs
// table look-ups, not lunisolar builds. Days outside 1901-2100 get no sub-line; their badge and
// event count still apply. Never fails; any thread.
[[nodiscard]] MonthCell makeCell(std::int64_t dayNumber, bool inMonth, DesignTokens::Region region, Language language,
                                 const AppPreferences& preferences, const EventDensity& density,
                                 CalendarCore::CalendarBasis basis, const HolidayLookup& holidays);

// The 42 cells of a month in grid order: the leading days of the previous month, the month's own
// days, then trailing days, over 42 consecutive days. `firstWeekday` absent means the desktop's.
// Precondition: month in 1...12 (an empty list otherwise).
[[nodiscard]] std::vector<MonthCell> cells(std::int64_t year, std::int64_t month, DesignTokens::Region region,
                                           Language language, const AppPreferences& preferences,
                                           std::optional<int> firstWeekday, const EventDensity& density,
                                           CalendarCore::CalendarBasis basis, const HolidayLookup& holidays);

} // namespace VeltraneUI::MonthGrid

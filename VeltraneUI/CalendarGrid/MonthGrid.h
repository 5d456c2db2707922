#pragma once

#include "CalendarGrid/MonthCell.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Holidays/HolidayCalendar.h"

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
// Day numbers are those of CivilDate::dayNumber (2000-01-01 is 2451545), weekday indexes those of
// CalendarCore::weekdayOf (0 = Sunday). First weekdays are numbered as a system calendar numbers
// them: 1 = Sunday, 2 = Monday ... 7 = Saturday.
namespace VeltraneUI::MonthGrid {

inline constexpr int fixedCellCount = 42;

// Events per day over a grid's window; a day without an entry has none. Compared by value.
using EventDensity = std::map<CivilDate, std::int64_t>;

// The holiday calendar's marks of the presentation's holiday region (HolidayCalendar::lookup). An
// empty function means no holiday data: no cell gets a badge.
using HolidayLookup = HolidayCalendar::Lookup;

// No events on any day, and no holiday data: the defaults of CellInputs.
inline const EventDensity noEvents;
inline const HolidayLookup noHolidays;

// Whether a cell's day belongs to the month the grid shows or to a neighbouring one.
enum class CellMonth { shown, adjacent };

// What every cell of a grid is built from besides its day. Events and holidays are referred to, not
// copied: the inputs must not outlive the containers they name.
struct CellInputs {
    DesignTokens::Region region = DesignTokens::Region::intl;
    Language language = Language::en;
    CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;
    AppPreferences preferences{};
    const EventDensity& density = noEvents;
    const HolidayLookup& holidays = noHolidays;
};

// One month's grid: the month, the weekday its rows start on and what its cells are built from.
struct MonthInputs {
    std::int64_t year = 1970;
    std::int64_t month = 1;               // 1...12; any other month gives no cells
    std::optional<int> firstWeekday{};    // 1 = Sunday ... 7 = Saturday; absent means the desktop's
    CellInputs cell{};
};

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

// The cell of one day. Lunar tables come from the shared LunarLookup of the basis, so a grid costs
// table look-ups, not lunisolar builds. Days outside 1901-2100 get no sub-line; their badge and
// event count still apply. Never fails; any thread.
[[nodiscard]] MonthCell makeCell(std::int64_t dayNumber, CellMonth month, const CellInputs& inputs);

// The 42 cells of a month in grid order: the leading days of the previous month, the month's own
// days, then trailing days, over 42 consecutive days. An empty list for a month outside 1...12.
[[nodiscard]] std::vector<MonthCell> cells(const MonthInputs& inputs);

} // namespace VeltraneUI::MonthGrid

#pragma once

#include "CalendarGrid/MonthCell.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Language.h"

#include <CalendarCore/CalendarBasis.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The year view's rules: the edges of the supported years, the preferences of its small month grids,
// the year's solar-term list and the view's texts. Pure; any thread.
namespace VeltraneUI::YearModel {

// One listed solar term: its name in the interface language and its civil date in the reckoning.
struct TermEntry {
    std::string name;
    CivilDate date;
    friend bool operator==(const TermEntry&, const TermEntry&) = default;
};

// The twelve small months of a year, each 42 Sunday-first cells.
using MiniMonths = std::array<std::vector<MonthCell>, 12>;

inline constexpr std::size_t collapsedTermCount = 4;

[[nodiscard]] constexpr bool isAtBoundary(std::int64_t year) noexcept { return year == 1901 || year == 2100; }
[[nodiscard]] constexpr bool canGoPrevious(std::int64_t year) noexcept { return year > 1901; }
[[nodiscard]] constexpr bool canGoNext(std::int64_t year) noexcept { return year < 2100; }

// The defaults with the lunar day and the festival abbreviation off: a small month marks terms only.
[[nodiscard]] AppPreferences miniMonthPreferences() noexcept;

// The 42 cells of month `month` (1-12) of `year`, Sunday first, built with the mini-month preferences,
// no holidays and no events. Empty for a month outside 1-12.
[[nodiscard]] std::vector<MonthCell> miniMonth(std::int64_t year, std::int64_t month, DesignTokens::Region region,
                                               Language language, CalendarCore::CalendarBasis basis);
[[nodiscard]] MiniMonths miniMonths(std::int64_t year, DesignTokens::Region region, Language language,
                                    CalendarCore::CalendarBasis basis);

// The year's solar terms named in `language` and dated in the basis's civil time, by date (stable);
// empty outside 1901-2100, and a term the calculator refuses is left out.
[[nodiscard]] std::vector<TermEntry> solarTerms(std::int64_t year, Language language, CalendarCore::CalendarBasis basis);

// "Jan", "1月", "1월", "1 月".
[[nodiscard]] std::string cardTitle(std::int64_t month, Language language);
// The solar-term section's title.
[[nodiscard]] std::string_view termsTitle(Language language) noexcept;
// "3/20": month and day without padding or year.
[[nodiscard]] std::string termDateText(const CivilDate& date);
// "1901 is the edge of the supported range (1901–2100)."
[[nodiscard]] std::string edgeNote(std::int64_t year, Language language);

} // namespace VeltraneUI::YearModel

#pragma once

#include "CalendarCore/RawValue.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace CalendarCore {

// The kind of rule that placed a spirit on a day; a day record keeps, per spirit, the origins under
// which it was found. Raw values equal the case names.
enum class SpiritOrigin {
    monthAndDayPillar,    // month branch and day pillar
    monthAndDayStem,      // month branch and day stem
    monthAndDayBranch,    // month branch and day branch
    dayBranch,            // day branch alone
    dayPillar,            // day pillar alone
    seasonAndDayPillar,   // season and day pillar
    lunarDay,             // day of the lunar month
    lunarMonthAndDay,     // lunar month and day
    eveOfSolarTerm,       // day before a solstice, an equinox or a season start
    beforeSeasonStart,    // the eighteen days before a season starts
    yearAndDayStem,       // the year's spirits and the day stem
    yearAndDayBranch,     // the year's branch and the day branch
    mansionAndSeason,     // the day's lunar mansion and the season
};

inline constexpr std::array<SpiritOrigin, 13> allSpiritOrigins{
    SpiritOrigin::monthAndDayPillar, SpiritOrigin::monthAndDayStem,   SpiritOrigin::monthAndDayBranch,
    SpiritOrigin::dayBranch,         SpiritOrigin::dayPillar,         SpiritOrigin::seasonAndDayPillar,
    SpiritOrigin::lunarDay,          SpiritOrigin::lunarMonthAndDay,  SpiritOrigin::eveOfSolarTerm,
    SpiritOrigin::beforeSeasonStart, SpiritOrigin::yearAndDayStem,    SpiritOrigin::yearAndDayBranch,
    SpiritOrigin::mansionAndSeason,
};

[[nodiscard]] constexpr std::string_view rawValue(SpiritOrigin origin) noexcept;

// Origins of the monthly inauspicious and day-cycle spirits whose family default does not fit them
// (15 names). A name without an entry keeps its family's default.
[[nodiscard]] const std::map<std::string_view, SpiritOrigin, std::less<>>& spiritOriginOverrides();

// Origin of an extra spirit by the table that holds its name, whatever the day; absent for a name that
// is not an extra spirit.
[[nodiscard]] std::optional<SpiritOrigin> spiritOriginForExtraSpirit(std::string_view name) noexcept;

// Implementation

constexpr std::string_view rawValue(SpiritOrigin origin) noexcept
{
    switch (origin) {
    case SpiritOrigin::monthAndDayPillar: return "monthAndDayPillar";
    case SpiritOrigin::monthAndDayStem: return "monthAndDayStem";
    case SpiritOrigin::monthAndDayBranch: return "monthAndDayBranch";
    case SpiritOrigin::dayBranch: return "dayBranch";
    case SpiritOrigin::dayPillar: return "dayPillar";
    case SpiritOrigin::seasonAndDayPillar: return "seasonAndDayPillar";
    case SpiritOrigin::lunarDay: return "lunarDay";
    case SpiritOrigin::lunarMonthAndDay: return "lunarMonthAndDay";
    case SpiritOrigin::eveOfSolarTerm: return "eveOfSolarTerm";
    case SpiritOrigin::beforeSeasonStart: return "beforeSeasonStart";
    case SpiritOrigin::yearAndDayStem: return "yearAndDayStem";
    case SpiritOrigin::yearAndDayBranch: return "yearAndDayBranch";
    case SpiritOrigin::mansionAndSeason: return "mansionAndSeason";
    }
    return {};
}

template <>
constexpr std::optional<SpiritOrigin> fromRawValue<SpiritOrigin>(std::string_view text) noexcept
{
    return caseWithRawValue<SpiritOrigin>(allSpiritOrigins, text);
}

} // namespace CalendarCore

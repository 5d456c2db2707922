#pragma once

#include "CalendarCore/EnumTraits.h"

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

template <>
struct EnumTraits<SpiritOrigin> {
    using Raw = std::string_view;
    static constexpr std::array allCases{
        SpiritOrigin::monthAndDayPillar, SpiritOrigin::monthAndDayStem,   SpiritOrigin::monthAndDayBranch,
        SpiritOrigin::dayBranch,         SpiritOrigin::dayPillar,         SpiritOrigin::seasonAndDayPillar,
        SpiritOrigin::lunarDay,          SpiritOrigin::lunarMonthAndDay,  SpiritOrigin::eveOfSolarTerm,
        SpiritOrigin::beforeSeasonStart, SpiritOrigin::yearAndDayStem,    SpiritOrigin::yearAndDayBranch,
        SpiritOrigin::mansionAndSeason,
    };
    static constexpr Raw rawValue(SpiritOrigin origin) noexcept
    {
        using enum SpiritOrigin;
        switch (origin) {
        case monthAndDayPillar: return "monthAndDayPillar";
        case monthAndDayStem: return "monthAndDayStem";
        case monthAndDayBranch: return "monthAndDayBranch";
        case dayBranch: return "dayBranch";
        case dayPillar: return "dayPillar";
        case seasonAndDayPillar: return "seasonAndDayPillar";
        case lunarDay: return "lunarDay";
        case lunarMonthAndDay: return "lunarMonthAndDay";
        case eveOfSolarTerm: return "eveOfSolarTerm";
        case beforeSeasonStart: return "beforeSeasonStart";
        case yearAndDayStem: return "yearAndDayStem";
        case yearAndDayBranch: return "yearAndDayBranch";
        case mansionAndSeason: return "mansionAndSeason";
        }
        return "monthAndDayPillar";
    }
};
static_assert(rawValuesAreUnique<SpiritOrigin>());

// Origins of the monthly inauspicious and day-cycle spirits whose family default does not fit them
// (15 names). A name without an entry keeps its family's default.
[[nodiscard]] const std::map<std::string_view, SpiritOrigin, std::less<>>& spiritOriginOverrides();

// Origin of an extra spirit by the table that holds its name, whatever the day; absent for a name that
// is not an extra spirit.
[[nodiscard]] std::optional<SpiritOrigin> spiritOriginForExtraSpirit(std::string_view name) noexcept;

} // namespace CalendarCore

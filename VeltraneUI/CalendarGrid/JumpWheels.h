#pragma once

#include "Foundation/EventAlerts.h"
#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace VeltraneUI {

class LunarLookup;

// The wheels of the go-to-date sheet and the rules that keep them valid: a Gregorian year, month and
// day, and a lunar year (numbered by the Gregorian year it begins in), month, day and leap switch of
// the lookup's reckoning. Each set keeps its values across mode switches; Done reads the shown set.
// Every lunar table comes from the LunarLookup passed in. Main thread (the lookup itself is shared).
struct JumpWheels {
    enum class Mode { gregorian, lunar };

    static constexpr std::int64_t firstGregorianYear = 1901;
    static constexpr std::int64_t lastGregorianYear = 2100;
    static constexpr std::int64_t firstLunarYear = 1901;
    static constexpr std::int64_t lastLunarYear = 2099;

    Mode mode = Mode::gregorian;
    std::int64_t gy = 2026;
    std::int64_t gm = 1;
    std::int64_t gd = 1;
    std::int64_t ly = 2026;
    std::int64_t lm = 1;
    std::int64_t ld = 1;
    bool isLeap = false;

    // The wheels on `initial`: the Gregorian wheels on that day (brought into 1901-2100 and a real day),
    // the lunar wheels on its lunar date. When the day's lunar year lies outside 1901-2099 (January 1901
    // before the lunar new year, 2100 after it) or has no lunar date, the lunar wheels start on month 1,
    // day 1 of the nearest supported lunar year, a day that exists.
    [[nodiscard]] static JumpWheels seeded(const CivilDate& initial, LunarLookup& lookup);

    // The leap switch can be on: `lm` is the leap month of `ly`.
    [[nodiscard]] bool leapAvailable(LunarLookup& lookup) const;
    // Days of the chosen lunar month, 30 or 29 (also when the month does not exist).
    [[nodiscard]] int lunarMonthLength(LunarLookup& lookup) const;
    // The Gregorian day Done hands over, none when the lunar wheels name no day.
    [[nodiscard]] std::optional<CivilDate> target(LunarLookup& lookup) const;

    // Setting a wheel keeps the others valid: a Gregorian day past the month is lowered, the leap
    // switch goes off away from the leap month, and a lunar day past the month is lowered.
    void setGregorian(std::int64_t year, std::int64_t month);
    void setLunar(std::int64_t year, std::int64_t month, LunarLookup& lookup);
    void setLeap(bool leap, LunarLookup& lookup);

    friend bool operator==(const JumpWheels&, const JumpWheels&) = default;
};

[[nodiscard]] constexpr std::string_view rawValue(JumpWheels::Mode mode) noexcept
{
    return mode == JumpWheels::Mode::lunar ? "lunar" : "gregorian";
}

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::JumpWheels::Mode>
    : CalendarCore::RawValueBeside<VeltraneUI::JumpWheels::Mode, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::JumpWheels::Mode::gregorian, VeltraneUI::JumpWheels::Mode::lunar};
};

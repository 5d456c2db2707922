#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/PostingRules.h"
#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/WordSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The parts of a day's almanac that hang on the season, the lunar day and the moon: the seasonal
// activity rules (fishing, hunting and felling in their seasons; nails, grooming and medicine on certain
// lunar days) and the day checks the assembly turns into spirits (earth-reign days, monthly taboo days,
// Yang Gong taboo days, phoenix and qilin days).
//
// Solar-term days here are civil days at UTC+8 from the computed instants, without the historical
// corrections of the Chinese term table. Years outside 1901 ... 2100 contribute no terms.
namespace CalendarCore::SeasonalSeeding {

enum class MoonPhase { new_, firstQuarter, full, lastQuarter };

enum class LunarMonthLength { twentyNineDays, thirtyDays };

using PostingRules::TriggerKey;

inline constexpr std::array<std::string_view, 3> huntingOfficers{"執", "危", "收"};
inline constexpr std::array<SolarTerm, 4> seasonStartTerms{SolarTerm::startOfSpring, SolarTerm::startOfSummer,
                                                          SolarTerm::startOfAutumn, SolarTerm::startOfWinter};
inline constexpr std::array<std::int64_t, 3> monthTabooDays{5, 14, 23};
// Yang Gong taboo day of lunar months 1 ... 12 (the sixth month's day is 2 in compat mode; the seventh
// month also has day 29).
inline constexpr std::array<std::int64_t, 12> yangGongDays{13, 11, 9, 7, 5, 3, 1, 27, 25, 23, 21, 19};
// By season: spring, summer, autumn, winter.
inline constexpr std::array<std::string_view, 4> phoenixMansions{"危", "昴", "胃", "畢"};
inline constexpr std::array<std::string_view, 4> qilinMansions{"井", "尾", "牛", "壁"};
inline constexpr std::array<std::int64_t, 6> nailDays{1, 6, 15, 19, 21, 23};
inline constexpr std::array<std::int64_t, 2> groomingDays{15, 12};

// A solar term with its civil date and the hour of its moment at UTC+8 (0 <= hour < 24).
struct TermMoment {
    SolarTerm term = SolarTerm::minorCold;
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    double hour = 0.0;
    friend constexpr bool operator==(const TermMoment&, const TermMoment&) = default;
};

// 寅 卯 辰 give 0 (spring), 巳 午 未 1, 申 酉 戌 2, 亥 子 丑 3; any integer is reduced mod 12.
[[nodiscard]] constexpr int season(std::int64_t monthBranch) noexcept;

// Days from the date to the nearest season-start day on or after it; 99 when there is none in the
// supported years.
[[nodiscard]] std::int64_t daysToNextSeasonStart(CivilDate date) noexcept;

// The eighteen days before a season start (count 1 ... 18), not the start itself.
[[nodiscard]] constexpr bool isEarthReign(std::int64_t daysToNextSeasonStart) noexcept;

[[nodiscard]] constexpr bool isMonthTaboo(std::int64_t lunarDay) noexcept;

// False for a month outside 1 ... 12.
[[nodiscard]] constexpr bool isYangGongTaboo(std::int64_t lunarMonth, std::int64_t lunarDay, TriggerKey key) noexcept;

// The season is clamped to 0 ... 3.
[[nodiscard]] constexpr bool isPhoenixDay(std::string_view mansion, std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isQilinDay(std::string_view mansion, std::int64_t season) noexcept;

// Raw value of the first solar term whose civil day is after the date; 0 when there is none.
[[nodiscard]] std::int64_t nextSolarTermIndex(CivilDate date) noexcept;

// The first solar term whose civil day is after the date, with its moment; absent when none.
[[nodiscard]] std::optional<TermMoment> nextSolarTerm(CivilDate date) noexcept;

// Full on day 15 of a 29-day month or day 16 of a 30-day month; first quarter on 7 and 8, last quarter
// on 22 and 23, new on 1.
[[nodiscard]] constexpr std::optional<MoonPhase> moonPhase(std::int64_t lunarDay, LunarMonthLength length) noexcept;

// Adds the seasonal words of the day to good and bad (never removes) and records each addition.
// dayBranch: the second character of the day pillar; nextTerm: nextSolarTermIndex of the date; key: the
// trigger key the day is computed under.
void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, LunarMonthLength length,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, TriggerKey key, RuleTrace::Recorder& trace);
void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, LunarMonthLength length,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, TriggerKey key);

// Implementation

namespace Detail {

template <class T, std::size_t N>
constexpr bool holds(const std::array<T, N>& values, const T& value) noexcept
{
    for (const T& v : values) {
        if (v == value)
            return true;
    }
    return false;
}

constexpr std::size_t clampedSeason(std::int64_t season) noexcept
{
    return static_cast<std::size_t>(season < 0 ? 0 : season > 3 ? 3 : season);
}

} // namespace Detail

constexpr int season(std::int64_t monthBranch) noexcept
{
    return (floorMod(monthBranch, 12) + 10) % 12 / 3;   // (b - 2) mod 12, in [0, 11], then thirds
}

constexpr bool isEarthReign(std::int64_t daysToNextSeasonStart) noexcept
{
    return daysToNextSeasonStart >= 1 && daysToNextSeasonStart <= 18;
}

constexpr bool isMonthTaboo(std::int64_t lunarDay) noexcept
{
    return Detail::holds(monthTabooDays, lunarDay);
}

constexpr bool isYangGongTaboo(std::int64_t lunarMonth, std::int64_t lunarDay, TriggerKey key) noexcept
{
    if (lunarMonth < 1 || lunarMonth > 12)
        return false;
    if (lunarMonth == 6 && key == TriggerKey::cnlunarCompat)
        return lunarDay == 2;
    if (lunarMonth == 7 && lunarDay == 29)
        return true;
    return lunarDay == yangGongDays[static_cast<std::size_t>(lunarMonth - 1)];
}

constexpr bool isPhoenixDay(std::string_view mansion, std::int64_t season) noexcept
{
    return mansion == phoenixMansions[Detail::clampedSeason(season)];
}

constexpr bool isQilinDay(std::string_view mansion, std::int64_t season) noexcept
{
    return mansion == qilinMansions[Detail::clampedSeason(season)];
}

constexpr std::optional<MoonPhase> moonPhase(std::int64_t lunarDay, LunarMonthLength length) noexcept
{
    if (lunarDay == (length == LunarMonthLength::thirtyDays ? 16 : 15))
        return MoonPhase::full;
    if (lunarDay == 7 || lunarDay == 8)
        return MoonPhase::firstQuarter;
    if (lunarDay == 22 || lunarDay == 23)
        return MoonPhase::lastQuarter;
    if (lunarDay == 1)
        return MoonPhase::new_;
    return std::nullopt;
}

static_assert(season(2) == 0 && season(4) == 0 && season(5) == 1 && season(0) == 3 && season(1) == 3 && season(-1) == 3);
static_assert(isYangGongTaboo(6, 3, TriggerKey::semantic) && isYangGongTaboo(6, 2, TriggerKey::cnlunarCompat) &&
              !isYangGongTaboo(6, 3, TriggerKey::cnlunarCompat));
static_assert(isYangGongTaboo(7, 1, TriggerKey::semantic) && isYangGongTaboo(7, 29, TriggerKey::cnlunarCompat) &&
              !isYangGongTaboo(13, 19, TriggerKey::semantic));

} // namespace CalendarCore::SeasonalSeeding

namespace CalendarCore {

// The case `new` is spelt `new_` (a C++ keyword); its raw value is 朔.
template <>
struct EnumTraits<SeasonalSeeding::MoonPhase> {
    using Raw = std::string_view;
    static constexpr std::array allCases{SeasonalSeeding::MoonPhase::new_, SeasonalSeeding::MoonPhase::firstQuarter,
                                         SeasonalSeeding::MoonPhase::full, SeasonalSeeding::MoonPhase::lastQuarter};
    static constexpr Raw rawValue(SeasonalSeeding::MoonPhase phase) noexcept
    {
        constexpr std::array<std::string_view, 4> names{"朔", "上弦", "望", "下弦"};
        return names[static_cast<std::size_t>(phase)];
    }
};
static_assert(rawValuesAreUnique<SeasonalSeeding::MoonPhase>());

} // namespace CalendarCore

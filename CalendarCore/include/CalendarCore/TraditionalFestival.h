#pragma once

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace CalendarCore {

// The twelve Chinese festivals on fixed lunar dates, in calendar order. Only ordinary (non-leap)
// lunar months carry them.
enum class TraditionalFestival {
    chineseNewYearEve,   // last day of month 12
    chineseNewYear,      // 1-1
    lanternFestival,     // 1-15
    dragonHead,          // 2-2
    shangsi,             // 3-3
    dragonBoat,          // 5-5
    qixi,                // 7-7
    ghostFestival,       // 7-15
    midAutumn,           // 8-15
    doubleNinth,         // 9-9
    xiayuan,             // 10-15
    laba,                // 12-8
};

// The nine festivals that are widely kept (not dragonHead, shangsi, xiayuan), in calendar order.
inline constexpr std::array<TraditionalFestival, 9> widelyObservedFestivals{
    TraditionalFestival::chineseNewYearEve, TraditionalFestival::chineseNewYear, TraditionalFestival::lanternFestival,
    TraditionalFestival::dragonBoat,        TraditionalFestival::qixi,           TraditionalFestival::ghostFestival,
    TraditionalFestival::midAutumn,         TraditionalFestival::doubleNinth,    TraditionalFestival::laba,
};

[[nodiscard]] constexpr std::string_view nameHant(TraditionalFestival festival) noexcept;
[[nodiscard]] constexpr std::string_view nameHans(TraditionalFestival festival) noexcept;
[[nodiscard]] constexpr std::string_view nameEnglish(TraditionalFestival festival) noexcept;

// The festival on a Gregorian date in a reckoning, looked for among widelyObservedFestivals or all
// twelve. Absent outside 1901...2100, for a date the year's lunisolar table does not hold or that
// lies in a leap month, and for components beyond the formable range. The date is not otherwise
// validated. Never throws.
[[nodiscard]] std::optional<TraditionalFestival> traditionalFestivalOn(CivilDate date, bool onlyWidelyObserved,
                                                                       CalendarBasis basis);

// Implementation

namespace Detail {

struct TraditionalFestivalRow {
    TraditionalFestival festival;
    std::string_view rawValue;
    std::string_view hant;
    std::string_view hans;
    std::string_view english;
    int lunarMonth;
    int lunarDay;   // 0: the last day of the month
};

inline constexpr std::array<TraditionalFestivalRow, 12> traditionalFestivalRows{{
    {TraditionalFestival::chineseNewYearEve, "chineseNewYearEve", "除夕",   "除夕",   "New Year's Eve", 12, 0},
    {TraditionalFestival::chineseNewYear,    "chineseNewYear",    "春節",   "春节",   "Lunar New Year", 1,  1},
    {TraditionalFestival::lanternFestival,   "lanternFestival",   "元宵",   "元宵",   "Lantern",        1,  15},
    {TraditionalFestival::dragonHead,        "dragonHead",        "龍抬頭", "龙抬头", "Dragon Head",    2,  2},
    {TraditionalFestival::shangsi,           "shangsi",           "上巳",   "上巳",   "Shangsi",        3,  3},
    {TraditionalFestival::dragonBoat,        "dragonBoat",        "端午",   "端午",   "Dragon Boat",    5,  5},
    {TraditionalFestival::qixi,              "qixi",              "七夕",   "七夕",   "Qixi",           7,  7},
    {TraditionalFestival::ghostFestival,     "ghostFestival",     "中元",   "中元",   "Ghost",          7,  15},
    {TraditionalFestival::midAutumn,         "midAutumn",         "中秋",   "中秋",   "Mid-Autumn",     8,  15},
    {TraditionalFestival::doubleNinth,       "doubleNinth",       "重陽",   "重阳",   "Double Ninth",   9,  9},
    {TraditionalFestival::xiayuan,           "xiayuan",           "下元",   "下元",   "Xiayuan",        10, 15},
    {TraditionalFestival::laba,              "laba",              "臘八",   "腊八",   "Laba",           12, 8},
}};

[[nodiscard]] constexpr bool traditionalFestivalRowsAreConsistent() noexcept
{
    for (std::size_t i = 0; i < traditionalFestivalRows.size(); ++i) {
        const auto& row = traditionalFestivalRows[i];
        if (static_cast<std::size_t>(row.festival) != i)
            return false;
        for (std::size_t j = i + 1; j < traditionalFestivalRows.size(); ++j) {
            const auto& other = traditionalFestivalRows[j];
            if (row.lunarMonth == other.lunarMonth && row.lunarDay == other.lunarDay)
                return false;   // two festivals on one lunar date
        }
    }
    return true;
}
static_assert(traditionalFestivalRowsAreConsistent());

} // namespace Detail

template <>
struct EnumTraits<TraditionalFestival> {
    using Raw = std::string_view;
    static constexpr std::array<TraditionalFestival, 12> allCases = [] {
        std::array<TraditionalFestival, 12> cases{};
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i] = Detail::traditionalFestivalRows[i].festival;
        return cases;
    }();
    static constexpr Raw rawValue(TraditionalFestival festival) noexcept
    {
        return Detail::traditionalFestivalRows[static_cast<std::size_t>(festival)].rawValue;
    }
};
static_assert(rawValuesAreUnique<TraditionalFestival>());

constexpr std::string_view nameHant(TraditionalFestival festival) noexcept
{
    return Detail::traditionalFestivalRows[static_cast<std::size_t>(festival)].hant;
}

constexpr std::string_view nameHans(TraditionalFestival festival) noexcept
{
    return Detail::traditionalFestivalRows[static_cast<std::size_t>(festival)].hans;
}

constexpr std::string_view nameEnglish(TraditionalFestival festival) noexcept
{
    return Detail::traditionalFestivalRows[static_cast<std::size_t>(festival)].english;
}

} // namespace CalendarCore

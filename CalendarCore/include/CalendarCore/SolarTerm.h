#pragma once

#include "CalendarCore/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace CalendarCore {

// The 24 solar terms: the instants at which the Sun's apparent longitude reaches a multiple of
// 15 degrees, numbered from minorCold (285 degrees) so that a Gregorian year holds them in order.
// Even raw values are the twelve sectional terms that open the solar months; odd ones are the
// principal terms.
enum class SolarTerm : std::int64_t {
    minorCold,
    majorCold,
    startOfSpring,
    rainWater,
    awakeningOfInsects,
    springEquinox,
    pureBrightness,
    grainRain,
    startOfSummer,
    grainFull,
    grainInEar,
    summerSolstice,
    minorHeat,
    majorHeat,
    startOfAutumn,
    endOfHeat,
    whiteDew,
    autumnEquinox,
    coldDew,
    frostDescent,
    startOfWinter,
    minorSnow,
    majorSnow,
    winterSolstice,
};

template <>
struct EnumTraits<SolarTerm> {
    using Raw = std::int64_t;
    static constexpr std::array<SolarTerm, 24> allCases = sequentialCases<SolarTerm, 24>();
    static constexpr Raw rawValue(SolarTerm term) noexcept { return static_cast<Raw>(term); }
};

// The Sun's apparent longitude of the term in degrees: ((raw value + 19) mod 24) x 15.
[[nodiscard]] constexpr double solarLongitude(SolarTerm term) noexcept;

// True for the twelve sectional terms (even raw values), which open the solar months.
[[nodiscard]] constexpr bool isMonthBoundary(SolarTerm term) noexcept;

// Names in traditional Chinese, simplified Chinese, English, Japanese (啓蟄) and Korean (경칩): every
// language a term is shown in, in one table.
[[nodiscard]] constexpr std::string_view nameHant(SolarTerm term) noexcept;
[[nodiscard]] constexpr std::string_view nameHans(SolarTerm term) noexcept;
[[nodiscard]] constexpr std::string_view nameEnglish(SolarTerm term) noexcept;
[[nodiscard]] constexpr std::string_view nameJapanese(SolarTerm term) noexcept;
[[nodiscard]] constexpr std::string_view nameKorean(SolarTerm term) noexcept;

// Implementation

namespace Detail {

struct SolarTermNames {
    SolarTerm term;   // the key: row i names the term of raw value i
    std::string_view hant;
    std::string_view hans;
    std::string_view english;
    std::string_view japanese;
    std::string_view korean;
};

inline constexpr std::array<SolarTermNames, 24> solarTermNames{{
    // term,                    zh-Hant zh-Hans English                 Japanese Korean
    {SolarTerm::minorCold,          "小寒", "小寒", "Minor Cold",            "小寒", "소한"},
    {SolarTerm::majorCold,          "大寒", "大寒", "Major Cold",            "大寒", "대한"},
    {SolarTerm::startOfSpring,      "立春", "立春", "Start of Spring",       "立春", "입춘"},
    {SolarTerm::rainWater,          "雨水", "雨水", "Rain Water",            "雨水", "우수"},
    {SolarTerm::awakeningOfInsects, "驚蟄", "惊蛰", "Awakening of Insects",  "啓蟄", "경칩"},
    {SolarTerm::springEquinox,      "春分", "春分", "Spring Equinox",        "春分", "춘분"},
    {SolarTerm::pureBrightness,     "清明", "清明", "Pure Brightness",       "清明", "청명"},
    {SolarTerm::grainRain,          "穀雨", "谷雨", "Grain Rain",            "穀雨", "곡우"},
    {SolarTerm::startOfSummer,      "立夏", "立夏", "Start of Summer",       "立夏", "입하"},
    {SolarTerm::grainFull,          "小滿", "小满", "Grain Full",            "小満", "소만"},
    {SolarTerm::grainInEar,         "芒種", "芒种", "Grain in Ear",          "芒種", "망종"},
    {SolarTerm::summerSolstice,     "夏至", "夏至", "Summer Solstice",       "夏至", "하지"},
    {SolarTerm::minorHeat,          "小暑", "小暑", "Minor Heat",            "小暑", "소서"},
    {SolarTerm::majorHeat,          "大暑", "大暑", "Major Heat",            "大暑", "대서"},
    {SolarTerm::startOfAutumn,      "立秋", "立秋", "Start of Autumn",       "立秋", "입추"},
    {SolarTerm::endOfHeat,          "處暑", "处暑", "End of Heat",           "処暑", "처서"},
    {SolarTerm::whiteDew,           "白露", "白露", "White Dew",             "白露", "백로"},
    {SolarTerm::autumnEquinox,      "秋分", "秋分", "Autumn Equinox",        "秋分", "추분"},
    {SolarTerm::coldDew,            "寒露", "寒露", "Cold Dew",              "寒露", "한로"},
    {SolarTerm::frostDescent,       "霜降", "霜降", "Frost Descent",         "霜降", "상강"},
    {SolarTerm::startOfWinter,      "立冬", "立冬", "Start of Winter",       "立冬", "입동"},
    {SolarTerm::minorSnow,          "小雪", "小雪", "Minor Snow",            "小雪", "소설"},
    {SolarTerm::majorSnow,          "大雪", "大雪", "Major Snow",            "大雪", "대설"},
    {SolarTerm::winterSolstice,     "冬至", "冬至", "Winter Solstice",       "冬至", "동지"},
}};

[[nodiscard]] constexpr bool namesAreDistinct() noexcept
{
    for (std::size_t i = 0; i < solarTermNames.size(); ++i) {
        for (std::size_t j = i + 1; j < solarTermNames.size(); ++j) {
            if (solarTermNames[i].hant == solarTermNames[j].hant || solarTermNames[i].hans == solarTermNames[j].hans ||
                solarTermNames[i].english == solarTermNames[j].english)
                return false;
        }
    }
    return true;
}
static_assert(namesAreDistinct());
static_assert(rowsFollowCases<&SolarTermNames::term>(solarTermNames));

} // namespace Detail

constexpr double solarLongitude(SolarTerm term) noexcept
{
    return static_cast<double>((static_cast<std::int64_t>(term) + 19) % 24 * 15);
}

constexpr bool isMonthBoundary(SolarTerm term) noexcept
{
    return static_cast<std::int64_t>(term) % 2 == 0;
}

constexpr std::string_view nameHant(SolarTerm term) noexcept
{
    return Detail::solarTermNames[static_cast<std::size_t>(term)].hant;
}

constexpr std::string_view nameHans(SolarTerm term) noexcept
{
    return Detail::solarTermNames[static_cast<std::size_t>(term)].hans;
}

constexpr std::string_view nameEnglish(SolarTerm term) noexcept
{
    return Detail::solarTermNames[static_cast<std::size_t>(term)].english;
}

constexpr std::string_view nameJapanese(SolarTerm term) noexcept
{
    return Detail::solarTermNames[static_cast<std::size_t>(term)].japanese;
}

constexpr std::string_view nameKorean(SolarTerm term) noexcept
{
    return Detail::solarTermNames[static_cast<std::size_t>(term)].korean;
}

static_assert(rawValuesAreUnique<SolarTerm>());
static_assert(solarLongitude(SolarTerm::minorCold) == 285.0);
static_assert(solarLongitude(SolarTerm::springEquinox) == 0.0);
static_assert(solarLongitude(SolarTerm::winterSolstice) == 270.0);
static_assert(isMonthBoundary(SolarTerm::startOfSpring) && !isMonthBoundary(SolarTerm::rainWater));

} // namespace CalendarCore

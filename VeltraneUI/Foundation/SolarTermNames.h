#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/SolarTerm.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace VeltraneUI {

// The Japanese and Korean names of a solar term (啓蟄, 경칩). Chinese and English names come from
// CalendarCore; these are the only other languages the terms are shown in.
[[nodiscard]] constexpr std::string_view japaneseTermName(CalendarCore::SolarTerm term) noexcept;
[[nodiscard]] constexpr std::string_view koreanTermName(CalendarCore::SolarTerm term) noexcept;

// A term's name in an interface language: traditional Chinese for zhHant and zhHK, then simplified
// Chinese, English, Japanese and Korean.
[[nodiscard]] constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept;

// Implementation

namespace SolarTermNamesDetail {

struct LocalTermName {
    CalendarCore::SolarTerm term;   // the key: row i names the term of raw value i
    std::string_view ja;
    std::string_view ko;
};

using T = CalendarCore::SolarTerm;

// term,                   Japanese, Korean
inline constexpr std::array<LocalTermName, 24> localTermNames{{
    {T::minorCold,          "小寒", "소한"},
    {T::majorCold,          "大寒", "대한"},
    {T::startOfSpring,      "立春", "입춘"},
    {T::rainWater,          "雨水", "우수"},
    {T::awakeningOfInsects, "啓蟄", "경칩"},
    {T::springEquinox,      "春分", "춘분"},
    {T::pureBrightness,     "清明", "청명"},
    {T::grainRain,          "穀雨", "곡우"},
    {T::startOfSummer,      "立夏", "입하"},
    {T::grainFull,          "小満", "소만"},
    {T::grainInEar,         "芒種", "망종"},
    {T::summerSolstice,     "夏至", "하지"},
    {T::minorHeat,          "小暑", "소서"},
    {T::majorHeat,          "大暑", "대서"},
    {T::startOfAutumn,      "立秋", "입추"},
    {T::endOfHeat,          "処暑", "처서"},
    {T::whiteDew,           "白露", "백로"},
    {T::autumnEquinox,      "秋分", "추분"},
    {T::coldDew,            "寒露", "한로"},
    {T::frostDescent,       "霜降", "상강"},
    {T::startOfWinter,      "立冬", "입동"},
    {T::minorSnow,          "小雪", "소설"},
    {T::majorSnow,          "大雪", "대설"},
    {T::winterSolstice,     "冬至", "동지"},
}};

static_assert(CalendarCore::rowsFollowCases<&LocalTermName::term>(localTermNames));

[[nodiscard]] constexpr const LocalTermName& row(CalendarCore::SolarTerm term) noexcept
{
    return localTermNames[static_cast<std::size_t>(CalendarCore::rawValue(term))];
}

} // namespace SolarTermNamesDetail

constexpr std::string_view japaneseTermName(CalendarCore::SolarTerm term) noexcept
{
    return SolarTermNamesDetail::row(term).ja;
}

constexpr std::string_view koreanTermName(CalendarCore::SolarTerm term) noexcept
{
    return SolarTermNamesDetail::row(term).ko;
}

constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return CalendarCore::nameHant(term);
    case Language::zhHans: return CalendarCore::nameHans(term);
    case Language::en: return CalendarCore::nameEnglish(term);
    case Language::ja: return japaneseTermName(term);
    case Language::ko: return koreanTermName(term);
    }
    return CalendarCore::nameHant(term);
}

static_assert(solarTermName(CalendarCore::SolarTerm::grainFull, Language::ja) == "小満");

} // namespace VeltraneUI

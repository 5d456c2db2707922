#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/SolarTerm.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace VeltraneUI {

// The Japanese and Korean names of the 24 solar terms, by raw value (小寒 first). The Chinese and
// English names are the terms' own (CalendarCore::nameHant, nameHans, nameEnglish).
struct LocalTermName {
    std::string_view ja;
    std::string_view ko;
};

inline constexpr std::array<LocalTermName, 24> localTermNames{{
    {"小寒", "소한"}, {"大寒", "대한"}, {"立春", "입춘"}, {"雨水", "우수"}, {"啓蟄", "경칩"}, {"春分", "춘분"},
    {"清明", "청명"}, {"穀雨", "곡우"}, {"立夏", "입하"}, {"小満", "소만"}, {"芒種", "망종"}, {"夏至", "하지"},
    {"小暑", "소서"}, {"大暑", "대서"}, {"立秋", "입추"}, {"処暑", "처서"}, {"白露", "백로"}, {"秋分", "추분"},
    {"寒露", "한로"}, {"霜降", "상강"}, {"立冬", "입동"}, {"小雪", "소설"}, {"大雪", "대설"}, {"冬至", "동지"},
}};

// A term's name in an interface language: traditional Chinese for zhHant and zhHK, then simplified
// Chinese, English, and the table above for Japanese and Korean.
[[nodiscard]] constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept;

// Implementation

constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept
{
    const auto& local = localTermNames[static_cast<std::size_t>(CalendarCore::rawValue(term))];
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return CalendarCore::nameHant(term);
    case Language::zhHans: return CalendarCore::nameHans(term);
    case Language::en: return CalendarCore::nameEnglish(term);
    case Language::ja: return local.ja;
    case Language::ko: return local.ko;
    }
    return CalendarCore::nameHant(term);
}

static_assert(localTermNames.front().ko == "소한" && localTermNames.back().ja == "冬至");
static_assert(solarTermName(CalendarCore::SolarTerm::grainFull, Language::ja) == "小満");

} // namespace VeltraneUI

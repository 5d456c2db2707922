#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/SolarTerm.h>

#include <string_view>

namespace VeltraneUI {

// A term's name in an interface language, from CalendarCore's one table of term names: traditional
// Chinese for zhHant and zhHK, then simplified Chinese, English, Japanese and Korean.
[[nodiscard]] constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept;

// Implementation

constexpr std::string_view solarTermName(CalendarCore::SolarTerm term, Language language) noexcept
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return CalendarCore::nameHant(term);
    case Language::zhHans: return CalendarCore::nameHans(term);
    case Language::en: return CalendarCore::nameEnglish(term);
    case Language::ja: return CalendarCore::nameJapanese(term);
    case Language::ko: return CalendarCore::nameKorean(term);
    }
    return CalendarCore::nameHant(term);
}

static_assert(solarTermName(CalendarCore::SolarTerm::grainFull, Language::ja) == "小満");

} // namespace VeltraneUI

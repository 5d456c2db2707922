#pragma once

// The small text functions of the day presenter that other screens call on their own: the shown
// lunar date and term under the user's reckoning, the lunar date text, the clock time of a term and
// the zh-Hans form of an almanac word.

#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/LunarDate.h>
#include <CalendarCore/SolarTerm.h>

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI::AlmanacDayPresenter {

// The lunar date a day screen shows: the engine's own (Chinese reckoning) unless the policy's reckoning
// is japan or korea, which give their own table's date; none outside 1901 to 2100 there. Never fails.
[[nodiscard]] std::optional<CalendarCore::LunarDate> shownLunar(const CalendarCore::Almanac::Day& day,
                                                               const PresentationPolicy& policy);

// The solar term beginning on the day under the policy's reckoning, as `shownLunar` chooses. Never fails.
[[nodiscard]] std::optional<CalendarCore::SolarTerm> shownTerm(const CalendarCore::Almanac::Day& day,
                                                              const PresentationPolicy& policy);

// A lunar date in the language: 閏四月十五, 闰四月十五, "Lunar leap month 4, day 15", 旧暦閏四月十五日,
// "음력 윤4월 15일". None exactly when no date is given.
[[nodiscard]] std::optional<std::string> lunarText(const std::optional<CalendarCore::LunarDate>& date,
                                                   Language language);

// "HH:MM" of a civil clock time given in hours since midnight: minutes floored, seconds dropped.
// Negative values, NaN and infinities read 00:00; values from 24 on read 23:59. Never fails.
[[nodiscard]] std::string momentText(double hours);

// The Simplified Chinese form of an almanac word: an activity term's own simplified wording when the
// word is a term, else the character-by-character conversion. Never fails.
[[nodiscard]] std::string simplifiedForm(std::string_view word);

// An almanac word in the characters the language writes it with: its simplified form in zhHans, its
// Japanese forms in ja, as recorded in the other languages.
[[nodiscard]] std::string scriptForm(std::string_view word, Language language);

} // namespace VeltraneUI::AlmanacDayPresenter

#pragma once

// The small text functions of the day presenter that other screens call on their own: the shown
// lunar date and term under the user's reckoning, the lunar date text, the clock time of a term and
// the zh-Hans form of an almanac word.

#include <string>
#include <string_view>

namespace VeltraneUI::AlmanacDayPresenter {

// "HH:MM" of a civil clock time given in hours since midnight: minutes floored, seconds dropped.
// Negative values, NaN and infinities read 00:00; values from 24 on read 23:59. Never fails.
[[nodiscard]] std::string momentText(double hours);

// The Simplified Chinese form of an almanac word: an activity term's own simplified wording when the
// word is a term, else the character-by-character conversion. Never fails.
[[nodiscard]] std::string simplifiedForm(std::string_view word);

} // namespace VeltraneUI::AlmanacDayPresenter

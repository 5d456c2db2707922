#pragma once

// The day's spirits and double-hours as self-explaining display items.

#include "DayPresentation/ActivityItems.h"
#include "DayPresentation/DisplayItem.h"
#include "Foundation/Language.h"

#include <CalendarCore/Almanac.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::AlmanacDayPresenter {

// The double-hours, 子 first.
inline constexpr std::array<std::string_view, 12> hourBranches{"子", "丑", "寅", "卯", "辰", "巳",
                                                               "午", "未", "申", "酉", "戌", "亥"};

// The shown text of each activity word on the day's lists, by its term key.
using TextMap = std::map<std::string, std::string, std::less<>>;

// The shown texts, sorted, of the words of one side that `spirit` put there and that survived
// grading; words not on the shown lists (left out, or markers) are dropped.
[[nodiscard]] std::vector<std::string> keptItemTexts(const AttributionSide& attribution,
                                                     const CalendarCore::Almanac::WordSet& kept,
                                                     std::string_view spirit, const TextMap& texts);

// The explanation of a spirit on the day: how it was found, what it put on today's lists (or that it
// carries or kept nothing) and where the tables come from, paragraphs separated by "\n\n".
[[nodiscard]] std::string spiritNote(std::string_view spirit, const CalendarCore::Almanac::Day& day,
                                     Language language, const TextMap& texts);

// One item per spirit of the day (each name once, in code-point order of the traditional names).
[[nodiscard]] std::vector<DisplayItem> spiritItems(const CalendarCore::Almanac::Day& day, Language language,
                                                   const TextMap& texts);

// One item per double-hour the day has luck for, 子 first, explained by its god and the rule of hour luck.
[[nodiscard]] std::vector<DisplayItem> hourItems(const CalendarCore::Almanac::Day& day, Language language);

} // namespace VeltraneUI::AlmanacDayPresenter

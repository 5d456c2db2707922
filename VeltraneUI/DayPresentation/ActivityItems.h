#pragma once

// The favourable (宜) and unfavourable (忌) lists of a day as display items: translated through the
// activity vocabulary, marked, filtered and ordered by category, with the marker words explained.

#include "DayPresentation/DisplayItem.h"
#include "DayPresentation/ListSide.h"
#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/RuleTrace.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::AlmanacDayPresenter {

// One side of a day's attribution: (word, source label) pairs in seeding order.
using AttributionSide = std::vector<CalendarCore::Almanac::Attribution::Source>;

// Words whose rendering is uncertain in every language, Chinese included.
inline constexpr std::array<std::string_view, 8> uncertainReadingTerms{"經絡", "解除", "沐浴", "整容",
                                                                       "進人口", "冠帶", "啟攢", "捕捉"};

// The item of one word with its sources; none when the word is an obsolete term and the policy hides
// obsolete words. A word that is no term (a marker such as 諸事不宜) gets its fixed wording.
[[nodiscard]] std::optional<DisplayItem> termItem(std::string_view word, const PresentationPolicy& policy,
                                                  std::vector<std::string> sources);

// The items of one side's words, ordered by category (ritual, marriage, daily, commerce, construction,
// farming, travel, medical, learning, funerary, civic), then by the vocabulary's order; words that are
// no term come last. A word's sources are its labels in `attribution`, that side's pairs, in order.
[[nodiscard]] std::vector<DisplayItem> termItems(const CalendarCore::Almanac::WordSet& words,
                                                 const PresentationPolicy& policy,
                                                 const AttributionSide& attribution);

// The items of one side, with each marker item (an item without a term key) explained by the rule
// steps that put its marker word on this side, one line per distinct rule text; the grading line is
// added when 諸事不宜 stands on the day's unfavourable side too. Other items stay as they are.
[[nodiscard]] std::vector<DisplayItem> attachMarkerExplanations(
    std::vector<DisplayItem> items, const CalendarCore::Almanac::WordSet& words, ListSide side,
    std::span<const std::string_view> markers, const CalendarCore::Almanac::Day& day,
    const std::vector<CalendarCore::RuleTrace::Step>& steps, Language language);

} // namespace VeltraneUI::AlmanacDayPresenter

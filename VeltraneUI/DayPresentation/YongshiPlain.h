#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <array>
#include <string_view>

namespace VeltraneUI::YongshiPlain {

// A plain-language explanation of one activity term: what the act is and how to read it today.
// English has none here; it uses the gloss the vocabulary carries.
struct Entry {
    std::string_view key;      // the term's traditional-Chinese word
    std::string_view zhHant;   // also for zhHK
    std::string_view zhHans;   // written out in simplified characters, not converted
    std::string_view ja;
    std::string_view ko;
};

// One entry per vocabulary term, in the vocabulary's order.
extern const std::array<Entry, 81> entries;

// The explanation of the term in the language: `enGloss` for English, else the table's text; the
// empty text for a term the table lacks. Never fails.
[[nodiscard]] std::string_view text(const CalendarCore::YongshiVocabulary::Term& term, Language language) noexcept;

} // namespace VeltraneUI::YongshiPlain

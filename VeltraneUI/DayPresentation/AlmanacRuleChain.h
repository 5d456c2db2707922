#pragma once

#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/RuleTrace.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::AlmanacRuleChain {

// Where a word stands on a day.
enum class Verdict {
    auspicious,           // on the favourable list
    inauspicious,         // on the unfavourable list
    neither,              // rules moved it today, but it ended on neither list
    notToday,             // no rule moved it and it is on neither list
    allInauspiciousDay,   // the day is graded "nothing is favourable"; no single word is posted
};

// One trace step that moved the word, in the reader's language.
struct Step {
    std::int64_t index = 1;     // 1-based among the kept steps, without gaps
    std::string originLabel;    // the rule family
    std::string ruleText;       // the rule in one sentence
    std::string effectLine;     // what the step did to the word, and why
    friend bool operator==(const Step&, const Step&) = default;
};

// Why one activity word is, or is not, on one day's lists.
struct Entry {
    std::string word;                        // the vocabulary key, traditional Chinese
    std::string title;                       // the word in the reader's language
    std::string plain;                       // plain explanation; may be empty
    std::vector<std::string> regionalNames;  // folk names of the reader's region; usually none
    Verdict verdict = Verdict::notToday;
    std::optional<std::string> verdictNote;  // for neither, notToday and allInauspiciousDay
    std::vector<Step> steps;                 // the kept steps in trace order
    std::optional<std::string> medicalDisclaimer;
    std::string expectationNote;
    std::optional<std::string> editorialNotice;   // English and Korean
    friend bool operator==(const Entry&, const Entry&) = default;
};

// The explanation of an activity word on a Gregorian date: the day is recomputed with rule tracing.
// None for a word that is not a vocabulary term, or an obsolete term that the policy hides; then
// the day is not computed. Throws what the almanac throws for a date it cannot compute
// (CalendarCore::CalendarCoreError).
[[nodiscard]] std::optional<Entry> entry(std::string_view word, int year, int month, int day,
                                         const PresentationPolicy& policy);

// The same from a day and its trace already computed.
[[nodiscard]] std::optional<Entry> entry(std::string_view word, const CalendarCore::Almanac::Day& day,
                                         std::span<const CalendarCore::RuleTrace::Step> trace,
                                         const PresentationPolicy& policy);

// The word to show for a traditional-Chinese activity word: the vocabulary's rendering for a term,
// else the word in the language's script. Never fails.
[[nodiscard]] std::string displayWord(std::string_view word, Language language);

[[nodiscard]] constexpr std::string_view rawValue(Verdict verdict) noexcept;

} // namespace VeltraneUI::AlmanacRuleChain

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AlmanacRuleChain::Verdict>
    : RawValueBeside<VeltraneUI::AlmanacRuleChain::Verdict, std::string_view> {
    using E = VeltraneUI::AlmanacRuleChain::Verdict;
    static constexpr std::array allCases{E::auspicious, E::inauspicious, E::neither, E::notToday,
                                         E::allInauspiciousDay};
};

namespace VeltraneUI::AlmanacRuleChain {

// Implementation

constexpr std::string_view rawValue(Verdict verdict) noexcept
{
    switch (verdict) {
    case Verdict::auspicious: return "auspicious";
    case Verdict::inauspicious: return "inauspicious";
    case Verdict::neither: return "neither";
    case Verdict::notToday: return "notToday";
    case Verdict::allInauspiciousDay: return "allInauspiciousDay";
    }
    return "notToday";
}

static_assert(CalendarCore::rawValuesAreUnique<Verdict>());

} // namespace VeltraneUI::AlmanacRuleChain

template <>
struct std::hash<VeltraneUI::AlmanacRuleChain::Step> {
    std::size_t operator()(const VeltraneUI::AlmanacRuleChain::Step& step) const noexcept;
};

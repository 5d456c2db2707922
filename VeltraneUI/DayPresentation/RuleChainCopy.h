#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/RuleTrace.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

namespace AlmanacRuleChain {
enum class Verdict;
}

// Every localized text of an activity term's rule chain: the sentence of each engine rule, the label
// of each rule family, the cause and effect of a step, the notes of an explanation and the labels of
// the term's detail page. zhHK always reads the zhHant text. Nothing here fails.
namespace RuleChainCopy {

// One sentence per engine rule, in the engine's rule order (zhHK left empty: it reads zhHant).
struct RuleText {
    CalendarCore::RuleTrace::Rule rule;   // the key, checked against the rule order
    LocalizedText text;
};
extern const std::array<RuleText, 55> ruleTexts;

// One label per rule family, in the family order.
struct OriginLabel {
    CalendarCore::RuleTrace::Origin origin;   // the key, checked against the family order
    LocalizedText text;
};
extern const std::array<OriginLabel, 6> originLabels;

// A moon-phase word of a trace subject (朔 上弦 望 下弦) in English, Japanese and Korean.
struct MoonPhaseName {
    std::string_view key;
    std::string_view en;
    std::string_view ja;
    std::string_view ko;
};
inline constexpr std::array<MoonPhaseName, 4> moonPhaseNames{{
    {"朔", "new moon", "新月", "삭"},
    {"上弦", "first quarter", "上弦", "상현"},
    {"望", "full moon", "満月", "망"},
    {"下弦", "last quarter", "下弦", "하현"},
}};

// A disposition word of a trace subject in Japanese and Korean.
struct DispositionName {
    std::string_view key;
    std::string_view ja;
    std::string_view ko;
};
inline constexpr std::array<DispositionName, 4> dispositionNames{{
    {"從宜不從忌", "従宜不従忌", "종의부종기(從宜不從忌)"},
    {"從宜亦從忌", "従宜亦従忌", "종의역종기(從宜亦從忌)"},
    {"從忌不從宜", "従忌不従宜", "종기부종의(從忌不從宜)"},
    {"諸事皆忌", "諸事皆忌", "모든 일이 흉함(諸事皆忌)"},
}};

[[nodiscard]] std::string_view ruleText(CalendarCore::RuleTrace::Rule rule, Language language) noexcept;
[[nodiscard]] std::string_view originLabel(CalendarCore::RuleTrace::Origin origin, Language language) noexcept;

// What caused a step, from the subject's kind and the traditional-Chinese text the engine recorded.
// A spirit gives none when spirit names are hidden.
[[nodiscard]] std::optional<std::string> subjectLabel(const CalendarCore::RuleTrace::Subject& subject,
                                                      bool hideSpiritNames, Language language);

// What a step did to the shown word, with its cause when there is one; a step that moved several
// words says how many.
[[nodiscard]] std::string effectLine(std::string_view word, const std::optional<std::string>& subject,
                                     CalendarCore::RuleTrace::Effect effect, std::int64_t wordCount,
                                     Language language);

[[nodiscard]] std::string_view allInauspiciousNote(Language language) noexcept;
[[nodiscard]] std::string_view neitherNote(Language language) noexcept;
[[nodiscard]] std::string_view notTodayNote(Language language) noexcept;
[[nodiscard]] std::string_view medicalDisclaimer(Language language) noexcept;
[[nodiscard]] std::string_view editorialNotice(Language language) noexcept;
[[nodiscard]] std::string_view verdictHeading(Language language) noexcept;
[[nodiscard]] std::string_view referenceLine(Language language) noexcept;
[[nodiscard]] std::string_view verdictLabel(AlmanacRuleChain::Verdict verdict, Language language) noexcept;
[[nodiscard]] std::string_view stepsIntro(Language language) noexcept;
[[nodiscard]] std::string stepLabel(std::int64_t number, Language language);

// The simplified form of an almanac word: the vocabulary's own when the word is a term, else the
// character-by-character substitution.
[[nodiscard]] std::string simplifiedWord(std::string_view word);

} // namespace RuleChainCopy
} // namespace VeltraneUI

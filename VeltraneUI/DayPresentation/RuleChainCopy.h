#pragma once

#include "Foundation/KeyedText.h"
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

// Words of a trace subject, by the traditional-Chinese text the engine records: the moon phases
// (朔 上弦 望 下弦).
inline constexpr std::array<KeyedText, 4> moonPhaseNames{{
    {"朔", {"朔", {}, "朔", "new moon", "新月", "삭"}},
    {"上弦", {"上弦", {}, "上弦", "first quarter", "上弦", "상현"}},
    {"望", {"望", {}, "望", "full moon", "満月", "망"}},
    {"下弦", {"下弦", {}, "下弦", "last quarter", "下弦", "하현"}},
}};

// The disposition words; English keeps the Chinese word.
inline constexpr std::array<KeyedText, 4> dispositionNames{{
    {"從宜不從忌", {"從宜不從忌", {}, "从宜不从忌", "從宜不從忌", "従宜不従忌", "종의부종기(從宜不從忌)"}},
    {"從宜亦從忌", {"從宜亦從忌", {}, "从宜亦从忌", "從宜亦從忌", "従宜亦従忌", "종의역종기(從宜亦從忌)"}},
    {"從忌不從宜", {"從忌不從宜", {}, "从忌不从宜", "從忌不從宜", "従忌不従宜", "종기부종의(從忌不從宜)"}},
    {"諸事皆忌", {"諸事皆忌", {}, "诸事皆忌", "諸事皆忌", "諸事皆忌", "모든 일이 흉함(諸事皆忌)"}},
}};

// The subjects that name a day: its pillar, its officer, its lunar day (a number or a day name).
inline constexpr LocalizedText dayPillarSubject{"{}日", {}, "{}日", "a {} day", "{}の日", "{}일"};
inline constexpr LocalizedText officerSubject{"{}日", {}, "{}日", "the {} officer", "{}の日", "{}일"};
inline constexpr LocalizedText lunarDaySubject{"農曆{}", {}, "农历{}", "lunar day {}", "旧暦{}日", "음력 {}일"};

// A step's word, when the step moved several: the word, then their count.
inline constexpr LocalizedText wordOfSeveral{"{}（本步共 {} 項）", {}, "{}（本步共 {} 项）", "{} ({} items in this step)",
                                             "{}（このステップで計{}項目）", "{}(이 단계에서 총 {}개)"};
// A step's line: {1} the cause, {2} what the step did, {3} the word.
inline constexpr LocalizedText effectWithCause{"因「{1}」，{2}：{3}", {}, "因「{1}」，{2}：{3}", "{1}: {3} — {2}",
                                               "「{1}」により{2}：{3}", "「{1}」에 따라 {2}: {3}"};
// A step's line without a cause: {1} what the step did, {2} the word.
inline constexpr LocalizedText effectAlone{"{1}：{2}", {}, "{1}：{2}", "{2} — {1}", "{1}：{2}", "{1}: {2}"};

inline constexpr LocalizedText stepNumber{"步驟 {}", {}, "步骤 {}", "Step {}", "ステップ{}", "{}단계"};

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

/*
 * Explains why an activity word is or is not posted on a day. A word is first checked against the
 * vocabulary and the policy, then the rule trace is filtered to the steps that touched it, and the
 * verdict is drawn from the day's lists and those steps. The date overload computes the day and
 * hands over to the overload that does this work. Every text is rendered in the policy's language,
 * while matching uses the traditional Chinese key.
 */
#include "DayPresentation/AlmanacRuleChain.h"

#include "DayPresentation/LunarText.h"
#include "DayPresentation/RegionalYongshi.h"
#include "DayPresentation/RuleChainCopy.h"
#include "DayPresentation/YongshiPlain.h"
#include "Foundation/Labels.h"
#include "Foundation/CharacterForms.h"
#include "Foundation/HashFeed.h"
#include "Foundation/ScriptConversion.h"

#include <CalendarCore/PostingRules.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>

namespace VeltraneUI::AlmanacRuleChain {

namespace {

using CalendarCore::YongshiVocabulary::Term;

// The marker the engine leaves as the whole of both lists on a day graded 諸事皆忌.
constexpr std::string_view allInauspiciousMarker = "諸事不宜";

// Both entry overloads use this check, so a word is refused alike whether or not the day is
// already computed.
std::optional<Term> shownTerm(std::string_view word, const PresentationPolicy& policy)
{
    const auto term = CalendarCore::YongshiVocabulary::term(word);
    if (!term || (term->isObsolete && policy.obsoleteWords() == ObsoleteWordPolicy::hide))
        return std::nullopt;
    return term;
}

bool holds(const std::vector<std::string>& words, std::string_view word)
{
    return std::ranges::find(words, word) != words.end();
}

} // namespace

// Ignores the obsolete-word policy: an obsolete term is still rendered if asked for by name. A
// word outside the vocabulary only has its script adapted and is not translated.
std::string displayWord(std::string_view word, Language language)
{
    if (const auto term = CalendarCore::YongshiVocabulary::term(word)) {
        switch (language) {
        case Language::zhHant:
        case Language::zhHK: return std::string(term->zhHant);
        case Language::zhHans: return std::string(term->zhHans);
        case Language::en: return std::string(term->en);
        case Language::ja: return std::string(term->ja);
        case Language::ko: return std::string(term->ko);
        }
    }
    return AlmanacDayPresenter::scriptForm(word, language);
}

std::optional<Entry> entry(std::string_view word, int year, int month, int day, const PresentationPolicy& policy)
{
    // Checked before the day is computed, so a refused word costs no calculation and cannot raise
    // a date error.
    if (!shownTerm(word, policy))
        return std::nullopt;
    const CalendarCore::Almanac::Explained explained =
        CalendarCore::Almanac::explained({year, month, day}, CalendarCore::PostingRules::TriggerKey::semantic);
    return entry(word, explained.day, explained.steps, policy);
}

std::optional<Entry> entry(std::string_view word, const CalendarCore::Almanac::Day& day,
                           std::span<const CalendarCore::RuleTrace::Step> trace, const PresentationPolicy& policy)
{
    const auto term = shownTerm(word, policy);
    if (!term)
        return std::nullopt;
    const Language language = policy.language();
    // From here on the vocabulary's own key replaces the caller's word, since the trace steps and
    // the day's lists are searched by it.
    const std::string key(term->zhHant);
    const bool hideSpiritNames = policy.spiritNames() == SpiritNamePolicy::hideNames;

    Entry result;
    result.word = key;
    // Must be set before the loop, because each effect line is worded with the title.
    result.title = displayWord(key, language);
    for (const CalendarCore::RuleTrace::Step& step : trace) {
        if (!holds(step.words, key))
            continue;
        std::optional<std::string> subject;
        if (step.subject)
            subject = RuleChainCopy::subjectLabel(*step.subject, hideSpiritNames, language);
        // The index counts kept steps, not trace positions: if only the second and fifth steps of
        // a trace touch the word, they become 1 and 2. The effect line also receives how many
        // words the step touched in all.
        result.steps.push_back(Step{
            .index = static_cast<std::int64_t>(result.steps.size()) + 1,
            .originLabel = std::string(RuleChainCopy::originLabel(CalendarCore::RuleTrace::origin(step.rule), language)),
            .ruleText = std::string(RuleChainCopy::ruleText(step.rule, language)),
            .effectLine = RuleChainCopy::effectLine(result.title, subject, step.effect,
                                                    static_cast<std::int64_t>(step.words.size()), language),
        });
    }

    // The marker is tested first because it stands in place of the single words; a word moved by
    // rules would otherwise read as neither. The last two cases depend on the kept steps, so the
    // loop has to run before this chain.
    if (day.inauspicious.contains(allInauspiciousMarker))
        result.verdict = Verdict::allInauspiciousDay;
    else if (day.auspicious.contains(key))
        result.verdict = Verdict::auspicious;
    else if (day.inauspicious.contains(key))
        result.verdict = Verdict::inauspicious;
    else if (result.steps.empty())
        result.verdict = Verdict::notToday;
    else
        result.verdict = Verdict::neither;

    result.plain = std::string(YongshiPlain::text(*term, language));
    result.regionalNames = RegionalYongshi::names(key, convention(policy.productRegion()), language);
    // A posted word needs no note, so its verdictNote stays empty.
    switch (result.verdict) {
    case Verdict::allInauspiciousDay: result.verdictNote = std::string(RuleChainCopy::allInauspiciousNote(language)); break;
    case Verdict::notToday: result.verdictNote = std::string(RuleChainCopy::notTodayNote(language)); break;
    case Verdict::neither: result.verdictNote = std::string(RuleChainCopy::neitherNote(language)); break;
    case Verdict::auspicious:
    case Verdict::inauspicious: break;
    }
    if (term->category == CalendarCore::YongshiVocabulary::Category::medical)
        result.medicalDisclaimer = std::string(RuleChainCopy::medicalDisclaimer(language));
    result.expectationNote = std::string(Labels{.language = language}.referenceNote());
    if (hasEditorialTranslations(language))
        result.editorialNotice = std::string(RuleChainCopy::editorialNotice(language));
    return result;
}

} // namespace VeltraneUI::AlmanacRuleChain

// Feeds the same four fields that the defaulted equality compares, so equal steps have equal
// hashes.
std::size_t std::hash<VeltraneUI::AlmanacRuleChain::Step>::operator()(
    const VeltraneUI::AlmanacRuleChain::Step& step) const noexcept
{
    return (VeltraneUI::HashFeed() << step.index << std::string_view(step.originLabel)
            << std::string_view(step.ruleText) << std::string_view(step.effectLine))
        .value();
}

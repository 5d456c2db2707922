#pragma once

// Moving activity words in or out of one side of a day and recording the move, shared by the
// seeding, seasonal, grading and posting writers.

#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/WordSet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CalendarCore::Detail {

using Words = WordSet;

// A subject not yet built: its text is copied only when a step is recorded.
struct SubjectRef {
    RuleTrace::Subject::Kind kind;
    std::string_view text;
};

inline void record(RuleTrace::Recorder& trace, RuleTrace::Rule rule, std::optional<SubjectRef> subject,
                   RuleTrace::Effect effect, std::vector<std::string> words)
{
    if (words.empty())
        return;
    std::ranges::sort(words);
    std::optional<RuleTrace::Subject> built;
    if (subject)
        built = RuleTrace::Subject{subject->kind, std::string(subject->text)};
    trace.steps.push_back({rule, std::move(built), effect, std::move(words)});
}

// Removes `words` from `side` (the auspicious side when `auspicious`) and records the words that left.
template <class Range>
void removeWords(Words& side, bool auspicious, const Range& words, RuleTrace::Rule rule,
                 std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    // Most rules find nothing to remove: look first, then drop the found words in one pass.
    std::vector<std::string> found;
    for (const auto& word : words) {
        const auto at = side.find(word);
        if (at != side.end())
            found.push_back(*at);
    }
    if (found.empty())
        return;
    std::ranges::sort(found, WordSet::before);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // Both lists ascend: one walk finds every word to drop.
    auto next = found.begin();
    side.eraseIf([&](const std::string& word) {
        while (next != found.end() && WordSet::before(*next, word))
            ++next;
        return next != found.end() && *next == word;
    });
    if (trace.enabled)
        record(trace, rule, subject,
               auspicious ? RuleTrace::Effect::outOfAuspicious : RuleTrace::Effect::outOfInauspicious,
               std::move(found));
}

// Adds `words` to `side` and records the words that were new.
template <class Range>
void addWords(Words& side, bool auspicious, const Range& words, RuleTrace::Rule rule,
              std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    std::vector<std::string> added;
    for (const auto& word : words) {
        const auto [where, inserted] = side.emplace(word);
        if (inserted && trace.enabled)
            added.push_back(*where);
    }
    if (trace.enabled)
        record(trace, rule, subject,
               auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious,
               std::move(added));
}

// Replaces `side` by exactly `replacement` and records what left, then what entered.
template <class Range>
void replaceWords(Words& side, bool auspicious, const Range& replacement, RuleTrace::Rule rule,
                  std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    Words next;
    for (const auto& word : replacement)
        next.emplace(word);
    if (trace.enabled) {
        std::vector<std::string> left;
        std::vector<std::string> entered;
        std::ranges::set_difference(side, next, std::back_inserter(left));
        std::ranges::set_difference(next, side, std::back_inserter(entered));
        side = std::move(next);
        record(trace, rule, subject,
               auspicious ? RuleTrace::Effect::outOfAuspicious : RuleTrace::Effect::outOfInauspicious,
               std::move(left));
        record(trace, rule, subject,
               auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious,
               std::move(entered));
        return;
    }
    side = std::move(next);
}

} // namespace CalendarCore::Detail

#pragma once

// Moving activity words in or out of one side of a day and recording the move, shared by the
// seeding, seasonal, grading and posting writers.

#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/WordSet.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CalendarCore::Detail {

using Words = WordSet;

// The ids of a table of words the rules name (each a known word), resolved on first use: the rules run
// for every day, the look-ups then once.
template <const auto& table>
const std::array<WordSet::Id, std::tuple_size_v<std::remove_cvref_t<decltype(table)>>>& knownIds()
{
    static const auto ids = [] {
        std::array<WordSet::Id, std::tuple_size_v<std::remove_cvref_t<decltype(table)>>> built{};
        for (std::size_t i = 0; i < built.size(); ++i)
            built[i] = WordSet::requireKnownId(table[i]);
        return built;
    }();
    return ids;
}

// A subject not yet built: its text is copied only when a step is recorded.
struct SubjectRef {
    RuleTrace::Subject::Kind kind;
    std::string_view text;
};

// Records that `words` moved; nothing when none did. The set iterates ascending, as a step lists them.
inline void record(RuleTrace::Recorder& trace, RuleTrace::Rule rule, std::optional<SubjectRef> subject,
                   RuleTrace::Effect effect, const Words& words)
{
    if (words.empty())
        return;
    std::optional<RuleTrace::Subject> built;
    if (subject)
        built = RuleTrace::Subject{subject->kind, std::string(subject->text)};
    trace.steps.push_back({rule, std::move(built), effect, std::vector<std::string>(words.begin(), words.end())});
}

// Removes `words` from the day's `which` side, held in `side`, and records the words that left.
template <class Range>
void removeWords(Words& side, RuleTrace::Side which, const Range& words, RuleTrace::Rule rule,
                 std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    // Most rules find nothing to remove, and a known word leaves by clearing its bit.
    Words found;
    for (const auto& word : words) {
        if (side.erase(std::string_view(word)) != 0 && trace.enabled)
            found.add(std::string_view(word));
    }
    if (trace.enabled)
        record(trace, rule, subject, RuleTrace::leaving(which), found);
}

// Adds `words` to `side` and records the words that were new.
template <class Range>
void addWords(Words& side, RuleTrace::Side which, const Range& words, RuleTrace::Rule rule,
              std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    Words added;
    for (const auto& word : words) {
        if (side.add(std::string_view(word)) && trace.enabled)
            added.add(std::string_view(word));
    }
    if (trace.enabled)
        record(trace, rule, subject, RuleTrace::entering(which), added);
}

// The same for a set of words: a few bit operations.
inline void removeWords(Words& side, RuleTrace::Side which, const Words& words, RuleTrace::Rule rule,
                        std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    if (trace.enabled) {
        Words found = words;
        found &= side;
        side -= words;
        record(trace, rule, subject, RuleTrace::leaving(which), found);
        return;
    }
    side -= words;
}

inline void addWords(Words& side, RuleTrace::Side which, const Words& words, RuleTrace::Rule rule,
                     std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    if (trace.enabled) {
        Words added = words;
        added -= side;
        side |= words;
        record(trace, rule, subject, RuleTrace::entering(which), added);
        return;
    }
    side |= words;
}

// Replaces `side` by exactly `replacement` and records what left, then what entered.
template <class Range>
void replaceWords(Words& side, RuleTrace::Side which, const Range& replacement, RuleTrace::Rule rule,
                  std::optional<SubjectRef> subject, RuleTrace::Recorder& trace)
{
    Words next;
    for (const auto& word : replacement)
        next.add(std::string_view(word));
    if (trace.enabled) {
        Words left = side;
        left -= next;
        Words entered = next;
        entered -= side;
        record(trace, rule, subject, RuleTrace::leaving(which), left);
        record(trace, rule, subject, RuleTrace::entering(which), entered);
    }
    side = std::move(next);
}

} // namespace CalendarCore::Detail

/*
 * Serves the auspicious and inauspicious things attached to spirits, officers and day-pillar
 * characters. The source tables hold each list as one space-separated string; static assertions
 * check keys and words at compile time, and each table is split into word sets the first time it
 * is asked for. After that every caller shares the same constant table, while a lookup by spirit
 * name hands out a copy of the entry.
 */
#include "CalendarCore/SpiritThings.h"

#include "CalendarCore/HashCombine.h"
#include "CalendarCore/TextTables.h"

#include "SpiritThingsTables.h"
#include "YongshiVocabularyTerms.h"

#include <algorithm>

namespace CalendarCore::SpiritThings {

namespace {

using SpiritThingsTables::Row;

// Calls visit(word) for each word of a space-separated list until it returns false.
constexpr bool allWords(std::string_view list, auto visit)
{
    // For "a b" the first pass visits "a" and drops two characters, the second visits "b". There
    // find returns npos, and both min calls hold the cut at the end of the list. An empty list
    // visits nothing and counts as true.
    while (!list.empty()) {
        const auto end = std::min(list.find(' '), list.size());
        if (!visit(list.substr(0, end))) {
            return false;
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return true;
}

// The binary search relies on the vocabulary being sorted ascending by zhHant; out of order, it
// could miss a word that is present.
constexpr bool isVocabularyWord(std::string_view word)
{
    const auto& terms = YongshiVocabularyTerms::terms;
    const auto found = std::ranges::lower_bound(terms, word, {}, &YongshiVocabulary::Term::zhHant);
    return found != terms.end() && found->zhHant == word;
}

// Every word a vocabulary term, each list strictly ascending (no word twice), the two lists disjoint.
constexpr bool wordsValid(const auto& rows)
{
    return std::ranges::all_of(rows, [](const Row& row) {
        for (const auto list : {row.auspicious, row.inauspicious}) {
            std::string_view previous;
            const bool ascending = allWords(list, [&](std::string_view word) {
                // Starting from an empty previous word, the strict comparison accepts any
                // non-empty first word, and refuses a repeated word or the empty one that a double
                // space produces.
                const bool ok = isVocabularyWord(word) && previous < word;
                previous = word;
                return ok;
            });
            if (!ascending) {
                return false;
            }
        }
        return allWords(row.auspicious, [&](std::string_view word) {
            return allWords(row.inauspicious, [word](std::string_view other) { return other != word; });
        });
    });
}

template <std::size_t N>
constexpr std::array<std::string_view, N> keysOf(const std::array<Row, N>& rows)
{
    std::array<std::string_view, N> keys;
    std::ranges::transform(rows, keys.begin(), &Row::key);
    return keys;
}

// Distinct keys leave each lookup a single possible answer.
static_assert(TextTables::allDistinct(keysOf(SpiritThingsTables::bySpirit)), "a spirit has two entries");
static_assert(TextTables::allDistinct(keysOf(SpiritThingsTables::byOfficer)), "an officer has two entries");
static_assert(TextTables::allDistinct(keysOf(SpiritThingsTables::byDayPillarChar)), "a pillar character has two entries");
static_assert(wordsValid(SpiritThingsTables::bySpirit));
static_assert(wordsValid(SpiritThingsTables::byOfficer));
static_assert(wordsValid(SpiritThingsTables::byDayPillarChar));
// A name listed as having no mapping must not have a row as well, so things() returns nothing for
// it.
static_assert(std::ranges::none_of(SpiritThingsTables::withoutMapping, [](std::string_view name) {
    return std::ranges::any_of(SpiritThingsTables::bySpirit, [name](const Row& row) { return row.key == name; });
}));

Words wordSet(std::string_view list)
{
    Words words;
    // The visitor returns true each time so that the walk reaches the last word.
    allWords(list, [&](std::string_view word) {
        words.emplace(word);
        return true;
    });
    return words;
}

Table tableOf(const auto& rows)
{
    Table table;
    for (const Row& row : rows) {
        table.emplace(row.key, Things{wordSet(row.auspicious), wordSet(row.inauspicious)});
    }
    return table;
}

} // namespace

constexpr std::array<std::string_view, 3> withoutMapping = SpiritThingsTables::withoutMapping;

const Table& bySpirit()
{
    // Initialised once, even when threads race for the first call; the returned reference stays
    // valid until the program's statics are destroyed.
    static const Table table = tableOf(SpiritThingsTables::bySpirit);
    return table;
}

const Table& byOfficer()
{
    static const Table table = tableOf(SpiritThingsTables::byOfficer);
    return table;
}

const Table& byDayPillarChar()
{
    static const Table table = tableOf(SpiritThingsTables::byDayPillarChar);
    return table;
}

std::optional<Things> things(std::string_view spiritName)
{
    const auto& table = bySpirit();
    const auto found = table.find(spiritName);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace CalendarCore::SpiritThings

std::size_t std::hash<CalendarCore::SpiritThings::Things>::operator()(
    const CalendarCore::SpiritThings::Things& things) const noexcept
{
    std::size_t seed = 0;
    for (const auto* words : {&things.auspicious, &things.inauspicious}) {
        // Mixing in the size first marks where one list ends: {a},{b} feeds 1, a, 1, b, while {a,
        // b},{} feeds 2, a, b, 0.
        CalendarCore::hashCombine(seed, words->size());
        for (const auto& word : *words) {
            CalendarCore::hashCombine(seed, std::hash<std::string>{}(word));
        }
    }
    return seed;
}

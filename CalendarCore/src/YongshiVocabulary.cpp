#include "CalendarCore/YongshiVocabulary.h"

#include "CalendarCore/HashCombine.h"
#include "YongshiVocabularyTerms.h"

#include <algorithm>

namespace CalendarCore::YongshiVocabulary {

namespace {

// Strictly ascending keys: the order screens rely on, and no word twice.
static_assert(std::ranges::adjacent_find(YongshiVocabularyTerms::terms, std::ranges::greater_equal{},
                                         &Term::zhHant)
                  == YongshiVocabularyTerms::terms.end(),
              "vocabulary terms out of order or listed twice");

static_assert(std::ranges::none_of(YongshiVocabularyTerms::terms,
                                   [](const Term& term) { return isMarker(term.zhHant); }));

} // namespace

constexpr std::array<Term, 81> terms = YongshiVocabularyTerms::terms;

std::optional<Term> term(std::string_view zhHant) noexcept
{
    const auto found = std::ranges::lower_bound(terms, zhHant, {}, &Term::zhHant);
    if (found == terms.end() || found->zhHant != zhHant) {
        return std::nullopt;
    }
    return *found;
}

} // namespace CalendarCore::YongshiVocabulary

std::size_t std::hash<CalendarCore::YongshiVocabulary::Term>::operator()(
    const CalendarCore::YongshiVocabulary::Term& term) const noexcept
{
    using CalendarCore::hashCombine;
    using CalendarCore::rawValue;
    const std::hash<std::string_view> text;
    std::size_t seed = 0;
    for (const auto field : {term.zhHant, term.zhHans, term.en, term.enGloss, term.ja, term.jaGloss, term.ko,
                             term.koGloss, rawValue(term.category), rawValue(term.polarity)}) {
        hashCombine(seed, text(field));
    }
    hashCombine(seed, std::hash<bool>{}(term.isObsolete));
    hashCombine(seed, text(rawValue(term.translationConfidence)));
    hashCombine(seed, text(term.note));
    return seed;
}

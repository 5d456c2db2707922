#include "DayPresentation/ActivityItems.h"

#include "DayPresentation/LunarText.h"
#include "DayPresentation/RuleChainCopy.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>

namespace VeltraneUI {

namespace {

namespace Vocabulary = CalendarCore::YongshiVocabulary;
using Category = Vocabulary::Category;

// Display order of the categories.
inline constexpr std::array<Category, 11> categoryOrder{
    Category::ritual,  Category::marriage, Category::daily,   Category::commerce, Category::construction,
    Category::farming, Category::travel,   Category::medical, Category::learning, Category::funerary,
    Category::civic,
};

constexpr std::string_view nothingFavourable = "諸事不宜";

inline constexpr LocalizedText nothingFavourableText{"諸事不宜", {}, "诸事不宜", "Nothing favourable today", "本日は万事に不向き",
                                                     "오늘은 모든 일이 마땅하지 않음"};
inline constexpr LocalizedText otherWordText{"諸事不忌", {}, "诸事不忌", "Nothing specifically inauspicious", "特に忌む事柄なし",
                                             "특별히 꺼릴 일 없음"};

inline constexpr LocalizedText gradingLine{
    "今日等第為「諸事皆忌」，逐條用事不另注宜忌。", {}, "今日等第为「诸事皆忌」，逐条用事不另注宜忌。",
    "Today's rating is “nothing is favourable”, so individual items are not posted.",
    "本日の等第は「諸事皆忌」のため、個々の項目には宜忌を記載しません。",
    "오늘의 등제는 「모든 일이 흉함(諸事皆忌)」이므로 개별 항목에는 의기(宜忌)를 따로 표기하지 않습니다."};

bool isUncertainReading(std::string_view word)
{
    return std::ranges::find(AlmanacDayPresenter::uncertainReadingTerms, word)
           != AlmanacDayPresenter::uncertainReadingTerms.end();
}

// The wording of a word that is no vocabulary term.
std::string wordText(std::string_view word, Language language)
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return std::string(word);
    case Language::zhHans: return AlmanacDayPresenter::simplifiedForm(word);
    case Language::en:
    case Language::ja:
    case Language::ko: break;
    }
    return std::string((word == nothingFavourable ? nothingFavourableText : otherWordText)(language));
}

struct SortKey {
    int category = 99;
    int position = 0;
    friend constexpr auto operator<=>(const SortKey&, const SortKey&) = default;
};

SortKey sortKey(std::string_view word)
{
    const auto term = std::ranges::find(Vocabulary::terms, word, &Vocabulary::Term::zhHant);
    if (term == Vocabulary::terms.end())
        return {};
    const auto category = std::ranges::find(categoryOrder, term->category);
    return {static_cast<int>(category - categoryOrder.begin()), static_cast<int>(term - Vocabulary::terms.begin())};
}

std::string stepLine(const CalendarCore::RuleTrace::Step& step, Language language)
{
    const bool spaced = language == Language::en || language == Language::ko;
    return std::string(RuleChainCopy::originLabel(CalendarCore::RuleTrace::origin(step.rule), language))
           + (spaced ? ": " : "：") + std::string(RuleChainCopy::ruleText(step.rule, language));
}

} // namespace

std::optional<DisplayItem> AlmanacDayPresenter::termItem(std::string_view word, const PresentationPolicy& policy,
                                                         std::vector<std::string> sources)
{
    const Language language = policy.language();
    const auto term = Vocabulary::term(word);
    if (!term) {
        return DisplayItem{
            .text = wordText(word, language),
            .kind = DesignTokens::ContentKind::interpretive,
            .sources = std::move(sources),
            .isEditorialTranslation = hasEditorialTranslations(language),
        };
    }
    if (term->isObsolete && policy.obsoleteWords() == ObsoleteWordPolicy::hide)
        return std::nullopt;
    const bool uncertain = isUncertainReading(term->zhHant);
    DisplayItem item{
        .text = std::string(term->zhHant),
        .kind = DesignTokens::ContentKind::interpretive,
        .sources = std::move(sources),
        .isUncertainTranslation = uncertain,
        .termKey = std::string(term->zhHant),
    };
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: break;
    case Language::zhHans: item.text = term->zhHans; break;
    case Language::en:
        item.text = term->en;
        item.provenance = std::string(term->enGloss);
        item.isEditorialTranslation = true;
        item.isUncertainTranslation = uncertain || term->translationConfidence == Vocabulary::Confidence::low;
        break;
    case Language::ja:
        item.text = term->ja;
        item.provenance = std::string(term->jaGloss);
        break;
    case Language::ko:
        item.text = term->ko;
        item.provenance = std::string(term->koGloss);
        item.isEditorialTranslation = true;
        break;
    }
    return item;
}

std::vector<DisplayItem> AlmanacDayPresenter::termItems(const CalendarCore::Almanac::WordSet& words,
                                                        const PresentationPolicy& policy,
                                                        const AttributionSide& attribution)
{
    struct Keyed {
        SortKey key;
        DisplayItem item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(words.size());
    for (const std::string& word : words) {
        std::vector<std::string> sources;
        for (const auto& source : attribution)
            if (source.word == word)
                sources.emplace_back(source.label);
        auto item = termItem(word, policy, std::move(sources));
        if (item)
            keyed.push_back({sortKey(word), std::move(*item)});
    }
    std::ranges::stable_sort(keyed, {}, &Keyed::key);
    std::vector<DisplayItem> items;
    items.reserve(keyed.size());
    for (Keyed& entry : keyed)
        items.push_back(std::move(entry.item));
    return items;
}

std::vector<DisplayItem> AlmanacDayPresenter::attachMarkerExplanations(
    std::vector<DisplayItem> items, const CalendarCore::Almanac::WordSet& words, ListSide side,
    std::span<const std::string_view> markers, const CalendarCore::Almanac::Day& day,
    const std::vector<CalendarCore::RuleTrace::Step>& steps, Language language)
{
    const auto marker = std::ranges::find_if(
        words, [&](const std::string& word) { return std::ranges::find(markers, word) != markers.end(); });
    if (marker == words.end())
        return items;
    std::vector<std::string> lines;
    for (const auto& step : steps) {
        if (!CalendarCore::RuleTrace::isEntering(step.effect)
            || CalendarCore::RuleTrace::isAuspiciousSide(step.effect) != (side == ListSide::favourable)
            || std::ranges::find(step.words, *marker) == step.words.end())
            continue;
        std::string line = stepLine(step, language);
        if (std::ranges::find(lines, line) == lines.end())
            lines.push_back(std::move(line));
    }
    if (lines.empty())
        return items;
    if (*marker == nothingFavourable && day.inauspicious.contains(nothingFavourable))
        lines.emplace_back(gradingLine(language));
    std::string provenance;
    for (const std::string& line : lines)
        provenance += (provenance.empty() ? "" : "\n\n") + line;
    for (DisplayItem& item : items)
        if (!item.termKey)
            item.provenance = provenance;
    return items;
}

} // namespace VeltraneUI

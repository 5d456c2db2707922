/*
 * Tests how activity words become display items and how marker wordings get their explanations.
 * The cases go through termItem for one word, termItems for a set, and attachMarkerExplanations,
 * which takes the finished items together with the day and its rule steps. Sample terms are mostly
 * picked from the vocabulary by property rather than by name, so the tests keep working when
 * entries change. The helpers at the top do the picking and reduce items to their texts.
 */
#include "DayPresentation/ActivityItems.h"

#include "support/Policies.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace VeltraneUI;
using CalendarCore::RuleTrace::Effect;
using CalendarCore::RuleTrace::Rule;
using CalendarCore::RuleTrace::Step;
namespace Vocabulary = CalendarCore::YongshiVocabulary;

namespace {

// Returns a reference into the vocabulary table. Throwing when nothing matches makes the test fail
// with a message instead of dereferencing the end iterator.
const Vocabulary::Term& firstTerm(auto predicate)
{
    const auto found = std::ranges::find_if(Vocabulary::terms, predicate);
    if (found == Vocabulary::terms.end())
        throw std::runtime_error("no such term");
    return *found;
}

// The list of uncertain readings is separate from a term's translation confidence; the tests use
// this check to keep the two causes of uncertainty apart.
bool isUncertainReading(std::string_view word)
{
    return std::ranges::find(AlmanacDayPresenter::uncertainReadingTerms, word)
           != AlmanacDayPresenter::uncertainReadingTerms.end();
}

std::vector<std::string> textsOf(const std::vector<DisplayItem>& items)
{
    std::vector<std::string> texts;
    for (const DisplayItem& item : items)
        texts.push_back(item.text);
    return texts;
}

// A misspelt entry in the list would never match a term, so each one is looked up, and a failure
// prints the word.
TEST(ActivityItems, everyUncertainWordIsATerm)
{
    for (const std::string_view word : AlmanacDayPresenter::uncertainReadingTerms)
        EXPECT_TRUE(Vocabulary::term(word)) << word;
}

// The two policies differ only in the obsolete-word setting, so any difference in the result comes
// from it.
TEST(ActivityItems, obsoleteTermsFollowThePolicy)
{
    const auto& obsolete = firstTerm([](const Vocabulary::Term& t) { return t.isObsolete; });
    const auto hidden = Testing::policy(Language::zhHant, std::nullopt, SpiritNamePolicy::showChinese,
                                        ObsoleteWordPolicy::hide);
    const auto shown = Testing::policy(Language::zhHant, std::nullopt, SpiritNamePolicy::showChinese,
                                       ObsoleteWordPolicy::showWithMarker);
    EXPECT_EQ(AlmanacDayPresenter::termItem(obsolete.zhHant, hidden, {}), std::nullopt);
    // Even under showWithMarker the item's text is the bare term, and the sources passed in come
    // back unchanged.
    const auto item = AlmanacDayPresenter::termItem(obsolete.zhHant, shown, {"天德"});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text, obsolete.zhHant);
    EXPECT_EQ(item->sources, std::vector<std::string>{"天德"});
    EXPECT_EQ(item->termKey, std::string(obsolete.zhHant));
    // The set holds one obsolete and one current word; hiding leaves only 祭祀.
    EXPECT_EQ(AlmanacDayPresenter::termItems({std::string(obsolete.zhHant), "祭祀"}, hidden, {}).size(), 1u);
}

TEST(ActivityItems, marksByLanguage)
{
    // Low confidence but not on the uncertain list, so a mark on this term can only come from its
    // confidence.
    const auto& lowCertain = firstTerm([](const Vocabulary::Term& t) {
        return t.translationConfidence == Vocabulary::Confidence::low && !isUncertainReading(t.zhHant);
    });
    // Has neither cause of uncertainty and is not obsolete, so it must appear unmarked in every
    // language tested.
    const auto& plain = firstTerm([](const Vocabulary::Term& t) {
        return t.translationConfidence != Vocabulary::Confidence::low && !isUncertainReading(t.zhHant)
               && !t.isObsolete;
    });
    // Expected to be marked uncertain in all six languages, unlike the low-confidence term, which
    // is marked in English alone.
    const Vocabulary::Term bathing = Vocabulary::term("沐浴").value();
    // One row per language. A missing gloss means the item must have no provenance, as in the
    // three Chinese rows; the editorial mark is expected for English and Korean only.
    struct Case { Language language; std::string_view text; std::optional<std::string_view> gloss; bool editorial; bool lowIsUncertain; };
    const Case cases[] = {
        {Language::zhHant, plain.zhHant, std::nullopt, false, false},
        {Language::zhHK,   plain.zhHant, std::nullopt, false, false},
        {Language::zhHans, plain.zhHans, std::nullopt, false, false},
        {Language::en,     plain.en,     plain.enGloss, true, true},
        {Language::ja,     plain.ja,     plain.jaGloss, false, false},
        {Language::ko,     plain.ko,     plain.koGloss, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto policy = Testing::policy(c.language);
        const auto item = AlmanacDayPresenter::termItem(plain.zhHant, policy, {});
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text, c.text);
        // Turns the optional view into an optional string, so that a missing gloss compares equal
        // to a missing provenance.
        EXPECT_EQ(item->provenance, c.gloss ? std::optional<std::string>(*c.gloss) : std::nullopt);
        EXPECT_EQ(item->isEditorialTranslation, c.editorial);
        EXPECT_FALSE(item->isUncertainTranslation);
        EXPECT_EQ(item->kind, DesignTokens::ContentKind::interpretive);
        EXPECT_EQ(AlmanacDayPresenter::termItem(lowCertain.zhHant, policy, {})->isUncertainTranslation, c.lowIsUncertain);
        EXPECT_TRUE(AlmanacDayPresenter::termItem(bathing.zhHant, policy, {})->isUncertainTranslation);
        // A marker wording is not a vocabulary term, so it has no term key and no gloss, yet it
        // takes the same editorial mark as the terms of that language.
        const auto marker = AlmanacDayPresenter::termItem("諸事不忌", policy, {});
        EXPECT_EQ(marker->isEditorialTranslation, c.editorial);
        EXPECT_EQ(marker->termKey, std::nullopt);
        EXPECT_EQ(marker->provenance, std::nullopt);
    }
}

// The two marker wordings have a text of their own in each language; traditional Chinese shows the
// word unchanged.
TEST(ActivityItems, wordsThatAreNoTerms)
{
    struct Case { Language language; std::string_view nothingFavourable; std::string_view other; };
    const Case cases[] = {
        {Language::zhHant, "諸事不宜", "諸事不忌"},
        {Language::zhHans, "诸事不宜", "诸事不忌"},
        {Language::en, "Nothing favourable today", "Nothing specifically inauspicious"},
        {Language::ja, "本日は万事に不向き", "特に忌む事柄なし"},
        {Language::ko, "오늘은 모든 일이 마땅하지 않음", "특별히 꺼릴 일 없음"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto policy = Testing::policy(c.language);
        EXPECT_EQ(AlmanacDayPresenter::termItem("諸事不宜", policy, {})->text, c.nothingFavourable);
        EXPECT_EQ(AlmanacDayPresenter::termItem("諸事不忌", policy, {})->text, c.other);
    }
}

// Checks the order on small sets first, then on the whole vocabulary, where the order is checked
// by category alone.
TEST(ActivityItems, orderedByCategoryThenVocabulary)
{
    const auto policy = Testing::policy(Language::zhHant);
    EXPECT_EQ(textsOf(AlmanacDayPresenter::termItems({"出行", "嫁娶", "祭祀"}, policy, {})),
              (std::vector<std::string>{"祭祀", "嫁娶", "出行"}));
    // Within ritual the vocabulary's order; the marker wording last; sources from the attribution.
    const AlmanacDayPresenter::AttributionSide sources{{"祭祀", "天德"}, {"安葬", "月德"}, {"祭祀", "建日"}};
    // 祭祀 has two attribution entries with one for 安葬 between them; it must collect both in
    // attribution order, 天德 then 建日. 祈福 has no entry, so its sources stay empty.
    const auto items = AlmanacDayPresenter::termItems({"諸事不忌", "祭祀", "祈福", "安葬"}, policy, sources);
    EXPECT_EQ(textsOf(items), (std::vector<std::string>{"祈福", "祭祀", "安葬", "諸事不忌"}));
    EXPECT_EQ(items[1].sources, (std::vector<std::string>{"天德", "建日"}));
    EXPECT_TRUE(items[0].sources.empty());
    EXPECT_EQ(items[2].sources, std::vector<std::string>{"月德"});
    // Every term, in any order of visiting, lands in a non-decreasing category order.
    CalendarCore::Almanac::WordSet all;
    for (const auto& term : Vocabulary::terms)
        all.insert(std::string(term.zhHant));
    // Obsolete terms have to be shown here, otherwise they would be left out and the count would
    // fall short of 81.
    const auto allItems = AlmanacDayPresenter::termItems(all, Testing::policy(Language::en, std::nullopt,
        SpiritNamePolicy::showChinese, ObsoleteWordPolicy::showWithMarker), {});
    EXPECT_EQ(allItems.size(), 81u);
    using Category = Vocabulary::Category;
    // The expected display order of the eleven categories, written out here so that the test does
    // not depend on the order of the enum.
    constexpr std::array order{Category::ritual,  Category::marriage, Category::daily,   Category::commerce,
                               Category::construction, Category::farming, Category::travel, Category::medical,
                               Category::learning, Category::funerary, Category::civic};
    // The rank is the position in that list, 0 for ritual to 10 for civic; a category absent from
    // the list would rank 11. Dereferencing the term key relies on the set holding terms only, no
    // marker wordings.
    const auto rank = [&](const DisplayItem& item) {
        return std::ranges::find(order, Vocabulary::term(*item.termKey)->category) - order.begin();
    };
    EXPECT_TRUE(std::ranges::is_sorted(allItems, {}, rank));
    EXPECT_EQ(rank(allItems.front()), 0);
    // As the items are sorted by rank, a last rank of 10 also shows that no term has a category
    // outside the list.
    EXPECT_EQ(rank(allItems.back()), 10);
}

// Sets just the two word lists; the other fields keep their defaults, which is enough for the
// marker explanations.
CalendarCore::Almanac::Day dayWith(CalendarCore::Almanac::WordSet auspicious, CalendarCore::Almanac::WordSet inauspicious)
{
    CalendarCore::Almanac::Day day;
    day.auspicious = std::move(auspicious);
    day.inauspicious = std::move(inauspicious);
    return day;
}

// Follows one marker item through a day without the grading sentence, a day with it, and a call
// without steps, then checks that a term item is left alone.
TEST(ActivityItems, markerExplanations)
{
    const auto policy = Testing::policy(Language::en);
    const std::vector<std::string> marker{"諸事不宜"};
    // Only the first two steps bring this marker to the favourable side. They are identical, so
    // they must give a single line; each of the others differs in direction, side or word.
    const std::vector<Step> steps{
        {Rule::gradeAllInauspicious, std::nullopt, Effect::intoAuspicious, marker},
        {Rule::gradeAllInauspicious, std::nullopt, Effect::intoAuspicious, marker},   // the same line once
        {Rule::emptyAuspicious, std::nullopt, Effect::outOfAuspicious, marker},      // leaving: no line
        {Rule::emptyInauspicious, std::nullopt, Effect::intoInauspicious, marker},   // other side: no line
        {Rule::seedOfficer, std::nullopt, Effect::intoAuspicious, {"祭祀"}},          // another word: no line
    };
    const std::span<const std::string_view> markers(Vocabulary::markers);
    const auto items = AlmanacDayPresenter::termItems({"諸事不宜"}, policy, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Nothing favourable today");
    EXPECT_EQ(items[0].provenance, std::nullopt);

    // The marker stands on the favourable side only, so the explanation is just the line from the
    // steps.
    const auto plainDay = dayWith({"諸事不宜"}, {"祭祀"});
    const auto explained = AlmanacDayPresenter::attachMarkerExplanations(
        items, plainDay.auspicious, ListSide::favourable, markers, plainDay, steps, Language::en);
    ASSERT_TRUE(explained[0].provenance);
    EXPECT_EQ(explained[0].provenance->find("\n\n"), std::string::npos);   // one line
    EXPECT_EQ(explained[0].text, items[0].text);

    // Differs from plainDay only in its unfavourable side, which now holds the marker too. That
    // adds the grading sentence as a second paragraph after the same line as before.
    const auto gradedDay = dayWith({"諸事不宜"}, {"諸事不宜"});
    const auto graded = AlmanacDayPresenter::attachMarkerExplanations(
        items, gradedDay.auspicious, ListSide::favourable, markers, gradedDay, steps, Language::en);
    const std::string gradingLine = "Today's rating is “nothing is favourable”, so individual items are not posted.";
    EXPECT_EQ(graded[0].provenance, *explained[0].provenance + "\n\n" + gradingLine);

    // Without steps there is no explanation at all, not even the grading sentence, although the
    // day is the graded one.
    EXPECT_EQ(AlmanacDayPresenter::attachMarkerExplanations(items, gradedDay.auspicious, ListSide::favourable, markers,
                                                            gradedDay, {}, Language::en)[0].provenance,
              std::nullopt);
    // Term items keep their gloss.
    const auto termItems = AlmanacDayPresenter::termItems({"祭祀"}, policy, {});
    // The steps include one that brings 祭祀 to the favourable side, yet the whole item must compare
    // equal to the one passed in.
    EXPECT_EQ(AlmanacDayPresenter::attachMarkerExplanations(termItems, {"祭祀", "諸事不宜"}, ListSide::favourable,
                                                            markers, gradedDay, steps, Language::en),
              termItems);
}

} // namespace

/*
 * Turns an almanac day's spirits and double-hours into display items whose provenance text
 * explains them. spiritItems merges the two spirit lists into one sorted list of distinct names
 * and asks spiritNote for each explanation; spiritNote in turn calls keptItemTexts once for each
 * side of the day's lists. hourItems follows a separate path and shares only the paragraph
 * joining. No state is kept between calls: the results come from the day, the language and, for
 * spirits, the map of shown texts.
 */
#include "DayPresentation/SpiritHourItems.h"

#include "Foundation/CharacterForms.h"
#include "DayPresentation/DerivationCopy.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/PositionHourSpirits.h>
#include <CalendarCore/SpiritThings.h>

#include <algorithm>

namespace VeltraneUI {

namespace {

// The empty second slot is the zhHK text, which reads the zhHant one.
inline constexpr LocalizedText goodLuck{"吉", {}, "吉", "Good", "吉", "길"};
inline constexpr LocalizedText badLuck{"凶", {}, "凶", "Bad", "凶", "흉"};

// The general rule, repeated as the last paragraph of each hour's explanation, below the line that
// names that hour's own god.
inline constexpr LocalizedText hourLuckNote{
    "時辰吉凶按黃道黑道十二神：以日支起例，十二神依時辰順排。青龍、明堂、金匱、天德、玉堂、司命六神為黃道（吉），其餘為黑道（凶）。",
    {},
    "时辰吉凶按黄道黑道十二神：以日支起例，十二神依时辰顺排。青龙、明堂、金匮、天德、玉堂、司命六神为黄道（吉），其余为黑道（凶）。",
    "Hour luck follows the twelve yellow- and black-path gods: they start from the day branch and run through the "
    "hours in order. Six of them are yellow path (favourable); the rest are black path.",
    "時辰の吉凶は黄道・黒道の十二神によります。日支から起こし、十二神を時辰の順に配します。青龍・明堂・金匱・天徳・玉堂・司命の六神が黄道（吉）、それ以外が黒道（凶）です。",
    "시진 길흉은 황도·흑도 12신을 따릅니다. 일지에서 시작하여 12신을 시진 순서대로 배치합니다. "
    "청룡(青龍)·명당(明堂)·금궤(金匱)·천덕(天德)·옥당(玉堂)·사명(司命)의 6신이 황도(길)이고, 나머지는 흑도(흉)입니다."};

// The separator goes in front of a line once there is text before it, so {"a", "b"} gives "a\n\nb"
// with nothing trailing, and an empty list gives the empty string.
std::string joinedParagraphs(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n\n") + line;
    return text;
}

} // namespace

// Filters in two stages: first the attribution entries by spirit and by survival of grading, then
// the words by whether they have a shown text. The result can therefore be empty although the
// spirit has kept words.
std::vector<std::string> AlmanacDayPresenter::keptItemTexts(
    const AttributionSide& attribution, const CalendarCore::Almanac::WordSet& kept,
    std::string_view spirit, const TextMap& texts)
{
    CalendarCore::WordSet words;   // a word the spirit put there twice is named once
    for (const auto& source : attribution)
        if (source.label == spirit && kept.contains(source.word))
            words.insert(source.word);
    std::vector<std::string> result;
    for (const std::string& word : words)
        if (const auto text = texts.find(word); text != texts.end())
            result.push_back(text->second);
    // Sorts by the shown text rather than the term key, so the order may differ between languages.
    std::ranges::sort(result);
    return result;
}

// Paragraph order is fixed: origins, favourable words, unfavourable words or else the reason there
// are none, then the source of the tables.
std::string AlmanacDayPresenter::spiritNote(std::string_view spirit, const CalendarCore::Almanac::Day& day,
                                            Language language, const TextMap& texts)
{
    std::vector<std::string> lines;
    // A spirit without recorded origins just adds no origin line; one with several gets a line for
    // each.
    if (const auto origins = day.spiritOrigins.find(spirit); origins != day.spiritOrigins.end())
        for (const CalendarCore::SpiritOrigin origin : origins->second)
            lines.push_back(DerivationCopy::originText(origin, day, language));
    const auto favourable = keptItemTexts(day.attribution.auspicious, day.keptThroughGrading.auspicious, spirit, texts);
    const auto unfavourable =
        keptItemTexts(day.attribution.inauspicious, day.keptThroughGrading.inauspicious, spirit, texts);
    if (!favourable.empty())
        lines.push_back(DerivationCopy::carriedItems(ListSide::favourable, favourable, language));
    if (!unfavourable.empty())
        lines.push_back(DerivationCopy::carriedItems(ListSide::unfavourable, unfavourable, language));
    // With nothing to list, the note tells apart a spirit that has words in the tables, none of
    // which reached today's shown lists, from one that has no words at all. A spirit the lookup
    // does not find counts as having none.
    if (favourable.empty() && unfavourable.empty()) {
        const auto things = CalendarCore::SpiritThings::things(spirit);
        const bool carriesWords = things && (!things->auspicious.empty() || !things->inauspicious.empty());
        lines.emplace_back(carriesWords ? DerivationCopy::noneKept(language) : DerivationCopy::carriesNothing(language));
    }
    // Added on every path, so the note has at least this line.
    lines.emplace_back(DerivationCopy::tableSource(language));
    return joinedParagraphs(lines);
}

std::vector<DisplayItem> AlmanacDayPresenter::spiritItems(const CalendarCore::Almanac::Day& day, Language language,
                                                          const TextMap& texts)
{
    std::vector<std::string> names = day.auspiciousSpirits;
    names.insert(names.end(), day.inauspiciousSpirits.begin(), day.inauspiciousSpirits.end());
    // Byte order of UTF-8 is code-point order; sorting also brings repeats together.
    std::ranges::sort(names);
    // unique only drops neighbouring repeats, hence the sort before it. It returns the leftover
    // tail, which must be erased before the loop: {A, A, B} ends as {A, B}.
    const auto repeats = std::ranges::unique(names);
    names.erase(repeats.begin(), repeats.end());
    std::vector<DisplayItem> items;
    items.reserve(names.size());
    // The note is looked up by the traditional name; only the displayed text is converted to the
    // language's script.
    for (const std::string& name : names)
        items.push_back({
            .text = AlmanacDayPresenter::scriptForm(name, language),
            .kind = DesignTokens::ContentKind::interpretive,
            .provenance = spiritNote(name, day, language, texts),
        });
    return items;
}

std::vector<DisplayItem> AlmanacDayPresenter::hourItems(const CalendarCore::Almanac::Day& day, Language language)
{
    std::vector<DisplayItem> items;
    // The smaller size keeps the index valid in both arrays: a day with a short luck list gives
    // fewer items, and one with an empty list gives none.
    const std::size_t count = std::min(hourBranches.size(), day.hourAuspicious.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view branch = hourBranches[i];
        const bool favourable = day.hourAuspicious[i];
        // The first clock hour of each double-hour; 子 takes 0 rather than 23 so that its god is the same date's.
        const auto clockHour = static_cast<std::int64_t>(i == 0 ? 0 : 2 * i - 1);
        // clockHour runs 0, 1, 3, 5 and so on: 丑 (i = 1) gives 1, 午 (i = 6) gives 11 and 亥 (i =
        // 11) gives 21. The god comes from the date and this hour, while the luck comes from the
        // day's list at index i, so both must mean the same double-hour.
        const std::string_view god = CalendarCore::PositionHourSpirits::hourGod({day.year, day.month, day.day}, clockHour);
        const std::vector<std::string> lines{
            DerivationCopy::hourGodLine(branch, god, favourable, language),
            std::string(hourLuckNote(language)),
        };
        items.push_back({
            .text = DerivationCopy::hourLine(branch, favourable, goodLuck(language), badLuck(language), language),
            .kind = DesignTokens::ContentKind::interpretive,
            .provenance = joinedParagraphs(lines),
            .isEditorialTranslation = hasEditorialTranslations(language),
        });
    }
    return items;
}

} // namespace VeltraneUI

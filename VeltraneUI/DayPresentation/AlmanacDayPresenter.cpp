/*
 * Turns one computed almanac day into finished display texts. The present function drives the
 * work: it collects the astronomical items in display order, builds the officer, activity lists,
 * grade, clash, spirits and hours, then moves the parts into one DayPresentation. The helpers
 * before it render single pieces and keep no state; what they need arrives as arguments. The
 * activity lists must be complete before the spirits, which reuse their texts. Calendar errors
 * from the term moment and the rule trace are caught on the spot, so an item loses a detail while
 * the rest of the day still appears.
 */
#include "DayPresentation/AlmanacDayPresenter.h"

#include "DayPresentation/AlmanacDayCopy.h"
#include "Foundation/CharacterForms.h"
#include "DayPresentation/Characters.h"
#include "Foundation/Romanization.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalAlmanac.h"
#include "Foundation/LocalAlmanacCache.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/SolarTermNames.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/WeekNumber.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>
#include <cstdio>

namespace VeltraneUI {

namespace {

using CalendarCore::Almanac::Day;
using DesignTokens::ContentKind;
using Disposition = CalendarCore::AlmanacGrading::Disposition;

// There is no Chinese column because rawGradeText takes the Chinese wording from the engine's
// level names instead.
struct DispositionSentence {
    Disposition disposition;
    std::string_view en;
    std::string_view ja;
    std::string_view ko;
};

// Searched by disposition, so the order of the rows does not matter; a disposition without a row
// yields an empty raw grade.
inline constexpr std::array<DispositionSentence, 4> dispositionSentences{{
    {Disposition::followGoodNotBad, "Favourable items apply; unfavourable ones do not", "宜に従い、忌は問いません",
     "길한 일은 따르고 흉한 일은 따지지 않습니다"},
    {Disposition::followBoth, "Favourable and unfavourable items both apply", "宜・忌ともに従います",
     "길한 일과 흉한 일을 모두 따릅니다"},
    {Disposition::followBadNotGood, "Unfavourable items apply; favourable ones do not", "忌に従い、宜は取りません",
     "흉한 일은 따르고 길한 일은 취하지 않습니다"},
    {Disposition::allInauspicious, "Nothing is favourable today", "本日は宜しい事柄がありません",
     "오늘은 길한 일이 없습니다"},
}};

// Sets no provenance and no editorial mark: computed facts carry neither, unlike the items from
// interpretiveItem.
DisplayItem astronomicalItem(std::string text)
{
    return {.text = std::move(text), .kind = ContentKind::astronomical};
}

// Whether an item's text is the almanac's own word or an editorial rendering of it.
enum class Rendering { original, editorial };

// Decides by language alone. It suits texts that are translated as a whole, such as the grade and
// the clash; officerItem chooses case by case, since its English text can fall back to the
// original characters.
Rendering renderingIn(Language language) noexcept
{
    return hasEditorialTranslations(language) ? Rendering::editorial : Rendering::original;
}

DisplayItem interpretiveItem(std::string text, std::string provenance, Rendering rendering)
{
    return {
        .text = std::move(text),
        .kind = ContentKind::interpretive,
        .provenance = std::move(provenance),
        .isEditorialTranslation = rendering == Rendering::editorial,
    };
}

// Applied to the finished sentence, so characters that came from the day's record are converted
// together with the template around them. Other languages get the text back unchanged.
std::string zhHansIf(Language language, std::string text)
{
    return language == Language::zhHans ? AlmanacDayPresenter::simplifiedForm(text) : text;
}

// The week stays empty when numbering is hidden, and the text then joins only the weekday and the
// day of the year. Only the week number is kept, not the year it belongs to: by ISO 8601, 1
// January 2021 lies in week 53 of 2020, so the header shows 53 beside day 1.
DateHeader dateHeader(const Day& day, const AppPreferences& prefs, const Labels& labels)
{
    namespace Week = CalendarCore::WeekNumber;
    const std::int64_t weekday = Week::weekday({day.year, day.month, day.day});
    const std::int64_t dayOfYear = Week::dayOfYear({day.year, day.month, day.day});
    std::optional<std::int64_t> week;
    switch (prefs.weekNumbering) {
    case AppPreferences::WeekNumbering::iso8601: week = Week::iso({day.year, day.month, day.day}).week; break;
    case AppPreferences::WeekNumbering::us: week = Week::us({day.year, day.month, day.day}).week; break;
    case AppPreferences::WeekNumbering::hidden: break;
    }
    std::string text(labels.weekdayName(weekday));
    if (week)
        text += " · " + labels.weekOfYear(*week);
    text += " · " + labels.dayOfYear(dayOfYear);
    return {weekday, week, dayOfYear, std::move(text)};
}

// Gives no item on a day without a term under the policy. The time is an extra: it is added only
// if the preference asks for it and the calculation succeeds.
std::optional<DisplayItem> solarTermItem(const Day& day, const PresentationPolicy& policy, const AppPreferences& prefs)
{
    const auto term = AlmanacDayPresenter::shownTerm(day, policy);
    if (!term)
        return std::nullopt;
    const Language language = policy.language();
    std::string text(VeltraneUI::solarTermName(*term, language));
    if (prefs.showSolarTermMoment) {
        try {
            const auto moment = CalendarCore::SolarTermCalculator::moment(day.year, *term, policy.calendarBasis());
            // The computed instant can fall on another date than the one the day's term is shown
            // on. Its hour would then be wrong for this day, so it is left off and the name stands
            // alone.
            if (moment.year == day.year && moment.month == day.month && moment.day == day.day)
                text += " " + AlmanacDayPresenter::momentText(moment.hour);
        } catch (const CalendarCore::CalendarCoreError&) {
            // No instant to show: the name stands alone.
        }
    }
    return astronomicalItem(zhHansIf(language, std::move(text)));
}

std::string yearText(const Day& day, Language language)
{
    // Japanese names the year by the year pillar's branch (the eto), the others by its animal.
    std::string animal(AlmanacDayPresenter::zodiacName(day.zodiac, language));
    // The branch is the second character of the pillar, so 甲辰 gives 辰 and the text 辰年, where
    // English has "Year of the Dragon". Without a year pillar the animal's own key is used, which
    // avoids a bare 年.
    if (language == Language::ja)
        animal = day.yearPillar.empty() ? day.zodiac : std::string(Characters::last(day.yearPillar));
    return zhHansIf(language, fillIn(AlmanacDayCopy::year(language), animal));
}

// The readable form goes first and the characters second, matching the placeholders of the
// template. In Korean, 甲子 becomes 갑자(甲子).
std::string withCharacters(const std::string& shown, const std::string& characters, Language language)
{
    return fillIn(AlmanacDayCopy::pillarWithCharacters(language), {shown, characters});
}

// A pillar as the language writes it: romanized in English, read in hangul in Korean, otherwise the
// characters themselves.
std::string shownPillar(const std::string& pillar, Language language)
{
    switch (language) {
    case Language::en: {
        // A pillar that cannot be romanized is shown as bare characters, so no empty name stands
        // before the parentheses.
        const auto latin = Romanization::pillar(pillar);
        return latin ? withCharacters(*latin, pillar, language) : pillar;
    }
    case Language::ko: return withCharacters(ScriptConversion::hangulReading(pillar), pillar, language);
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans:
    case Language::ja: return pillar;
    }
    return pillar;
}

// The templates have unnamed placeholders, so the arguments must stay in the order year, month,
// day; English and Korean label them in that order.
std::string pillarsText(const Day& day, Language language)
{
    return zhHansIf(language, fillIn(AlmanacDayCopy::pillars(language), {shownPillar(day.yearPillar, language),
                                                                         shownPillar(day.monthPillar, language),
                                                                         shownPillar(day.dayPillar, language)}));
}

// The name and its note must match in language. Traditional Chinese, and English without a
// romanization, leave the switch and get the original characters with the traditional Chinese
// note, marked as original. English with a romanization and Korean count as editorial because they
// add a reading to the almanac's word.
DisplayItem officerItem(const Day& day, Language language)
{
    const std::string& officer = day.officer;
    const std::string note(AlmanacDayCopy::officerNote(language));
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: break;
    case Language::zhHans: return interpretiveItem(AlmanacDayPresenter::simplifiedForm(officer), note, Rendering::original);
    case Language::en:
        if (const auto latin = Romanization::officer(officer))
            return interpretiveItem(withCharacters(*latin, officer, language), note, Rendering::editorial);
        break;
    case Language::ja: return interpretiveItem(ScriptConversion::japaneseForm(officer), note, Rendering::original);
    case Language::ko:
        return interpretiveItem(withCharacters(ScriptConversion::hangulReading(officer), officer, language), note,
                                Rendering::editorial);
    }
    return interpretiveItem(officer, std::string(AlmanacDayCopy::officerNote(Language::zhHant)), Rendering::original);
}

std::string rawGradeText(const Day& day, Language language)
{
    if (isChinese(language)) {
        // Chinese shows the engine's name for the numeric level. A level missing from the map
        // reads 無, converted for simplified Chinese, so the line is not blank.
        const auto& names = CalendarCore::AlmanacGrading::levelNames();
        const auto name = names.find(day.level);
        return zhHansIf(language, name == names.end() ? "無" : std::string(name->second));
    }
    // The other languages describe the disposition, not the level, so two levels with the same
    // disposition read alike here.
    const auto sentence = std::ranges::find(dispositionSentences, day.disposition, &DispositionSentence::disposition);
    if (sentence == dispositionSentences.end())
        return {};
    return std::string(language == Language::en ? sentence->en : language == Language::ja ? sentence->ja : sentence->ko);
}

// Arguments follow the template: animal, pillar, direction. The pillar stays in characters in
// every language, as in "Clashes with Rat (甲子) · Ill direction: north".
std::string clashText(const Day& day, Language language)
{
    return fillIn(AlmanacDayCopy::clash(language),
                  {AlmanacDayPresenter::zodiacName(day.clash.zodiac, language), day.clash.pillar,
                   AlmanacDayPresenter::directionName(day.evilDirection, language)});
}

// Copies the title into an owned string, and keeps a missing title distinct from an empty one.
std::optional<std::string> localTitle(Region region, Language language)
{
    const auto title = LocalAlmanac::sectionTitle(region, language);
    return title ? std::optional<std::string>(*title) : std::nullopt;
}

// A cheap test on the finished lists that lets present skip the traced recomputation on days
// without markers.
bool holdsMarker(const CalendarCore::Almanac::WordSet& words)
{
    return std::ranges::any_of(CalendarCore::YongshiVocabulary::markers,
                               [&](std::string_view marker) { return words.contains(marker); });
}

} // namespace

// For an unknown key the result is the caller's own view, so the text behind the argument must
// outlive the result. The same holds for directionName.
std::string_view AlmanacDayPresenter::zodiacName(std::string_view zodiac, Language language) noexcept
{
    const KeyedText* name = keyedText(AlmanacDayCopy::zodiacNames, zodiac);
    return name ? name->text(language) : zodiac;
}

std::string_view AlmanacDayPresenter::directionName(std::string_view direction, Language language) noexcept
{
    const KeyedText* name = keyedText(AlmanacDayCopy::directionNames, direction);
    return name ? name->text(language) : direction;
}

DayPresentation AlmanacDayPresenter::present(const Day& day, const PresentationPolicy& policy,
                                             const AppPreferences& prefs)
{
    const Language language = policy.language();
    const Labels labels{language};

    std::vector<DisplayItem> astronomical;
    char date[48];
    // Zero padding gives fixed-width dates, so 7 March 2025 becomes 2025-03-07. The size argument
    // makes snprintf cut an overlong value instead of writing past the buffer.
    std::snprintf(date, sizeof date, "%04lld-%02lld-%02lld", static_cast<long long>(day.year),
                  static_cast<long long>(day.month), static_cast<long long>(day.day));
    astronomical.push_back(astronomicalItem(date));
    if (auto lunar = lunarText(shownLunar(day, policy), language))
        astronomical.push_back(astronomicalItem(std::move(*lunar)));
    if (auto term = solarTermItem(day, policy, prefs))
        astronomical.push_back(std::move(*term));
    // The month command is read from the branch, the last character of the month pillar; with an
    // empty pillar there is no branch to name, so the item is skipped.
    if (prefs.showMonthCommand && !day.monthPillar.empty())
        astronomical.push_back(
            astronomicalItem(zhHansIf(language, monthCommand(Characters::last(day.monthPillar), language))));
    astronomical.push_back(astronomicalItem(yearText(day, language)));
    astronomical.push_back(astronomicalItem(pillarsText(day, language)));

    const DisplayItem officer = officerItem(day, language);
    auto auspicious = termItems(day.auspicious, policy, day.attribution.auspicious);
    auto inauspicious = termItems(day.inauspicious, policy, day.attribution.inauspicious);
    // The day record carries no rule steps, so explaining a marker means computing the date again
    // with tracing. One trace serves both lists.
    if (holdsMarker(day.auspicious) || holdsMarker(day.inauspicious)) {
        // Declared outside the try block so that it remains an empty list on failure; the calls
        // below then still run and return both lists.
        std::vector<CalendarCore::RuleTrace::Step> steps;
        try {
            steps = CalendarCore::Almanac::explained({day.year, day.month, day.day},
                                                     CalendarCore::PostingRules::TriggerKey::semantic)
                        .steps;
        } catch (const CalendarCore::CalendarCoreError&) {
            // Without the trace the markers keep no explanation.
        }
        const std::span<const std::string_view> markers(CalendarCore::YongshiVocabulary::markers);
        auspicious = attachMarkerExplanations(std::move(auspicious), day.auspicious, ListSide::favourable, markers,
                                              day, steps, language);
        inauspicious = attachMarkerExplanations(std::move(inauspicious), day.inauspicious, ListSide::unfavourable,
                                                markers, day, steps, language);
    }

    // The tier condenses the level into the grade's display name; the note beside it explains that
    // mapping, and rawGrade keeps the engine's finer wording.
    const Tier gradeTier = tier(day.level);
    DisplayItem grade = interpretiveItem(std::string(tierName(gradeTier, language)),
                                         std::string(labels.tierMappingNote()), renderingIn(language));

    std::vector<DisplayItem> spirits;
    if (policy.spiritNames() != SpiritNamePolicy::hideNames) {
        // Maps each term key to the text already shown in the lists, so that a spirit can name an
        // activity in the same words. The unfavourable list comes second, so its text wins if a
        // key occurs in both. Items without a term key are passed over.
        TextMap texts;
        for (const auto* list : {&auspicious, &inauspicious})
            for (const DisplayItem& item : *list)
                if (item.termKey)
                    texts.insert_or_assign(*item.termKey, item.text);
        spirits = spiritItems(day, language, texts);
    }

    DisplayItem clash =
        interpretiveItem(clashText(day, language), std::string(labels.clashNote()), renderingIn(language));

    std::vector<HourLuck> hours;
    // Stops at the shorter of the two sequences, so a day with missing hour values gives fewer
    // hours and neither sequence is read past its end.
    for (std::size_t i = 0; i < std::min(hourBranches.size(), day.hourAuspicious.size()); ++i)
        hours.push_back({.branch = std::string(hourBranches[i]), .auspicious = day.hourAuspicious[i]});

    const CivilDate civilDate{day.year, day.month, day.day};
    // The initializers must keep the order in which DayPresentation declares its fields, as C++
    // requires. The officer is copied, not moved, because it appears both on its own and in the
    // advanced list.
    return DayPresentation{
        .dateHeader = dateHeader(day, prefs, labels),
        .astronomical = std::move(astronomical),
        .civilDate = civilDate,
        .officer = officer,
        .auspicious = std::move(auspicious),
        .inauspicious = std::move(inauspicious),
        .grade = std::move(grade),
        .gradeTier = gradeTier,
        .rawGrade = rawGradeText(day, language),
        .clash = std::move(clash),
        .hours = std::move(hours),
        .hourItems = hourItems(day, language),
        .advanced = {officer},
        .verificationNote = std::string(labels.referenceNote()),
        .disclaimer = std::string(labels.culturalNote()),
        .spirits = std::move(spirits),
        .provenanceFooter = std::string(AlmanacDayCopy::notesTitle(language)),
        .localTitle = localTitle(policy.productRegion(), language),
        .localNotes = LocalAlmanac::notes(civilDate, policy.productRegion(), language, LocalAlmanacCache::shared()),
    };
}

} // namespace VeltraneUI

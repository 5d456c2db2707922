#include "Today/ShareCards.h"

#include "CalendarGrid/DayDistanceStrings.h"
#include "DayFinder/DayFinderStrings.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Holidays/HolidayStrings.h"
#include "Schedule/Countdown.h"
#include "Today/DayDetail.h"

#include <CalendarCore/Almanac.h>

#include <array>

namespace VeltraneUI {

namespace {

constexpr LocalizedText favourableText{"宜", {}, "宜", "Do", "宜", "의"};
constexpr LocalizedText unfavourableText{"忌", {}, "忌", "Avoid", "忌", "기"};

std::vector<std::string> firstTexts(const std::vector<DisplayItem>& items)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < items.size() && i < DayShareCard::listLimit; ++i)
        texts.push_back(items[i].text);
    return texts;
}

} // namespace

DayShareCard DayShareCard::make(const DayPresentation& presentation, const PresentationPolicy& policy)
{
    const Language language = policy.language();
    DayShareCard card{
        .title = DayDetail::title(presentation.civilDate, language),
        .subtitle = presentation.dateHeader.text,
        .lunar = std::nullopt,
        .term = std::nullopt,
        .yi = firstTexts(presentation.auspicious),
        .ji = firstTexts(presentation.inauspicious),
        .policy = policy,
    };
    try {
        const auto day = CalendarCore::Almanac::day(presentation.civilDate, CalendarCore::PostingRules::TriggerKey::semantic);
        card.lunar = AlmanacDayPresenter::lunarText(AlmanacDayPresenter::shownLunar(day, policy), language);
        if (const auto term = AlmanacDayPresenter::shownTerm(day, policy))
            card.term = std::string(Countdown::termName(*term, language));
    } catch (const std::exception&) {
        // A day the almanac cannot compute keeps its header, rows and footer.
    }
    return card;
}

std::string DayShareCard::fileName() const { return "Veltrane-" + title + ".png"; }

std::string_view DayShareCard::favourableLabel(Language language) noexcept { return favourableText(language); }
std::string_view DayShareCard::unfavourableLabel(Language language) noexcept { return unfavourableText(language); }

std::vector<std::string> DayShareCard::rowTexts(const std::vector<std::string>& items, Language language)
{
    if (items.empty())
        return {"\u2014"};
    if (language == Language::en || language == Language::ko)
        return items;
    std::string joined;
    for (const std::string& item : items) {
        if (!joined.empty())
            joined.append("\u3000");
        joined.append(item);
    }
    return {joined};
}

DayFinderShareCard DayFinderShareCard::make(const Record& record, std::string_view activityNames,
                                            const CivilDate& today, const PresentationPolicy& policy)
{
    const Language language = policy.language();
    std::optional<std::string> distance;
    if (const std::int64_t days = EventAlerts::daysBetween(today, record.date); days != 0)
        distance = DayDistanceStrings{language}.text(days);
    return {
        .title = std::string(finderTitle(language)) + " · " + std::string(activityNames),
        .date = fullDate(record.date, language),
        .lunar = record.lunar,
        .tier = std::string(AlmanacDayPresenter::tierName(record.tier, language)),
        .distance = distance,
        .holiday = record.holiday ? std::optional(HolidayStrings(language).pill(*record.holiday)) : std::nullopt,
        .reference = std::string(shareReference(language)),
        .fileDate = record.date.description(),
        .policy = policy,
    };
}

std::string DayFinderShareCard::fileName() const
{
    return "Veltrane-" + std::string(finderTitle(policy.language())) + "-" + fileDate + ".png";
}

std::string_view DayFinderShareCard::finderTitle(Language language) noexcept { return DayFinderStrings(language).title(); }
std::string_view DayFinderShareCard::shareReference(Language language) noexcept
{
    return DayFinderStrings(language).shareReference();
}

std::string DayFinderShareCard::fullDate(const CivilDate& date, Language language)
{
    return DayFinderStrings(language).fullDate(date);
}

} // namespace VeltraneUI

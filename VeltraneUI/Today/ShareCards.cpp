#include "Today/ShareCards.h"

#include "CalendarGrid/DayDistanceStrings.h"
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

constexpr LocalizedText finderTitleText{"擇日", {}, "挑日子", "Pick a Day", "日取り", "택일"};
constexpr LocalizedText finderReferenceText{"依中華傳統曆注（參考）", {}, "依中华传统历注（参考）",
                                            "From the traditional Chinese almanac (for reference)",
                                            "中国伝統の暦注（参考）より", "중국 전통 역주(참고) 기준"};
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

std::string_view DayFinderShareCard::finderTitle(Language language) noexcept { return finderTitleText(language); }
std::string_view DayFinderShareCard::shareReference(Language language) noexcept { return finderReferenceText(language); }

std::string DayFinderShareCard::fullDate(const CivilDate& date, Language language)
{
    static constexpr std::array<std::string_view, 7> englishWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> englishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 7> japaneseWeekdays{"日", "月", "火", "水", "木", "金", "土"};
    static constexpr std::array<std::string_view, 7> koreanWeekdays{"일", "월", "화", "수", "목", "금", "토"};
    const int weekday = date.weekday().value_or(0);
    const std::string year = std::to_string(date.year);
    const std::string month = std::to_string(date.month);
    const std::string day = std::to_string(date.day);
    switch (language) {
    case Language::en: {
        const auto monthIndex = static_cast<std::size_t>(std::clamp<std::int64_t>(date.month, 1, 12) - 1);
        return std::string(englishWeekdays[static_cast<std::size_t>(weekday)]) + ", " +
               std::string(englishMonths[monthIndex]) + " " + day + ", " + year;
    }
    case Language::ja:
        return year + "年" + month + "月" + day + "日（" + std::string(japaneseWeekdays[static_cast<std::size_t>(weekday)]) + "）";
    case Language::ko:
        return year + "년 " + month + "월 " + day + "일 (" + std::string(koreanWeekdays[static_cast<std::size_t>(weekday)]) + ")";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return year + "年" + month + "月" + day + "日 " + std::string(Labels{language}.weekdayName(weekday));
}

} // namespace VeltraneUI

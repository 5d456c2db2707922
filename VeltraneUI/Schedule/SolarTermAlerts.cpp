#include "Schedule/SolarTermAlerts.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/SolarTermNames.h"
#include "Schedule/CivilDateSteps.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <algorithm>

namespace VeltraneUI {

namespace {

// Title and body around the term's name.
constexpr LocalizedText termTitle{
    .zhHant = "節氣 · {}", .zhHK = {}, .zhHans = "节气 · {}", .en = "Solar term · {}", .ja = "二十四節気 · {}", .ko = "절기 · {}"};
constexpr LocalizedText termBody{
    .zhHant = "今日交節：{}", .zhHK = {}, .zhHans = "今日交节：{}", .en = "{} begins today", .ja = "今日から{}です",
    .ko = "오늘부터 {}입니다"};

} // namespace

std::string SolarTermAlerts::Scheduled::id() const
{
    return std::string(notificationNamespace) + std::to_string(CalendarCore::rawValue(term)) + "-" + date.description();
}

std::vector<SolarTermAlerts::Scheduled> SolarTermAlerts::plan(bool enabled, const CivilDate& today,
                                                              std::int64_t capacity, CalendarCore::CalendarBasis basis)
{
    std::vector<Scheduled> result;
    if (!enabled || capacity <= 0)
        return result;
    for (const std::int64_t year : {today.year, today.year + 1}) {
        if (!CalendarCore::SolarTermCalculator::supportedYears.contains(year))
            continue;
        for (const CalendarCore::SolarTerm term : CalendarCore::EnumTraits<CalendarCore::SolarTerm>::allCases) {
            std::optional<CivilDate> day;
            try {
                day = CalendarCore::SolarTermCalculator::date(year, term, basis);
            } catch (const CalendarCore::CalendarCoreError&) {
                continue;   // not computable: left out
            }
            if (day && *day >= today)
                result.push_back({term, *day});
        }
        if (static_cast<std::int64_t>(result.size()) >= capacity)
            break;
    }
    std::ranges::stable_sort(result, {}, &Scheduled::date);
    if (static_cast<std::int64_t>(result.size()) > capacity)
        result.resize(static_cast<std::size_t>(capacity));
    return result;
}

NotificationText SolarTermAlerts::notificationText(const Scheduled& scheduled, Language language)
{
    const std::string name(solarTermName(scheduled.term, language));
    return {fillIn(termTitle(language), name), fillIn(termBody(language), name)};
}

} // namespace VeltraneUI

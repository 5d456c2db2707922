#include "Sky/AstroAlerts.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/MonthDayText.h"

#include <CalendarCore/HashCombine.h>

#include <algorithm>
#include <tuple>

namespace VeltraneUI {

namespace {

namespace Astro = CalendarCore::AstronomicalEvent;
using CalendarCore::CivilDate;

// Kind names in the kinds' declared order.
constexpr std::array<LocalizedText, 3> kindNames{{
    {"至點與分點", "", "至点与分点", "Solstices & equinoxes", "夏至・冬至と春分・秋分", "하지·동지와 춘분·추분"},
    {"超級月亮", "", "超级月亮", "Supermoon", "スーパームーン", "슈퍼문"},
    {"朔與望", "", "朔与望", "New & full moon", "新月と満月", "삭과 망"},
}};
static_assert(kindNames.size() == CalendarCore::allCases<Astro::Kind>.size());

// Detail names in the details' declared order.
constexpr std::array<LocalizedText, 7> detailNames{{
    {"春分", "", "春分", "Spring equinox", "春分", "춘분"},
    {"夏至", "", "夏至", "Summer solstice", "夏至", "하지"},
    {"秋分", "", "秋分", "Autumn equinox", "秋分", "추분"},
    {"冬至", "", "冬至", "Winter solstice", "冬至", "동지"},
    {"朔（新月）", "", "朔（新月）", "New moon", "新月", "삭(신월)"},
    {"望（滿月）", "", "望（满月）", "Full moon", "満月", "망(보름달)"},
    {"超級月亮", "", "超级月亮", "Supermoon", "スーパームーン", "슈퍼문"},
}};
static_assert(detailNames.size() == CalendarCore::allCases<Astro::Detail>.size());

bool dateBefore(const CivilDate& a, const CivilDate& b) noexcept
{
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

void appendYear(std::int64_t year, const AstroAlerts::Settings& settings, const CivilDate& today,
                const CalendarCore::TimeZone& timeZone, std::vector<AstroAlerts::Scheduled>& list)
{
    for (const Astro::Occurrence& event : Astro::occurrences(year, settings.kinds, timeZone)) {
        const auto fireDate = CivilDate::shifted(event.year, event.month, event.day, -AstroAlerts::days(settings.lead));
        if (!fireDate || dateBefore(*fireDate, today))
            continue;   // a passed alert is dropped, not moved to today
        list.push_back({event, *fireDate});
    }
}

std::string dateText(std::int64_t month, std::int64_t day, Language language)
{
    if (auto text = eastAsianMonthDay(month, day, language))
        return std::move(*text);
    return std::to_string(month) + "/" + std::to_string(day);
}

} // namespace

std::string AstroAlerts::Scheduled::id() const
{
    return std::string(idPrefix) + event.id() + "-lead" + fireDate.description();
}

std::vector<AstroAlerts::Scheduled> AstroAlerts::plan(const Settings& settings, const CivilDate& today,
                                                      std::int64_t capacity, const CalendarCore::TimeZone& timeZone)
{
    std::vector<Scheduled> list;
    if (settings.kinds.empty() || capacity <= 0)
        return list;
    appendYear(today.year, settings, today, timeZone, list);
    // Next year only when this one leaves room, even for an early-January event whose alert would
    // fire this December.
    if (static_cast<std::int64_t>(list.size()) < capacity)
        appendYear(today.year + 1, settings, today, timeZone, list);
    std::ranges::stable_sort(list, [](const Scheduled& a, const Scheduled& b) { return dateBefore(a.fireDate, b.fireDate); });
    if (static_cast<std::int64_t>(list.size()) > capacity)
        list.resize(static_cast<std::size_t>(capacity));
    return list;
}

std::vector<AstroAlerts::Scheduled> AstroAlerts::planPending(const Settings& settings, const CivilDate& today,
                                                             const CalendarCore::TimeZone& timeZone)
{
    return plan(settings, today, pendingCapacity, timeZone);
}

bool AstroAlerts::showsRollingNote(const Settings& settings, const CivilDate& today,
                                   const CalendarCore::TimeZone& timeZone)
{
    // One alert past the share tells whether any wait their turn.
    return static_cast<std::int64_t>(plan(settings, today, pendingCapacity + 1, timeZone).size()) > pendingCapacity;
}

std::int64_t AstroAlerts::daysAhead(const Scheduled& alert) noexcept
{
    const auto fire = alert.fireDate.dayNumber();
    const auto event = CivilDate{alert.event.year, alert.event.month, alert.event.day}.dayNumber();
    return fire && event ? *event - *fire : 0;
}

std::string_view AstroAlerts::kindName(Astro::Kind kind, Language language) noexcept
{
    return kindNames[static_cast<std::size_t>(kind)](language);
}

std::string_view AstroAlerts::detailName(Astro::Detail detail, Language language) noexcept
{
    return detailNames[static_cast<std::size_t>(detail)](language);
}

AstroAlerts::NotificationText AstroAlerts::notificationText(const Scheduled& alert, Language language)
{
    const std::string date = dateText(alert.event.month, alert.event.day, language);
    const std::string name(detailName(alert.event.detail, language));
    const std::int64_t ahead = daysAhead(alert);
    const std::string n = std::to_string(ahead);
    const bool today = ahead <= 0;
    static constexpr LocalizedText onTheDay{"今天 {}　{}", {}, "今天 {}　{}", "Today, {} — {}", "今日 {}　{}",
                                            "오늘 {} — {}"};
    static constexpr LocalizedText oneDayAhead{"{}　{}（{} 天後）", {}, "{}　{}（{} 天后）", "{} — {}, in {} day",
                                               "{}　{}（{}日後）", "{} — {}({}일 후)"};
    static constexpr LocalizedText daysAheadText{"{}　{}（{} 天後）", {}, "{}　{}（{} 天后）", "{} — {}, in {} days",
                                                 "{}　{}（{}日後）", "{} — {}({}일 후)"};
    const std::string body = today ? fillIn(onTheDay(language), {date, name})
                                   : fillIn((ahead == 1 ? oneDayAhead : daysAheadText)(language), {date, name, n});
    return {std::string(kindName(alert.event.kind, language)), body};
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::AstroAlerts::Settings>::operator()(
    const VeltraneUI::AstroAlerts::Settings& settings) const noexcept
{
    std::size_t seed = 0;
    for (const auto kind : settings.kinds)
        CalendarCore::hashCombine(seed, std::hash<std::string_view>{}(CalendarCore::rawValue(kind)));
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(VeltraneUI::AstroAlerts::days(settings.lead)));
    return seed;
}

std::size_t std::hash<VeltraneUI::AstroAlerts::Scheduled>::operator()(
    const VeltraneUI::AstroAlerts::Scheduled& alert) const noexcept
{
    std::size_t seed = std::hash<CalendarCore::AstronomicalEvent::Occurrence>{}(alert.event);
    CalendarCore::hashCombine(seed, std::hash<CalendarCore::CivilDate>{}(alert.fireDate));
    return seed;
}

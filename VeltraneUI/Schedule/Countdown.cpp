#include "Schedule/Countdown.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/SolarTermNames.h"
#include "Schedule/CivilDateSteps.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderCopy.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/TitleText.h"

#include <CalendarCore/SolarTermCalculator.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace VeltraneUI {

namespace {

using Kind = Countdown::Target::Kind;

constexpr std::int64_t eventHorizonDays = 400;
constexpr std::int64_t targetsPerItem = 2;

constexpr LocalizedText tomorrowText{
    .zhHant = "明天", .zhHK = {}, .zhHans = "明天", .en = "Tomorrow", .ja = "明日", .ko = "내일"};
constexpr LocalizedText shortToday{
    .zhHant = "今天", .zhHK = {}, .zhHans = "今天", .en = "Today", .ja = "今日", .ko = "오늘"};
constexpr LocalizedText shortAfter{.zhHant = " 天", .zhHK = {}, .zhHans = " 天", .en = "d", .ja = "日", .ko = "일"};

constexpr LocalizedText sectionTitleText{
    .zhHant = "倒數", .zhHK = {}, .zhHans = "倒数", .en = "Countdown", .ja = "カウントダウン", .ko = "디데이"};
constexpr LocalizedText pinToggleText{
    .zhHant = "在今日頁顯示倒數",
    .zhHK = {},
    .zhHans = "在今日页显示倒数",
    .en = "Show a countdown on Today",
    .ja = "今日のページにカウントダウンを表示",
    .ko = "오늘 화면에 디데이 표시",
};
constexpr LocalizedText pinFooterText{
    .zhHant = "今日頁最多顯示 3 條，按日子近的排前面。倒數日類型的提醒不用勾，會自動顯示。",
    .zhHK = {},
    .zhHans = "今日页最多显示 3 条，按日子近的排前面。倒数日类型的提醒不用勾，会自动显示。",
    .en = "Today shows up to 3, soonest first. Countdown reminders appear automatically.",
    .ja = "今日のページには近い順に最大3件まで表示されます。カウントダウンのリマインダーはチェック不要で自動的に表示されます。",
    .ko = "오늘 화면에는 가까운 순으로 최대 3개까지 표시됩니다. 디데이 알림은 선택하지 않아도 자동으로 표시됩니다.",
};
constexpr LocalizedText nextTermSettingText{
    .zhHant = "倒數下一個節氣",
    .zhHK = {},
    .zhHans = "倒数下一个节气",
    .en = "Count down to the next solar term",
    .ja = "次の二十四節気までカウントダウン",
    .ko = "다음 절기까지 디데이",
};

} // namespace

Countdown::Target Countdown::Target::make(std::string title, const CivilDate& date, Kind kind)
{
    return {std::move(title), date.description(), kind};
}

std::optional<CivilDate> Countdown::Target::civil() const
{
    return CivilDate::fromDashedNumbers(date);
}

nlohmann::json Countdown::Target::json() const
{
    return {{"title", title}, {"date", date}, {"kind", rawValue(kind)}};
}

std::optional<Countdown::Target> Countdown::Target::fromJson(const nlohmann::json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto title = value.find("title");
    const auto date = value.find("date");
    const auto kind = value.find("kind");
    if (title == value.end() || date == value.end() || kind == value.end() || !title->is_string()
        || !date->is_string() || !kind->is_string())
        return std::nullopt;
    const auto known = CalendarCore::fromRawValue<Kind>(kind->get_ref<const std::string&>());
    if (!known)
        return std::nullopt;
    return Target{title->get<std::string>(), date->get<std::string>(), *known};
}

std::vector<Countdown::Target> Countdown::targets(const std::set<QUuid>& pinnedIDs,
                                                  std::span<const ReminderRule> reminders,
                                                  std::span<const EventItem> events, const CivilDate& today,
                                                  LunarLookup& lookup)
{
    std::vector<Target> result;
    for (const ReminderRule& rule : reminders) {
        if (!rule.isEnabled || (rule.kind != ReminderKind::countdown && !pinnedIDs.contains(rule.id)))
            continue;
        const std::string title = rule.trimmedTitle();
        for (const CivilDate& day : ReminderModel::upcomingTargets(rule, today, targetsPerItem, lookup))
            result.push_back(Target::make(title, day, Kind::reminder));
    }

    std::vector<EventItem> pinned;
    for (const EventItem& event : events) {
        if (event.source == EventItem::Source::local && pinnedIDs.contains(event.id))
            pinned.push_back(event);
    }
    if (pinned.empty())
        return result;
    auto instances = EventExpansion::instances(pinned, today, EventAlerts::addingDays(eventHorizonDays, today));
    std::ranges::stable_sort(instances, {}, &EventItem::start);
    std::map<QUuid, std::int64_t> given;
    for (const EventItem& instance : instances) {
        if (instance.start < today || given[instance.id] == targetsPerItem)
            continue;
        ++given[instance.id];
        result.push_back(Target::make(instance.trimmedTitle(), instance.start, Kind::event));
    }
    return result;
}

std::optional<Countdown::Target> Countdown::nextSolarTerm(const CivilDate& after, Language language,
                                                          CalendarCore::CalendarBasis basis)
{
    const CivilDate dayBefore = EventAlerts::addingDays(-1, after);
    const auto next = CalendarCore::SolarTermCalculator::next({dayBefore.year, dayBefore.month, dayBefore.day}, basis);
    if (!next)
        return std::nullopt;
    return Target::make(std::string(termName(next->term, language)), {next->year, next->month, next->day},
                        Kind::solarTerm);
}

std::string_view Countdown::termName(CalendarCore::SolarTerm term, Language language) noexcept
{
    return solarTermName(term, language);
}

std::vector<Countdown::Line> Countdown::lines(std::span<const Target> targets, const CivilDate& today,
                                              std::int64_t limit)
{
    std::vector<Line> kept;
    std::map<std::string, std::size_t, std::less<>> byKey;   // kind|title -> index in `kept`
    for (const Target& target : targets) {
        const auto day = target.civil();
        if (!day || *day < today)
            continue;
        Line line{target.title, *day, EventAlerts::daysBetween(today, *day), target.kind};
        const auto [found, added] = byKey.try_emplace(std::string(rawValue(target.kind)) + "|" + target.title,
                                                      kept.size());
        if (added)
            kept.push_back(std::move(line));
        else if (line.date < kept[found->second].date)
            kept[found->second] = std::move(line);
    }
    std::ranges::stable_sort(kept, [](const Line& a, const Line& b) {
        return std::tie(a.days, a.title) < std::tie(b.days, b.title);
    });
    if (static_cast<std::int64_t>(kept.size()) > std::max<std::int64_t>(limit, 0))
        kept.resize(static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
    return kept;
}

std::string CountdownStrings::days(std::int64_t count) const
{
    if (count == 0)
        return std::string(ReminderCopy::today(language));
    if (count == 1)
        return std::string(tomorrowText(language));
    return ReminderCopy::daysToGo(count, language);
}

std::string CountdownStrings::shortDays(std::int64_t count) const
{
    if (count == 0)
        return std::string(shortToday(language));
    return std::to_string(count) + std::string(shortAfter(language));
}

std::string_view CountdownStrings::sectionTitle() const noexcept
{
    return sectionTitleText(language);
}

std::string_view CountdownStrings::pinToggle() const noexcept
{
    return pinToggleText(language);
}

std::string_view CountdownStrings::pinFooter() const noexcept
{
    return pinFooterText(language);
}

std::string_view CountdownStrings::nextTermSetting() const noexcept
{
    return nextTermSettingText(language);
}

} // namespace VeltraneUI

#include "Schedule/ReminderSchedulePlanner.h"

#include "Foundation/CivilDate.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/ZonedDay.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace VeltraneUI {

namespace {

using ReminderModel::Occurrence;

// Plan order: fire day, then the identifier's text; stable. Each id is built once.
void sortInPlanOrder(std::vector<Occurrence>& occurrences)
{
    std::vector<std::pair<std::string, Occurrence>> keyed;
    keyed.reserve(occurrences.size());
    for (Occurrence& occurrence : occurrences)
        keyed.emplace_back(occurrence.id(), std::move(occurrence));
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
        return std::tie(a.second.fireDate, a.first) < std::tie(b.second.fireDate, b.first);
    });
    occurrences.clear();
    for (auto& entry : keyed)
        occurrences.push_back(std::move(entry.second));
}

// The rule's next alerts that ring after `now`: those of today that have rung already are passed
// over, and one more is asked for so that the count stays full.
std::vector<Occurrence> alertsAhead(const ReminderRule& rule, const CivilDate& today, std::int64_t now,
                                    const CalendarCore::TimeZone& zone, LunarLookup& lookup)
{
    const CivilDate yesterday = EventAlerts::addingDays(-1, today);
    auto found = ReminderModel::occurrences(rule, yesterday, ReminderSchedulePlanner::maxPerReminder + 1, lookup);
    std::erase_if(found, [&](const Occurrence& occurrence) {
        const auto rings = ZonedDay::instant(occurrence.fireDate, occurrence.triggerTimeMinutes, zone);
        return !rings || *rings <= now;
    });
    if (static_cast<std::int64_t>(found.size()) > ReminderSchedulePlanner::maxPerReminder)
        found.resize(static_cast<std::size_t>(ReminderSchedulePlanner::maxPerReminder));
    return found;
}

} // namespace

ReminderSchedulePlanner::Plan ReminderSchedulePlanner::plan(std::span<const ReminderRule> rules, std::int64_t now,
                                                            const CalendarCore::TimeZone& deviceTimeZone,
                                                            LunarLookup& lookup, bool enabled)
{
    Plan result;
    const auto today = ZonedDay::civilDateAndMinutes(now, deviceTimeZone);
    if (!enabled || !today)
        return result;

    std::vector<std::pair<QUuid, std::vector<Occurrence>>> found;
    std::vector<Occurrence> firsts;
    for (const ReminderRule& rule : rules) {
        if (!rule.isEnabled)
            continue;
        auto alerts = alertsAhead(rule, today->date, now, deviceTimeZone, lookup);
        if (alerts.empty())
            result.exhaustedRuleIDs.insert(rule.id);
        else
            firsts.push_back(alerts.front());
        found.emplace_back(rule.id, std::move(alerts));
    }

    sortInPlanOrder(firsts);
    if (static_cast<std::int64_t>(firsts.size()) > capacity)
        firsts.resize(static_cast<std::size_t>(capacity));
    std::set<QUuid> withSlot;
    for (const Occurrence& occurrence : firsts)
        withSlot.insert(occurrence.ruleID);
    result.scheduled = std::move(firsts);

    // Later alerts compete only among themselves, once every rule with an alert has its first one.
    if (static_cast<std::int64_t>(result.scheduled.size()) < capacity) {
        std::vector<Occurrence> later;
        for (const auto& [ruleID, alerts] : found) {
            if (withSlot.contains(ruleID) && alerts.size() > 1)
                later.insert(later.end(), alerts.begin() + 1, alerts.end());
        }
        sortInPlanOrder(later);
        const auto room = static_cast<std::size_t>(capacity) - result.scheduled.size();
        later.resize(std::min(room, later.size()));
        result.scheduled.insert(result.scheduled.end(), later.begin(), later.end());
    }

    for (const auto& [ruleID, alerts] : found) {
        if (!alerts.empty() && !withSlot.contains(ruleID))
            result.trimmedRuleIDs.insert(ruleID);
    }
    sortInPlanOrder(result.scheduled);
    return result;
}

} // namespace VeltraneUI

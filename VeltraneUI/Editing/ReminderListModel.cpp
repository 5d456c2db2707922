#include "Editing/ReminderListModel.h"

#include "Editing/ReminderFormCopy.h"
#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderModel.h"

#include <map>

namespace VeltraneUI {

namespace {

std::map<QUuid, CivilDate> earliestPlannedTargets(const ReminderSchedulePlanner::Plan& plan)
{
    std::map<QUuid, CivilDate> earliest;
    for (const auto& occurrence : plan.scheduled) {
        const auto [place, added] = earliest.try_emplace(occurrence.ruleID, occurrence.target);
        if (!added && occurrence.target < place->second)
            place->second = occurrence.target;
    }
    return earliest;
}

} // namespace

ReminderListModel::Group ReminderListModel::group(ReminderKind kind) noexcept
{
    return kind == ReminderKind::lunarRecurring ? Group::lunarRecurring : Group::dated;
}

std::vector<ReminderListModel::Row> ReminderListModel::rows(std::span<const ReminderRule> rules,
                                                            const RowInputs& inputs)
{
    const auto planned = earliestPlannedTargets(inputs.plan);
    const Language language = inputs.language;
    std::vector<Row> result;
    result.reserve(rules.size());
    for (const ReminderRule& rule : rules) {
        const bool exhausted = inputs.plan.exhaustedRuleIDs.contains(rule.id);
        const bool countdown = rule.kind == ReminderKind::countdown;
        Row row;
        bool noFurther = false;
        if (const auto found = planned.find(rule.id); found != planned.end()) {
            row.next = found->second;
            noFurther = exhausted;
        } else if (exhausted) {
            noFurther = true;
        } else if (const auto first = ReminderModel::occurrences(rule, inputs.today, 1, inputs.lookup);
                   !first.empty()) {
            row.next = first.front().target;
        } else {
            noFurther = !countdown;
        }

        if (!row.next && countdown && rule.gregorianAnchor)
            row.exhaustedNote = ReminderCopy::countdownPastNote(*rule.gregorianAnchor, inputs.today, language);
        else if (noFurther)
            row.exhaustedNote = ReminderCopy::noFurtherDates(language);

        row.id = rule.id;
        row.title = rule.trimmedTitle();
        row.group = group(rule.kind);
        if (!countdown && rule.usesLunarCalendar)
            row.lunarPhrase = ReminderCopy::lunarPhrase(rule, language);
        row.gregorianPhrase = ReminderCopy::gregorianPhrase(rule, language);
        row.leadDays = rule.leadDays;
        if (rule.kind == ReminderKind::lunarRecurring) {
            if (rule.usesLunarCalendar)
                row.leapNote = std::string(ReminderCopy::leapNote(rule.leapFallback, language));
            if (rule.lunarDay == 30)
                row.shortMonthNote = std::string(ReminderCopy::shortMonthNote(rule.shortMonthFallback, language));
        }
        row.isSilent = inputs.notificationsDenied && rule.isEnabled;
        row.wasTrimmed = inputs.plan.trimmedRuleIDs.contains(rule.id);
        row.isPaused = !rule.isEnabled;
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace VeltraneUI

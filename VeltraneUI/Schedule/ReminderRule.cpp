#include "Schedule/ReminderRule.h"

#include "Foundation/HashFeed.h"
#include "Schedule/EditedFields.h"
#include "Schedule/TitleText.h"

#include <QHashFunctions>

#include <algorithm>

namespace VeltraneUI {

std::string ReminderRule::trimmedTitle() const
{
    return TitleText::trimmed(title);
}

bool ReminderRule::isSavable() const
{
    const std::string trimmed = trimmedTitle();
    return !trimmed.empty() && TitleText::graphemeCount(trimmed) <= maxTitleLength;
}

std::int64_t ReminderRule::effectiveLeadDays() const noexcept
{
    return std::clamp<std::int64_t>(leadDays, 0, maxLeadDays);
}

std::int64_t ReminderRule::effectiveTriggerTimeMinutes() const noexcept
{
    return std::clamp<std::int64_t>(triggerTimeMinutes, 0, 1439);
}

ReminderRule ReminderRule::withEditsOf(const ReminderRule& baseline, const ReminderRule& edited) const
{
    ReminderRule merged = *this;
    takeEdited(merged, baseline, edited, &ReminderRule::kind);
    takeEdited(merged, baseline, edited, &ReminderRule::title,
               [](const std::string& a, const std::string& b) { return TitleText::canonicallyEqual(a, b); });
    takeEdited(merged, baseline, edited, &ReminderRule::usesLunarCalendar);
    takeEdited(merged, baseline, edited, &ReminderRule::lunarMonth);
    takeEdited(merged, baseline, edited, &ReminderRule::lunarDay);
    takeEdited(merged, baseline, edited, &ReminderRule::isLeapMonth);
    takeEdited(merged, baseline, edited, &ReminderRule::leapFallback);
    takeEdited(merged, baseline, edited, &ReminderRule::shortMonthFallback);
    takeEdited(merged, baseline, edited, &ReminderRule::gregorianAnchor);
    takeEdited(merged, baseline, edited, &ReminderRule::leadDays);
    takeEdited(merged, baseline, edited, &ReminderRule::triggerTimeMinutes);
    takeEdited(merged, baseline, edited, &ReminderRule::isEnabled);
    return merged;
}

bool operator==(const ReminderRule& a, const ReminderRule& b)
{
    return a.id == b.id && a.kind == b.kind && TitleText::canonicallyEqual(a.title, b.title)
           && a.usesLunarCalendar == b.usesLunarCalendar && a.lunarMonth == b.lunarMonth && a.lunarDay == b.lunarDay
           && a.isLeapMonth == b.isLeapMonth && a.leapFallback == b.leapFallback
           && a.shortMonthFallback == b.shortMonthFallback && a.gregorianAnchor == b.gregorianAnchor
           && a.leadDays == b.leadDays && a.triggerTimeMinutes == b.triggerTimeMinutes && a.isEnabled == b.isEnabled;
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::ReminderRule>::operator()(const VeltraneUI::ReminderRule& rule) const
{
    using namespace VeltraneUI;
    HashFeed hash;
    hash << static_cast<std::int64_t>(qHash(rule.id)) << rawValue(rule.kind) << TitleText::canonicalForm(rule.title)
         << rule.usesLunarCalendar << rule.lunarMonth << rule.lunarDay << rule.isLeapMonth
         << rawValue(rule.leapFallback) << rawValue(rule.shortMonthFallback) << rule.gregorianAnchor.has_value();
    if (rule.gregorianAnchor)
        hash << rule.gregorianAnchor->year << rule.gregorianAnchor->month << rule.gregorianAnchor->day;
    hash << rule.leadDays << rule.triggerTimeMinutes << rule.isEnabled;
    return hash.value();
}

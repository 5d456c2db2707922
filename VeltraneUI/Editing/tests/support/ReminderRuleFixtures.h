#pragma once

#include "Schedule/ReminderRule.h"

#include <cstdint>
#include <optional>

// Reminder rules as the editing tests start from them: titled "Tea", one day of notice.
namespace ReminderRuleFixtures {

[[nodiscard]] inline VeltraneUI::ReminderRule lunar(std::optional<std::int64_t> month, std::optional<std::int64_t> day,
                                                    VeltraneUI::ReminderKind kind, bool leap = false)
{
    VeltraneUI::ReminderRule rule;
    rule.kind = kind;
    rule.title = "Tea";
    rule.usesLunarCalendar = true;
    rule.lunarMonth = month;
    rule.lunarDay = day;
    rule.isLeapMonth = leap;
    return rule;
}

[[nodiscard]] inline VeltraneUI::ReminderRule civil(VeltraneUI::ReminderKind kind,
                                                    std::optional<VeltraneUI::CivilDate> anchor,
                                                    std::int64_t leadDays = 1)
{
    VeltraneUI::ReminderRule rule;
    rule.kind = kind;
    rule.title = "Tea";
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    rule.leadDays = leadDays;
    return rule;
}

} // namespace ReminderRuleFixtures

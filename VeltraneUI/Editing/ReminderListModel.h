#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/ReminderSchedulePlanner.h"

#include <CalendarCore/EnumTraits.h>

#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LunarLookup;

// The rows of the reminder list: one per rule, in the rules' order, with its date phrases, its next
// day, the notes that explain its fallbacks or why it will not ring again, and its silent, queued and
// paused marks. The plan is trusted: a rule it holds is not searched again.
namespace ReminderListModel {

enum class Group { lunarRecurring, dated };

[[nodiscard]] constexpr std::string_view rawValue(Group group) noexcept
{
    return group == Group::dated ? "dated" : "lunarRecurring";
}

struct Row {
    QUuid id;
    std::string title;   // trimmed
    Group group = Group::lunarRecurring;
    std::optional<std::string> lunarPhrase;
    std::optional<std::string> gregorianPhrase;
    std::optional<CivilDate> next;   // the day the reminder is about, not the day it rings
    std::int64_t leadDays = 0;
    std::optional<std::string> leapNote;
    std::optional<std::string> shortMonthNote;
    std::optional<std::string> exhaustedNote;
    bool isSilent = false;     // enabled, but the desktop refuses notifications
    bool wasTrimmed = false;   // held back by the notification budget
    bool isPaused = false;     // switched off

    friend bool operator==(const Row&, const Row&) = default;
};

struct RowInputs {
    const ReminderSchedulePlanner::Plan& plan;
    bool notificationsDenied = false;
    Language language = Language::en;
    LunarLookup& lookup;
    CivilDate today;
};

[[nodiscard]] Group group(ReminderKind kind) noexcept;
[[nodiscard]] std::vector<Row> rows(std::span<const ReminderRule> rules, const RowInputs& inputs);

} // namespace ReminderListModel

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ReminderListModel::Group>
    : CalendarCore::RawValueBeside<VeltraneUI::ReminderListModel::Group, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::ReminderListModel::Group::lunarRecurring,
                                         VeltraneUI::ReminderListModel::Group::dated};
};

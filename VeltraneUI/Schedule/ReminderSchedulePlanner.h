#pragma once

#include "Schedule/ReminderModel.h"

#include <QUuid>

#include <cstdint>
#include <set>
#include <span>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

class LunarLookup;
struct ReminderRule;

// The budget of pending local notifications and the planner of its reminder share. The notification
// centre keeps 64 requests for the app; the shares below add up to that and no planner lends spare
// slots to another.
namespace ReminderSchedulePlanner {

inline constexpr std::int64_t systemCapacity = 64;
inline constexpr std::int64_t capacity = 44;            // reminder occurrences
inline constexpr std::int64_t eventCapacity = 10;       // event alerts
inline constexpr std::int64_t solarTermCapacity = 4;    // solar-term alerts
inline constexpr std::int64_t astronomyCapacity = 6;    // astronomical-event alerts
inline constexpr std::int64_t maxPerReminder = 3;       // occurrences asked of each rule
static_assert(capacity + eventCapacity + solarTermCapacity + astronomyCapacity == systemCapacity);

struct Plan {
    std::vector<ReminderModel::Occurrence> scheduled;   // by fire day, then id text
    std::set<QUuid> trimmedRuleIDs;     // have occurrences, none scheduled: the budget was full
    std::set<QUuid> exhaustedRuleIDs;   // take part but have nothing left to ring for

    [[nodiscard]] bool didTrim() const noexcept { return !trimmedRuleIDs.empty(); }
    friend bool operator==(const Plan&, const Plan&) = default;
};

// The reminder alerts to schedule now. Every enabled rule asks for its next `maxPerReminder` alerts
// whose ring instant (fire day at the trigger time, in `deviceTimeZone`) is still after `now`, so a
// re-plan on the fire day keeps an alert that has yet to ring. The earliest first alert of each rule
// gets a slot before any rule gets a second one; up to `capacity` in all. Every enabled rule ends
// either with its first alert scheduled, in `trimmedRuleIDs` or in `exhaustedRuleIDs`. With `enabled`
// false the plan is empty. `now` is seconds since 1970-01-01T00:00:00Z. Never throws.
[[nodiscard]] Plan plan(std::span<const ReminderRule> rules, std::int64_t now,
                        const CalendarCore::TimeZone& deviceTimeZone, LunarLookup& lookup, bool enabled);

} // namespace ReminderSchedulePlanner

} // namespace VeltraneUI

#pragma once

#include "Foundation/CivilDate.h"
#include "Schedule/FireComponents.h"

#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LunarLookup;
struct ReminderRule;

// The civil days of reminder rules: where a lunar rule lands in a lunar year, which alerts a rule
// gives after a day, and which target days lie ahead. Lunar dates go through the lookup of the
// current reckoning; the search ends in lunar year 2099 and civil year 2100. Nothing here throws:
// what cannot be computed is a skip or is left out. `isEnabled` is not read; callers filter.
namespace ReminderModel {

// How a lunar rule lands in one lunar year: exactly one of `date` and `skip` is present, and a skip
// clears both flags.
struct Landing {
    enum class Skip {
        noLeapMonth,           // a leap-month rule that skips years without its leap month
        shortMonth,            // the month is shorter than the rule's day and the rule skips such years
        outOfSupportedRange,   // the year, month or day cannot be computed
    };

    std::int64_t lunarYear = 0;
    std::optional<CivilDate> date;
    bool monthFellBack = false;   // landed in the ordinary month: the year has no such leap month
    bool dayFellBack = false;     // moved to the month's last day
    std::optional<Skip> skip;

    friend bool operator==(const Landing&, const Landing&) = default;
};

// One alert of a rule.
struct Occurrence {
    QUuid ruleID;
    CivilDate target;                    // the day the reminder is about
    CivilDate fireDate;                  // `target` minus the rule's lead days
    std::int64_t triggerTimeMinutes = 0; // on `fireDate`, 0-1439

    static constexpr std::string_view notificationNamespace = "reminder:";

    // "reminder:", the rule's UUID in upper case with hyphens, "#", the target as year-month-day in
    // plain numbers without padding (…#2026-3-7). Names the target, not the fire day.
    [[nodiscard]] std::string id() const;
    [[nodiscard]] FireComponents fireComponents() const noexcept
    {
        return FireComponents::at(fireDate, triggerTimeMinutes);
    }

    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// Previews never list more lunar years than the calendar covers.
inline constexpr std::int64_t maxPreviewYears = 200;

// The landing in lunar year `lunarYear`. Reads only the lunar fields of the rule.
[[nodiscard]] Landing landing(const ReminderRule& rule, std::int64_t lunarYear, LunarLookup& lookup);

// One landing per lunar year from the one `from` falls in, `years` of them (at most
// `maxPreviewYears`); years past 2099 come as `outOfSupportedRange`. Empty when the lunar year of
// `from` is unknown.
[[nodiscard]] std::vector<Landing> preview(const ReminderRule& rule, const CivilDate& from, std::int64_t years,
                                           LunarLookup& lookup);

// The alerts whose fire day is strictly after `after`, by target, at most `limit`:
// - a countdown: its anchor alone, year included, never repeated;
// - a civil rule: the anchor's month and day in every year from `after`'s year minus 1 through 2100,
//   the day cut to the month's length (29 February gives 28 February in common years);
// - a lunar rule: its landing in every lunar year from the one before `after`'s through 2099.
// Lead days and trigger times are read through `ReminderRule::effectiveLeadDays` and
// `effectiveTriggerTimeMinutes`. An anchor that is not a real month and day, or lies beyond the sane
// years, gives nothing.
[[nodiscard]] std::vector<Occurrence> occurrences(const ReminderRule& rule, const CivilDate& after,
                                                  std::int64_t limit, LunarLookup& lookup);

// The target days on or after `from`, ascending, at most `count`, as `occurrences` finds them but
// without lead days and starting in `from`'s own (lunar) year.
[[nodiscard]] std::vector<CivilDate> upcomingTargets(const ReminderRule& rule, const CivilDate& from,
                                                     std::int64_t count, LunarLookup& lookup);

} // namespace ReminderModel

} // namespace VeltraneUI

template <>
struct std::hash<VeltraneUI::ReminderModel::Occurrence> {
    std::size_t operator()(const VeltraneUI::ReminderModel::Occurrence& occurrence) const;
};

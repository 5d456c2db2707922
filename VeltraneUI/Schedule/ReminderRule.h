#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"

#include <CalendarCore/EnumTraits.h>

#include <QUuid>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// What sort of reminder a rule is; only `countdown` changes how its dates are computed.
enum class ReminderKind { lunarRecurring, birthday, anniversary, countdown };

// What a leap-month rule does in a year without that leap month.
enum class LeapFallback {
    sameDayInNormalMonth,   // the same day of the ordinary month of that number
    skipYear,               // no reminder that year
};

// What a rule does when its month has fewer days than its day (day 30 in a 29-day month).
enum class ShortMonthFallback {
    lastDayOfMonth,   // the month's last day
    skipYear,         // no reminder that year
};

// One reminder: a yearly lunar or civil date, or a countdown to one civil day. The record keeps
// whatever it is given; which date fields count is decided by `kind` and `usesLunarCalendar` when
// dates are computed. The title is UTF-8, stored as typed, compared under canonical equivalence.
struct ReminderRule {
    QUuid id;
    ReminderKind kind = ReminderKind::lunarRecurring;
    std::string title;                              // as typed, surrounding white space included
    bool usesLunarCalendar = true;                  // false: the date is `gregorianAnchor`
    std::optional<std::int64_t> lunarMonth;         // 1-12 when meaningful
    std::optional<std::int64_t> lunarDay;           // 1-30 when meaningful
    bool isLeapMonth = false;                       // the leap month that follows `lunarMonth`
    LeapFallback leapFallback = LeapFallback::sameDayInNormalMonth;
    ShortMonthFallback shortMonthFallback = ShortMonthFallback::lastDayOfMonth;
    std::optional<CivilDate> gregorianAnchor;       // month and day recur; the year counts for a countdown
    std::int64_t leadDays = 1;                      // the alert rings this many days before the target
    std::int64_t triggerTimeMinutes = 540;          // on the fire day, minutes after midnight
    bool isEnabled = true;

    static constexpr std::int64_t maxTitleLength = 60;   // user-perceived characters
    // The editor offers 0 to 365 days of notice and times within one day; values from files, sync
    // or import outside these are read as the nearest one whenever dates or times are computed.
    static constexpr std::int64_t maxLeadDays = AppPreferences::maxLeadDays;

    // `title` without white space and line breaks at either end.
    [[nodiscard]] std::string trimmedTitle() const;
    // A trimmed title of 1 to `maxTitleLength` grapheme clusters (an emoji sequence counts as one).
    [[nodiscard]] bool isSavable() const;

    // `leadDays` clamped to 0-`maxLeadDays`, `triggerTimeMinutes` to 0-1439.
    [[nodiscard]] std::int64_t effectiveLeadDays() const noexcept;
    [[nodiscard]] std::int64_t effectiveTriggerTimeMinutes() const noexcept;

    // This rule as stored now with the fields an editor changed taken over: every field of `edited`
    // that differs from `baseline` (the rule the editor opened on), the others as stored. The id stays.
    [[nodiscard]] ReminderRule withEditsOf(const ReminderRule& baseline, const ReminderRule& edited) const;

    friend bool operator==(const ReminderRule& a, const ReminderRule& b);
};

[[nodiscard]] constexpr std::string_view rawValue(ReminderKind kind) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(LeapFallback fallback) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(ShortMonthFallback fallback) noexcept;

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ReminderKind> : CalendarCore::RawValueBeside<VeltraneUI::ReminderKind, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::ReminderKind::lunarRecurring, VeltraneUI::ReminderKind::birthday,
                                       VeltraneUI::ReminderKind::anniversary, VeltraneUI::ReminderKind::countdown};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LeapFallback> : CalendarCore::RawValueBeside<VeltraneUI::LeapFallback, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::LeapFallback::sameDayInNormalMonth, VeltraneUI::LeapFallback::skipYear};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ShortMonthFallback> : CalendarCore::RawValueBeside<VeltraneUI::ShortMonthFallback, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::ShortMonthFallback::lastDayOfMonth, VeltraneUI::ShortMonthFallback::skipYear};
};

namespace VeltraneUI {

// Implementation

constexpr std::string_view rawValue(ReminderKind kind) noexcept
{
    switch (kind) {
    case ReminderKind::lunarRecurring: return "lunarRecurring";
    case ReminderKind::birthday: return "birthday";
    case ReminderKind::anniversary: return "anniversary";
    case ReminderKind::countdown: return "countdown";
    }
    return "lunarRecurring";
}

constexpr std::string_view rawValue(LeapFallback fallback) noexcept
{
    return fallback == LeapFallback::skipYear ? "skipYear" : "sameDayInNormalMonth";
}

constexpr std::string_view rawValue(ShortMonthFallback fallback) noexcept
{
    return fallback == ShortMonthFallback::skipYear ? "skipYear" : "lastDayOfMonth";
}

static_assert(CalendarCore::rawValuesAreUnique<ReminderKind>());
static_assert(CalendarCore::rawValuesAreUnique<LeapFallback>());
static_assert(CalendarCore::rawValuesAreUnique<ShortMonthFallback>());

} // namespace VeltraneUI

// The thirteen fields in declaration order, the title in canonical form, a presence mark before each
// optional; equal rules hash alike.
template <>
struct std::hash<VeltraneUI::ReminderRule> {
    std::size_t operator()(const VeltraneUI::ReminderRule& rule) const;
};

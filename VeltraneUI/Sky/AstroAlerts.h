#pragma once

#include "Foundation/Language.h"
#include "Schedule/ReminderSchedulePlanner.h"

#include <CalendarCore/AstronomicalEvent.h>
#include <CalendarCore/CivilDate.h>
#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

// The app's view of the desktop's notification permission.
enum class NotificationPermissionState { notDetermined, authorized, denied };

} // namespace VeltraneUI

// The user's choice of sky-event notifications and the plan of their alerts. Pure functions.
namespace VeltraneUI::AstroAlerts {

// The prefix of every sky alert's notification identifier.
inline constexpr std::string_view idPrefix = "astro-";

// How long before the event its alert fires.
enum class Lead { sameDay, oneDay, threeDays, sevenDays };

[[nodiscard]] constexpr std::int64_t days(Lead lead) noexcept
{
    constexpr std::array<std::int64_t, 4> counts{0, 1, 3, 7};
    return counts[static_cast<std::size_t>(lead)];
}

// The lead of a day count; none for a count that is no lead.
[[nodiscard]] constexpr std::optional<Lead> leadOfDays(std::int64_t count) noexcept
{
    for (const Lead lead : {Lead::sameDay, Lead::oneDay, Lead::threeDays, Lead::sevenDays})
        if (days(lead) == count)
            return lead;
    return std::nullopt;
}

struct Settings {
    CalendarCore::AstronomicalEvent::Kinds kinds;   // empty: no sky alerts
    Lead lead = Lead::oneDay;

    [[nodiscard]] bool isAnyOn() const noexcept { return !kinds.empty(); }

    friend bool operator==(const Settings&, const Settings&) = default;
};

// One planned alert: the event, dated in the planning zone, and the day its alert fires.
struct Scheduled {
    CalendarCore::AstronomicalEvent::Occurrence event;
    CalendarCore::CivilDate fireDate;

    // "astro-" + the occurrence's id + "-lead" + "YYYY-MM-DD" of the fire date, for example
    // "astro-newAndFullMoon-2026-3-3-fullMoon-lead2026-03-02": the notification's identifier, so its
    // form must never change.
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Scheduled&, const Scheduled&) = default;
};

struct NotificationText {
    std::string title;
    std::string body;

    friend bool operator==(const NotificationText&, const NotificationText&) = default;
};

// The first `capacity` alerts from `today` on, by fire date: this year's events of the chosen kinds
// in `timeZone`, and next year's only when this year's do not fill the capacity. An alert whose fire
// day has passed is dropped, not moved. Empty for no kinds or a capacity of 0 or less.
[[nodiscard]] std::vector<Scheduled> plan(const Settings& settings, const CalendarCore::CivilDate& today,
                                          std::int64_t capacity, const CalendarCore::TimeZone& timeZone);

// The sky alerts' share of the pending-notification budget.
inline constexpr std::int64_t pendingCapacity = ReminderSchedulePlanner::astronomyCapacity;

// The alerts to keep pending now: the plan at the budget's share, what the app's planner schedules.
[[nodiscard]] std::vector<Scheduled> planPending(const Settings& settings, const CalendarCore::CivilDate& today,
                                                 const CalendarCore::TimeZone& timeZone);

// Whether more alerts are due than pendingCapacity, so later ones roll in over time.
[[nodiscard]] bool showsRollingNote(const Settings& settings, const CalendarCore::CivilDate& today,
                                    const CalendarCore::TimeZone& timeZone);

// Only the first kind switched on, while the user was never asked, raises the permission prompt.
[[nodiscard]] inline bool shouldRequestNotificationPermission(const Settings& before, const Settings& after,
                                                              NotificationPermissionState state) noexcept
{
    return before.kinds.empty() && !after.kinds.empty() && state == NotificationPermissionState::notDetermined;
}

// Whole days from the fire date to the event; 0 when either date cannot be formed.
[[nodiscard]] std::int64_t daysAhead(const Scheduled& alert) noexcept;

// The kind's name (the notification title and the settings row title).
[[nodiscard]] std::string_view kindName(CalendarCore::AstronomicalEvent::Kind kind, Language language) noexcept;
// The event's name.
[[nodiscard]] std::string_view detailName(CalendarCore::AstronomicalEvent::Detail detail, Language language) noexcept;
// Title: the kind's name; body: "3/14 — Full moon, in 1 day", "Today, 3/14 — Full moon".
[[nodiscard]] NotificationText notificationText(const Scheduled& alert, Language language);

static_assert(leadOfDays(3) == Lead::threeDays && !leadOfDays(2));

} // namespace VeltraneUI::AstroAlerts

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AstroAlerts::Lead> {
    using Raw = std::int64_t;
    using Lead = VeltraneUI::AstroAlerts::Lead;
    static constexpr std::array allCases{Lead::sameDay, Lead::oneDay, Lead::threeDays, Lead::sevenDays};
    static constexpr Raw rawValue(Lead lead) noexcept { return VeltraneUI::AstroAlerts::days(lead); }
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AstroAlerts::Lead>());

template <>
struct CalendarCore::EnumTraits<VeltraneUI::NotificationPermissionState> {
    using Raw = std::string_view;
    using State = VeltraneUI::NotificationPermissionState;
    static constexpr std::array allCases{State::notDetermined, State::authorized, State::denied};
    static constexpr Raw rawValue(State state) noexcept
    {
        constexpr std::array<Raw, 3> names{"notDetermined", "authorized", "denied"};
        return names[static_cast<std::size_t>(state)];
    }
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::NotificationPermissionState>());

// The kinds (order-independent: a set iterates sorted), then the lead's days.
template <>
struct std::hash<VeltraneUI::AstroAlerts::Settings> {
    std::size_t operator()(const VeltraneUI::AstroAlerts::Settings& settings) const noexcept;
};

// The occurrence, then the fire date.
template <>
struct std::hash<VeltraneUI::AstroAlerts::Scheduled> {
    std::size_t operator()(const VeltraneUI::AstroAlerts::Scheduled& alert) const noexcept;
};

#pragma once

#include <CalendarCore/EnumTraits.h>

#include <CalendarCore/AstronomicalEvent.h>

#include <array>
#include <cstdint>
#include <optional>

// The user's choice of sky-event notifications.
namespace VeltraneUI::AstroAlerts {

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

    friend bool operator==(const Settings&, const Settings&) = default;
};

static_assert(leadOfDays(3) == Lead::threeDays && !leadOfDays(2));

} // namespace VeltraneUI::AstroAlerts

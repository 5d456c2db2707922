#pragma once

#include <CalendarCore/CivilDate.h>

#include <cstdint>

namespace VeltraneUI {

using CalendarCore::CivilDate;

// The common day steps of events, recurrences, countdowns and the widget: every count or step of days
// goes through these two so that all of them count days alike.
namespace EventAlerts {

// The day `n` days after `date` (negative `n` for earlier days). A date or count outside the covered
// span of `CivilDate` gives `date` back unchanged.
[[nodiscard]] constexpr CivilDate addingDays(std::int64_t n, const CivilDate& date) noexcept;

// How many whole days `b` lies after `a`: 0 for the same day, negative when `b` is earlier. Both are
// normalised first. A date outside the covered span counts as 0.
[[nodiscard]] constexpr std::int64_t daysBetween(const CivilDate& a, const CivilDate& b) noexcept;

} // namespace EventAlerts

// Implementation

constexpr CivilDate EventAlerts::addingDays(std::int64_t n, const CivilDate& date) noexcept
{
    return CivilDate::shifted(date.year, date.month, date.day, n).value_or(date);
}

constexpr std::int64_t EventAlerts::daysBetween(const CivilDate& a, const CivilDate& b) noexcept
{
    const auto from = a.dayNumber();
    const auto to = b.dayNumber();
    return from && to ? *to - *from : 0;
}

} // namespace VeltraneUI

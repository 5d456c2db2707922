#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

class LunarLookup;
struct EventItem;

// The schedule list's and event page's texts, beside the alert wording of the same catalog.
namespace ScheduleCopy {

[[nodiscard]] std::string_view allDay(Language language) noexcept;
// A mirrored event's source on its page, and the shorter badge of its schedule-list row.
[[nodiscard]] std::string_view systemSourceBadge(Language language) noexcept;
[[nodiscard]] std::string_view systemListBadge(Language language) noexcept;
// "All day", or the start and end times of day joined by an en dash.
[[nodiscard]] std::string timeRange(const EventItem& event, Language language);
// A reminder's next day: month and day, the full padded date in English; empty without a day.
[[nodiscard]] std::string reminderDate(std::optional<CivilDate> next, Language language);
// A section's day: the year only when it is not today's, then the lunar day where the lookup knows it;
// English shows the full padded date alone.
[[nodiscard]] std::string sectionHeader(const CivilDate& day, LunarLookup& lookup, const CivilDate& today,
                                        Language language);

} // namespace ScheduleCopy

} // namespace VeltraneUI

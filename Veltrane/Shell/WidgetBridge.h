#pragma once

#include "WidgetShared/WidgetSnapshot.h"

#include <Platform/Defaults.h>

#include <optional>
#include <span>
#include <vector>

namespace VeltraneUI {
struct EventItem;
}

// The app's side of the hand-over to the desktop widget. The widget watches the suite's folder and
// rebuilds its timeline when the file is replaced, so storing the snapshot is the reload request.
namespace Veltrane::WidgetBridge {

inline constexpr std::size_t upcomingLimit = 12;
inline constexpr std::int64_t upcomingDays = 14;   // after today, both ends included

// The user's own events (mirrored system events never reach the widget) that start from today
// through `upcomingDays` later, by day and start minute (ties keep the list's order), at most
// `upcomingLimit`, titles trimmed. An occurrence that began before today is left out.
[[nodiscard]] std::vector<VeltraneUI::WidgetSnapshot::UpcomingEvent>
upcomingEvents(std::span<const VeltraneUI::EventItem> events, const VeltraneUI::CivilDate& today);

enum class Publication {
    unchanged,   // the stored snapshot has the same content: nothing written
    written,
    failed,      // the suite could not be written; the stored value is as it was
    noSuite,     // the shared suite cannot be opened
};

// Stores `snapshot` under its key unless the stored one (when it decodes) has the same content,
// whatever their write times. A stored value that does not decode is replaced.
Publication publish(const VeltraneUI::WidgetSnapshot& snapshot, std::optional<Platform::Defaults> suite);

} // namespace Veltrane::WidgetBridge

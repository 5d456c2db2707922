#pragma once

#include "WidgetShared/WidgetDay.h"
#include "WidgetShared/WidgetSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

// The desktop widget's timeline: what it shows from which instant on, and when it must look again.
// Pure; instants are whole seconds since 1970-01-01T00:00:00Z.
namespace VeltraneUI::WidgetTimeline {

// From `instant` on the widget shows `day`; none when the almanac cannot produce that day.
struct Entry {
    std::int64_t instant = 0;
    std::optional<WidgetDay> day;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Now, then the starts of the next two days in the snapshot's zone.
inline constexpr std::int64_t entryDays = 3;
// When no later entry exists (the zone names no following day), the widget looks again this much later.
inline constexpr std::int64_t retrySeconds = 3600;

// The entries for `snapshot` at `now`, in time order, each day judged at its own instant. Never
// empty: the first entry is `now` itself, with no day when not even today can be named.
[[nodiscard]] std::vector<Entry> entries(const WidgetSnapshot& snapshot, std::int64_t now,
                                         const CalendarCore::TimeZone& deviceZone);

// The entry in force at `now`: the last one that has begun; the first when none has (the clock went
// back). Precondition: `entries` is not empty.
[[nodiscard]] std::size_t current(std::span<const Entry> entries, std::int64_t now);

// When the widget looks at the clock again: the next entry's instant after `now`, else `now` +
// `retrySeconds`.
[[nodiscard]] std::int64_t nextCheck(std::span<const Entry> entries, std::int64_t now);

// True when the timeline is spent at `now` and must be built afresh: its last entry has begun (a lone
// entry `retrySeconds` ago), the clock went back before its first, or it has none.
[[nodiscard]] bool spent(std::span<const Entry> entries, std::int64_t now);

} // namespace VeltraneUI::WidgetTimeline

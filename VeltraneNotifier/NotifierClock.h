#pragma once

#include <Platform/NotificationRequest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneNotifier {

// The wall clock and the time zone the agent reads. Tests hand in their own, so that no test waits
// for real time to pass.
class NotifierClock {
public:
    virtual ~NotifierClock() = default;

    // Seconds since 1970-01-01T00:00:00Z.
    [[nodiscard]] virtual std::int64_t now() const = 0;
    // The zone the machine is in now; read again after every zone change.
    [[nodiscard]] virtual std::shared_ptr<const CalendarCore::TimeZone> zone() const = 0;

protected:
    NotifierClock() = default;
    NotifierClock(const NotifierClock&) = default;
    NotifierClock& operator=(const NotifierClock&) = default;
};

// The system's clock and zone (UTC when the system names no zone the database knows).
class SystemNotifierClock final : public NotifierClock {
public:
    [[nodiscard]] std::int64_t now() const override;
    [[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> zone() const override;
};

// The instant a trigger names in `zone`: a wall time that the zone skips rings at the first instant
// after the gap, one it repeats at its earlier occurrence. None for a trigger that names no real day.
[[nodiscard]] std::optional<std::int64_t> triggerInstant(const Platform::NotificationTrigger& trigger,
                                                         const CalendarCore::TimeZone& zone) noexcept;

} // namespace VeltraneNotifier

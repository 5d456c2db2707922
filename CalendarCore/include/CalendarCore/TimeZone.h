#pragma once

#include <cstdint>

namespace CalendarCore {

// A time zone as the calendar needs it: the offset at an instant, and the instant of a local
// wall-clock time with gaps and overlaps made explicit. Instants and wall times are whole
// seconds since 1970-01-01T00:00:00 (wall times counted as if the zone's clock were UTC).
// Implementations are immutable and may be used from any thread.
class TimeZone {
public:
    // How a local wall time maps to instants.
    struct LocalTime {
        enum class Kind {
            unique,     // one instant: earlier == later
            skipped,    // in a gap: earlier is the wall time read on the clock before the change
                        // (it lands as far after the change as the time lay after the gap's start),
                        // later is the change itself, the first instant that exists after the gap
            repeated,   // in an overlap: earlier and later are its two occurrences
        };
        Kind kind = Kind::unique;
        std::int64_t earlier = 0;
        std::int64_t later = 0;

        friend constexpr bool operator==(const LocalTime&, const LocalTime&) = default;
    };

    virtual ~TimeZone() = default;

    // Offset east of Greenwich, in seconds, at an instant.
    [[nodiscard]] virtual std::int64_t offsetSeconds(std::int64_t secondsSince1970) const = 0;

    // Instants of a local wall time.
    [[nodiscard]] virtual LocalTime localTime(std::int64_t localSecondsSince1970) const = 0;

protected:
    TimeZone() = default;
    TimeZone(const TimeZone&) = default;
    TimeZone& operator=(const TimeZone&) = default;
};

} // namespace CalendarCore

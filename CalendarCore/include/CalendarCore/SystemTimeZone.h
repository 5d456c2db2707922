#pragma once

#include "CalendarCore/TimeZone.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace CalendarCore {

// A zone of the system's IANA time-zone database (read through Howard Hinnant's date/tz).
class SystemTimeZone final : public TimeZone {
public:
    // The zone with an IANA name such as "Asia/Seoul"; nullptr when the database has no such
    // zone or cannot be read.
    [[nodiscard]] static std::unique_ptr<SystemTimeZone> named(std::string_view ianaName);

    // The zone the program runs in: the one `TZ` names (an IANA name, with or without a leading ':', or
    // a file under a zoneinfo folder), else the one /etc/localtime names; nullptr when neither gives a
    // zone the database knows. Every reader of "the current zone" comes here.
    [[nodiscard]] static std::unique_ptr<SystemTimeZone> current();

    // The file whose replacement changes `current()`: the file `TZ` names, the zone's file when `TZ`
    // gives a name, else /etc/localtime.
    [[nodiscard]] static std::string currentSourceFile();

    [[nodiscard]] std::string_view name() const;
    [[nodiscard]] std::int64_t offsetSeconds(std::int64_t secondsSince1970) const override;
    [[nodiscard]] LocalTime localTime(std::int64_t localSecondsSince1970) const override;

private:
    explicit SystemTimeZone(const date::time_zone* zone) noexcept;

    const date::time_zone* m_zone;   // owned by the database, which lives for the process
};

} // namespace CalendarCore

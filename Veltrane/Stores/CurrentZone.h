#pragma once

#include <memory>
#include <string>

namespace CalendarCore {
class TimeZone;
}

namespace Veltrane {

// The system's time zone; UTC when the system names none the database knows.
[[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> currentZone();
// Its IANA identifier; "UTC" when unset.
[[nodiscard]] std::string currentZoneID();

} // namespace Veltrane

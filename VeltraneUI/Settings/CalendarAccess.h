#pragma once

#include <optional>
#include <string>

namespace VeltraneUI {

// Access to the system calendar folders, as the system-calendar reader last read it.
namespace CalendarAccess {
enum class State { notDetermined, authorized, denied, restricted };
}

// One system calendar offered in the calendar picker.
struct PickerCalendar {
    std::string id;
    std::string title;
    std::string account;                   // the account's title; "—" when it has none
    std::optional<std::string> colorHex;   // "RRGGBB", upper case

    friend bool operator==(const PickerCalendar&, const PickerCalendar&) = default;
};

} // namespace VeltraneUI

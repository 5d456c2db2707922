#pragma once

#include "Foundation/LocalizedText.h"

#include <optional>
#include <string>

namespace VeltraneUI {

// Access to the system calendar folders, as the system-calendar reader last read it.
namespace CalendarAccess {
enum class State { notDetermined, authorized, denied, restricted };

// Denied or restricted: the app can only point to the system settings.
[[nodiscard]] constexpr bool showsDegradedRow(State state) noexcept
{
    return state == State::denied || state == State::restricted;
}
} // namespace CalendarAccess

namespace CalendarCopy {
// The offer to import the system calendar while access is undecided.
[[nodiscard]] constexpr std::string_view importCardTitle(Language language) noexcept
{
    return LocalizedText{.zhHant = "導入系統日曆", .zhHK = {}, .zhHans = "导入系统日历",
                         .en = "Import system calendar", .ja = "システムカレンダーを読み込む",
                         .ko = "시스템 캘린더 가져오기"}(language);
}
} // namespace CalendarCopy

// One system calendar offered in the calendar picker.
struct PickerCalendar {
    std::string id;
    std::string title;
    std::string account;                   // the account's title; "—" when it has none
    std::optional<std::string> colorHex;   // "RRGGBB", upper case

    friend bool operator==(const PickerCalendar&, const PickerCalendar&) = default;
};

} // namespace VeltraneUI

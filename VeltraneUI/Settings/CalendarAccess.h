#pragma once

#include "Foundation/LocalizedText.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// Access to the system calendar folders, as the system-calendar reader last read it. There is no
// system permission here: the app asks once and keeps the answer as its own setting.
namespace CalendarAccess {
enum class State { notDetermined, authorized, denied, restricted };
// What a screen offers first in a state.
enum class PrimaryAction { requestAccess, openSystemSettings, pickCalendars };

[[nodiscard]] constexpr std::string_view rawValue(State state) noexcept
{
    constexpr std::array<std::string_view, 4> names{"notDetermined", "authorized", "denied", "restricted"};
    return names[static_cast<std::size_t>(state)];
}
[[nodiscard]] constexpr std::string_view rawValue(PrimaryAction action) noexcept
{
    constexpr std::array<std::string_view, 3> names{"requestAccess", "openSystemSettings", "pickCalendars"};
    return names[static_cast<std::size_t>(action)];
}

// Denied or restricted: the app can only point to where access is allowed.
[[nodiscard]] constexpr bool showsDegradedRow(State state) noexcept
{
    return state == State::denied || state == State::restricted;
}
[[nodiscard]] constexpr bool isReadOnlyExplanation(State state) noexcept { return showsDegradedRow(state); }
[[nodiscard]] constexpr PrimaryAction primaryAction(State state) noexcept
{
    switch (state) {
    case State::notDetermined: return PrimaryAction::requestAccess;
    case State::authorized: return PrimaryAction::pickCalendars;
    case State::denied:
    case State::restricted: return PrimaryAction::openSystemSettings;
    }
    return PrimaryAction::openSystemSettings;
}
// The schedule list offers the import only before the user was ever asked, until dismissed.
[[nodiscard]] constexpr bool showsImportCard(State state, bool userDismissed) noexcept
{
    return state == State::notDetermined && !userDismissed;
}

// How the calendar folder stands on disk.
enum class FolderState { missing, unreadable, readable, writable };

// The state from the app's access setting (none: never answered) and the calendar folder: allowed
// with a readable folder (a writable one when the app writes) is authorized, allowed without one is
// restricted, refused is denied.
[[nodiscard]] constexpr State state(std::optional<bool> accessAllowed, FolderState folder, bool forWriting = false) noexcept
{
    if (!accessAllowed)
        return State::notDetermined;
    if (!*accessAllowed)
        return State::denied;
    const bool usable = forWriting ? folder == FolderState::writable
                                   : folder == FolderState::readable || folder == FolderState::writable;
    return usable ? State::authorized : State::restricted;
}

// Looks at `folder` on disk: a directory the process may list (and write), following no rule of
// its own beyond the file system's permissions.
[[nodiscard]] FolderState folderState(const std::filesystem::path& folder);
} // namespace CalendarAccess

// The texts of the access page, the calendar picker and the root view's notices.
namespace CalendarCopy {
struct Explanation {
    std::string_view title;
    std::string_view body;
};

// The offer to import the system calendar while access is undecided.
[[nodiscard]] constexpr std::string_view importCardTitle(Language language) noexcept
{
    return LocalizedText{.zhHant = "導入系統日曆", .zhHK = {}, .zhHans = "导入系统日历",
                         .en = "Import system calendar", .ja = "システムカレンダーを読み込む",
                         .ko = "시스템 캘린더 가져오기"}(language);
}
[[nodiscard]] std::string_view introTitle(Language language) noexcept;
[[nodiscard]] std::string_view introSubtitle(Language language) noexcept;
[[nodiscard]] std::array<Explanation, 3> explanations(Language language) noexcept;
// The button of the denied state: turns the app's own access setting on.
[[nodiscard]] std::string_view openSettings(Language language) noexcept;
// The button of the restricted state: picks the folder that holds the calendars.
[[nodiscard]] std::string_view chooseFolder(Language language) noexcept;
[[nodiscard]] std::string_view calendarsToShow(Language language) noexcept;
[[nodiscard]] std::string_view readOnlyNote(Language language) noexcept;
[[nodiscard]] std::string_view deselectAllNote(Language language) noexcept;
[[nodiscard]] std::string_view declinedNotice(Language language) noexcept;
[[nodiscard]] std::string_view restrictedNotice(Language language) noexcept;
[[nodiscard]] std::string_view continueTitle(Language language) noexcept;
[[nodiscard]] std::string_view notNowTitle(Language language) noexcept;
[[nodiscard]] std::string_view selectAll(Language language) noexcept;
[[nodiscard]] std::string_view deselectAll(Language language) noexcept;
[[nodiscard]] std::string_view done(Language language) noexcept;
} // namespace CalendarCopy

// One system calendar offered in the calendar picker.
struct PickerCalendar {
    std::string id;
    std::string title;
    std::string account;                   // the account's title; "—" when it has none
    std::optional<std::string> colorHex;   // "RRGGBB", upper case

    friend bool operator==(const PickerCalendar&, const PickerCalendar&) = default;
};

namespace CalendarPicker {
struct Group {
    std::string account;
    std::vector<PickerCalendar> calendars;

    friend bool operator==(const Group&, const Group&) = default;
};

// The calendars grouped by account; accounts, then titles, in byte order of their NFC forms
// (equal titles keep their order).
[[nodiscard]] std::vector<Group> groups(const std::vector<PickerCalendar>& calendars);
// The dot's colour as 0xRRGGBBAA: a leading '#' dropped, eight digits are red, green, blue and
// opacity, any other length red, green and blue in its lowest three bytes at full opacity;
// unreadable text is black.
[[nodiscard]] std::uint32_t dotColor(std::string_view hex) noexcept;
} // namespace CalendarPicker

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::CalendarAccess::State>
    : RawValueBeside<VeltraneUI::CalendarAccess::State, std::string_view> {
    static constexpr auto allCases = sequentialCases<VeltraneUI::CalendarAccess::State, 4>();
};
template <>
struct CalendarCore::EnumTraits<VeltraneUI::CalendarAccess::PrimaryAction>
    : RawValueBeside<VeltraneUI::CalendarAccess::PrimaryAction, std::string_view> {
    static constexpr auto allCases = sequentialCases<VeltraneUI::CalendarAccess::PrimaryAction, 3>();
};

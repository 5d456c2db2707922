#pragma once

#include "Foundation/Language.h"

#include <string_view>

// The app's own words: the two permission questions, the edit scope of a repeating event, a link held
// back by unsaved edits, the help behind the location settings, the unreadable events file and an
// event change that could not be written.
namespace Veltrane::AppCopy {

[[nodiscard]] std::string_view notificationQuestion(VeltraneUI::Language language) noexcept;
// Says that the user's other calendars in the folder are shown in the app as well.
[[nodiscard]] std::string_view calendarQuestion(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view allow(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view dontAllow(VeltraneUI::Language language) noexcept;

// Saving a changed occurrence of a repeating event.
[[nodiscard]] std::string_view editScopeQuestion(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view saveThisOnly(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view saveThisAndFollowing(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view saveAll(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view cancel(VeltraneUI::Language language) noexcept;

// A link arrived while an editor holds unsaved changes.
[[nodiscard]] std::string_view discardForLinkDetail(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view discard(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view keepEditing(VeltraneUI::Language language) noexcept;

// "Open Settings" for location: the desktop has no positioning service, or none of its settings
// apps could be started.
[[nodiscard]] std::string_view noLocationService(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view locationSettingsHelp(VeltraneUI::Language language) noexcept;

// The events file cannot be read: the schedule shows this in place of its list.
[[nodiscard]] std::string_view eventsLoadFailed(VeltraneUI::Language language) noexcept;
// Deleting an event, or some of its occurrences, could not be written: nothing changed.
[[nodiscard]] std::string_view eventWriteFailed(VeltraneUI::Language language) noexcept;

} // namespace Veltrane::AppCopy

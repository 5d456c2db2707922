#pragma once

#include "Editing/ReminderListModel.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <string_view>

// The words of the reminder editor and the reminder list themselves: titles, section headers, button
// and switch labels. The catalog texts they show beside them (issues, notes, fallbacks) are in
// `ReminderCopy`. Hong Kong shares the Traditional Chinese wording except for the Gregorian choice.
namespace VeltraneUI::ReminderScreenCopy {

// Editor frame and sections.
[[nodiscard]] std::string_view newReminderTitle(Language language) noexcept;
[[nodiscard]] std::string_view editReminderTitle(Language language) noexcept;
// The kind and the advance notice carry a section header in Chinese and a menu label elsewhere;
// each gives none where the other is used.
[[nodiscard]] std::optional<std::string_view> kindHeader(Language language) noexcept;
[[nodiscard]] std::optional<std::string_view> kindMenuLabel(Language language) noexcept;
[[nodiscard]] std::optional<std::string_view> leadHeader(Language language) noexcept;
[[nodiscard]] std::optional<std::string_view> leadMenuLabel(Language language) noexcept;
// True for the three Chinese languages, whose choices are segmented controls under a header.
[[nodiscard]] bool usesSegmentedChoices(Language language) noexcept;
[[nodiscard]] std::string_view enabledSwitch(Language language) noexcept;
[[nodiscard]] std::string_view titleHeader(Language language) noexcept;
[[nodiscard]] std::string_view customLead(Language language) noexcept;
[[nodiscard]] std::string_view notificationTime(Language language) noexcept;
[[nodiscard]] std::string_view cancel(Language language) noexcept;
[[nodiscard]] std::string_view save(Language language) noexcept;

// Date sections.
[[nodiscard]] std::string_view calendarHeader(Language language) noexcept;
[[nodiscard]] std::string_view lunarChoice(Language language) noexcept;
[[nodiscard]] std::string_view gregorianChoice(Language language) noexcept;
[[nodiscard]] std::string_view dateHeader(Language language) noexcept;
[[nodiscard]] std::string_view targetDateHeader(Language language) noexcept;
[[nodiscard]] std::string_view lunarDateHeader(Language language) noexcept;
[[nodiscard]] std::string_view everyYear(Language language) noexcept;
[[nodiscard]] std::string_view leapMonthSwitch(Language language) noexcept;
[[nodiscard]] std::string_view upcomingDates(Language language) noexcept;
[[nodiscard]] std::string_view normalMonthNote(Language language) noexcept;
[[nodiscard]] std::string_view lastDayNote(Language language) noexcept;

// Reminder list.
[[nodiscard]] std::string_view listTitle(Language language) noexcept;
[[nodiscard]] std::string_view lunarGroupTitle(Language language) noexcept;
[[nodiscard]] std::string_view paused(Language language) noexcept;
[[nodiscard]] std::string_view notificationsOff(Language language) noexcept;
[[nodiscard]] std::string_view openSettings(Language language) noexcept;
[[nodiscard]] std::string_view deleteAction(Language language) noexcept;
// The empty list's button and the plus button ("新增提醒"; the editor's own title says "新建提醒").
[[nodiscard]] std::string_view addReminder(Language language) noexcept;

// A row's second line: its date phrase (lunar, else Gregorian) and then "Paused", the row's note or
// its next-date line, joined by " · " when both are there.
[[nodiscard]] std::string rowDetail(const ReminderListModel::Row& row, Language language);
// What a screen reader says for that line: a silent row adds ", Notifications off".
[[nodiscard]] std::string rowDetailAccessibleText(const ReminderListModel::Row& row, Language language);

} // namespace VeltraneUI::ReminderScreenCopy

#pragma once

#include "Editing/ReminderForm.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/ReminderRule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts of the reminder editor and the reminder list, beside the notification texts of the same
// catalog. Dates inside sentences are written year-month-day with zero padding in every language.
namespace VeltraneUI::ReminderCopy {

[[nodiscard]] std::string_view ok(Language language) noexcept;
// "3 days", "1 day", "3 天", "3日", "3일".
[[nodiscard]] std::string dayCount(std::int64_t count, Language language);
// A lead-time choice: 0 is "On the day", any other count its `dayCount`.
[[nodiscard]] std::string leadLabel(std::int64_t leadDays, Language language);
[[nodiscard]] std::string issueMessage(ReminderForm::Issue issue, Language language);
[[nodiscard]] std::string_view kindName(ReminderKind kind, Language language) noexcept;
[[nodiscard]] std::string_view leapFallbackOption(LeapFallback fallback, Language language) noexcept;
[[nodiscard]] std::string_view shortMonthOption(ShortMonthFallback fallback, Language language) noexcept;
// The row notes of a lunar recurring rule's two fallbacks.
[[nodiscard]] std::string_view leapNote(LeapFallback fallback, Language language) noexcept;
[[nodiscard]] std::string_view shortMonthNote(ShortMonthFallback fallback, Language language) noexcept;

// The rule's lunar month and day in words, leap month marked; nothing without both.
[[nodiscard]] std::optional<std::string> lunarPhrase(const ReminderRule& rule, Language language);
// A name of the sixty-day cycle ("丙寅") in the language's script: hangul in Korean, simplified
// characters in zh-Hans, the characters as they are otherwise.
[[nodiscard]] std::string dayCycleName(std::string_view name, Language language);
// A countdown's day with its year, or the yearly month and day of a Gregorian rule; nothing without an
// anchor or for a lunar rule that is not a countdown.
[[nodiscard]] std::optional<std::string> gregorianPhrase(const ReminderRule& rule, Language language);
// Why a countdown will not ring again: its day has passed, or (the day still ahead) it has rung.
[[nodiscard]] std::string countdownPastNote(const CivilDate& target, const CivilDate& today, Language language);
[[nodiscard]] std::string noFurtherDates(Language language);
// "Next 2026-03-05 · 3 days before", or `noFurtherDates` when there is no next day.
[[nodiscard]] std::string nextLine(std::optional<CivilDate> next, std::int64_t leadDays, Language language);
[[nodiscard]] std::string countdownOnce(const CivilDate& date, Language language);
[[nodiscard]] std::string leapFallbackNote(const CivilDate& date, Language language);
// The title goes in as typed, between the language's quotation marks.
[[nodiscard]] std::string deletePrompt(std::string_view title, Language language);

// Fixed texts.
[[nodiscard]] std::string_view pauseFooter(Language language) noexcept;
[[nodiscard]] std::string_view leapDayNote(Language language) noexcept;
[[nodiscard]] std::string_view leapSkipNote(Language language) noexcept;
[[nodiscard]] std::string_view skippedTag(Language language) noexcept;
[[nodiscard]] std::string_view leapFallbackTitle(Language language) noexcept;
[[nodiscard]] std::string_view shortMonthTitle(Language language) noexcept;
[[nodiscard]] std::string_view loadFailed(Language language) noexcept;
[[nodiscard]] std::string_view datedGroupTitle(Language language) noexcept;
[[nodiscard]] std::string_view deleteReminderMessage(Language language) noexcept;
[[nodiscard]] std::string_view emptyListTitle(Language language) noexcept;
[[nodiscard]] std::string_view queuedNote(Language language) noexcept;
[[nodiscard]] std::string_view queuedBannerTitle(Language language) noexcept;
[[nodiscard]] std::string_view queuedBannerDetail(Language language) noexcept;
[[nodiscard]] std::string_view savedButSilent(Language language) noexcept;
[[nodiscard]] std::string_view copyAddress(Language language) noexcept;
[[nodiscard]] std::string_view noMailAccount(Language language) noexcept;
// The reminder editor's alert when the reminder it is saving was deleted after it opened.
[[nodiscard]] std::string_view reminderGone(Language language) noexcept;
// Stored with a hard line break in some languages; given back as one paragraph.
[[nodiscard]] std::string emptyListMessage(Language language);
[[nodiscard]] std::string silentBanner(Language language);

} // namespace VeltraneUI::ReminderCopy

#pragma once

#include "Editing/ScheduleListModel.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

class LunarLookup;

// The schedule list's and event page's texts, beside the alert wording of the same catalog.
namespace ScheduleCopy {

[[nodiscard]] std::string_view allDay(Language language) noexcept;
// A mirrored event's source on its page, and the shorter badge of its schedule-list row.
[[nodiscard]] std::string_view systemSourceBadge(Language language) noexcept;
[[nodiscard]] std::string_view systemListBadge(Language language) noexcept;
// "All day", or the start and end times of day joined by an en dash.
[[nodiscard]] std::string timeRange(const EventItem& event, Language language);
// A reminder's next day: month and day, the full padded date in English; empty without a day.
[[nodiscard]] std::string reminderDate(std::optional<CivilDate> next, Language language);
// A section's day: the year only when it is not today's, then the lunar day where the lookup knows it;
// English shows the full padded date alone.
[[nodiscard]] std::string sectionHeader(const CivilDate& day, LunarLookup& lookup, const CivilDate& today,
                                        Language language);

// The lunar date and the stem-branch name of a Gregorian day: "農曆閏四月初一 · 丙寅日",
// "Lunar 4/1 · 丙寅" (English marks no leap month). None for a day that does not exist (2026-02-30)
// and outside the years the lookup covers; the caller then leaves the line out.
[[nodiscard]] std::optional<std::string> lunarDateLine(const CivilDate& day, LunarLookup& lookup,
                                                       Language language);
// The day of a one-off event on its page: "2026-03-05", "2026 年 3 月 5 日".
[[nodiscard]] std::string eventDateLine(const CivilDate& day, Language language);
// The event page's line naming the occurrence shown: "This occurrence: 2026-03-05", "這一次：2026 年 3 月 5 日".
[[nodiscard]] std::string occurrenceLine(const CivilDate& occurrence, Language language);
// The question before deleting part of a repeating event; the occurrence is written year-month-day
// with zero padding in every language.
[[nodiscard]] std::string repeatingDeletePrompt(const CivilDate& occurrence, Language language);

// Whether the event being deleted repeats: a repeating one loses every occurrence.
enum class Repetition { single, repeating };
[[nodiscard]] std::string_view deleteEventMessage(Repetition repetition, Language language) noexcept;

[[nodiscard]] std::string_view categoryName(EventItem::Category category, Language language) noexcept;
[[nodiscard]] std::string_view repeatName(EventItem::Recurrence recurrence, Language language) noexcept;
[[nodiscard]] std::string_view filterName(ScheduleListModel::Filter filter, Language language) noexcept;

// Stored with a hard line break in some languages; given back as one paragraph.
[[nodiscard]] std::string emptyScheduleMessage(Language language);

// Fixed texts. The app shell itself shows `eventGone` (an opened event was deleted meanwhile) and
// `savedEventButSilent` (an event with an alert was saved while notifications are refused).
[[nodiscard]] std::string_view eventGone(Language language) noexcept;
[[nodiscard]] std::string_view savedEventButSilent(Language language) noexcept;
// An event with an alert or a reminder was saved while notifications are allowed but no notification
// service runs on the desktop: the alerts wait for one.
[[nodiscard]] std::string_view savedWithoutNotificationService(Language language) noexcept;
[[nodiscard]] std::string_view moreDetailsTitle(Language language) noexcept;
[[nodiscard]] std::string_view discardTitle(Language language) noexcept;
// Both editors' alert when the caller could not store the value; the sheet stays open.
[[nodiscard]] std::string_view saveFailed(Language language) noexcept;
[[nodiscard]] std::string_view customRepeatNote(Language language) noexcept;
[[nodiscard]] std::string_view lunarRepeatHint(Language language) noexcept;
[[nodiscard]] std::string_view readOnlyNotice(Language language) noexcept;
[[nodiscard]] std::string_view chooseCalendars(Language language) noexcept;
[[nodiscard]] std::string_view importCardText(Language language) noexcept;
[[nodiscard]] std::string_view emptyScheduleTitle(Language language) noexcept;
[[nodiscard]] std::string_view emptyFilterMessage(Language language) noexcept;
[[nodiscard]] std::string_view deleteThisOnly(Language language) noexcept;
[[nodiscard]] std::string_view deleteThisAndFuture(Language language) noexcept;
[[nodiscard]] std::string_view deleteAllInSeries(Language language) noexcept;

} // namespace ScheduleCopy

} // namespace VeltraneUI

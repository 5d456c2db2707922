#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/ReminderRule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LunarLookup;

// What the reminder editor shows of its working copy: which date sections a kind gets, the labels of
// the lunar month and day choices, where the rule lands this lunar year and in the next ones, the
// advance-notice and notification-time choices and the title limit. Pure functions of the working
// copy, today and the lookup; every result is computed afresh, so the editor follows each edit at once.
namespace ReminderEditorModel {

// The date sections of the editor, in the order they appear.
enum class DateSection {
    calendarChoice,       // lunar or Gregorian entry (birthdays and anniversaries)
    lunarDate,            // month, day, leap switch and landing note
    leapFallback,         // always with the lunar date, whether or not the leap switch is on
    shortMonthFallback,   // only for day 30
    lunarPreview,
    gregorianDate,        // the day picker: "Date", or "Target date" for a countdown
    gregorianPreview,
    countdownPreview,     // only while the countdown still rings after today
};

// The sections of the rule's kind. A lunar recurring rule always gets the lunar sections, whatever
// its calendar flag says.
[[nodiscard]] std::vector<DateSection> dateSections(const ReminderRule& rule, const CivilDate& today);

// The month and day the choices show: the rule's own, or the 7th month, 11th day while it has none
// (showing them writes nothing into the rule).
inline constexpr std::int64_t monthShownWhenMissing = 7;
inline constexpr std::int64_t dayShownWhenMissing = 11;
[[nodiscard]] std::int64_t shownMonth(const ReminderRule& rule) noexcept;
[[nodiscard]] std::int64_t shownDay(const ReminderRule& rule) noexcept;

// Labels of the lunar month choices 1-12 and the day choices 1-30: 正月 and 初五 in Chinese, M1 and 5
// in English, 一月 and 五日 in Japanese, 1월 and 5일 in Korean.
[[nodiscard]] std::string monthChoiceLabel(std::int64_t month, Language language);
[[nodiscard]] std::string dayChoiceLabel(std::int64_t day, Language language);

// The lunar year that holds today, none outside 1901-2099.
[[nodiscard]] std::optional<std::int64_t> lunarYearOfToday(const CivilDate& today, LunarLookup& lookup);

// Where the rule lands in the lunar year that holds today: the day with its sexagenary name
// ("2026-03-05（甲子日）", "2026-03-05 (甲子)", "2026-03-05 (갑자일)"), or the skipped tag. None when
// today's lunar year is unknown.
[[nodiscard]] std::optional<std::string> landingNote(const ReminderRule& rule, const CivilDate& today,
                                                     LunarLookup& lookup, Language language);

// The caption under the leap-month fallback: only for a leap-month rule in a lunar year that lacks
// that leap month, saying where it falls instead, that it does not ring this year, or that the year
// is skipped. None otherwise.
[[nodiscard]] std::optional<std::string> leapCaption(const ReminderRule& rule, const CivilDate& today,
                                                     LunarLookup& lookup, Language language);

// One line of the lunar preview.
struct LunarPreviewLine {
    std::int64_t lunarYear = 0;
    std::string date;   // "%04d-%02d-%02d", or the skipped tag
    bool skipped = false;
    std::string note;   // "normal month", "last day" or both joined by " · "; empty when neither
    friend bool operator==(const LunarPreviewLine&, const LunarPreviewLine&) = default;
};

inline constexpr std::int64_t previewYears = 5;
inline constexpr std::int64_t previewDates = 5;

// Five lunar years from the one holding today.
[[nodiscard]] std::vector<LunarPreviewLine> lunarPreview(const ReminderRule& rule, const CivilDate& today,
                                                         LunarLookup& lookup, Language language);
// The next five days of a Gregorian birthday or anniversary from today on.
[[nodiscard]] std::vector<CivilDate> gregorianPreview(const ReminderRule& rule, const CivilDate& today,
                                                      LunarLookup& lookup);
// The day a countdown rings (its target minus the advance notice), none unless that day is after
// today.
[[nodiscard]] std::optional<CivilDate> countdownRingDay(const ReminderRule& rule, const CivilDate& today);

// The leap-day note belongs under a Gregorian 29 February of a yearly rule, not of a countdown.
[[nodiscard]] bool showsLeapDayNote(const ReminderRule& rule) noexcept;

// Advance notice: the four presets, then a custom count shown with a stepper.
inline constexpr std::array<std::int64_t, 4> leadPresets{0, 1, 3, 7};
inline constexpr std::int64_t customLeadStart = 14;
// The preset equal to `leadDays`, none when the custom choice is the one shown.
[[nodiscard]] std::optional<std::size_t> leadPresetIndex(std::int64_t leadDays) noexcept;
// Choosing custom keeps a count that is already custom and starts a preset at 14 days.
[[nodiscard]] std::int64_t leadDaysChoosingCustom(std::int64_t leadDays) noexcept;

// Notification times: every half hour from 0:00 to 23:30, in minutes after midnight.
inline constexpr std::int64_t timeStepMinutes = 30;
inline constexpr std::int64_t timeChoiceCount = 48;
[[nodiscard]] std::vector<std::int64_t> timeChoices();
// The choice showing `minutes`, none for a stored time that is not on the half hour.
[[nodiscard]] std::optional<std::size_t> timeChoiceIndex(std::int64_t minutes) noexcept;

// The title cut to its first `ReminderRule::maxTitleLength` user-perceived characters; none when it
// is already within the limit (the title then stays exactly as typed).
[[nodiscard]] std::optional<std::string> limitedTitle(std::string_view title);

} // namespace ReminderEditorModel

} // namespace VeltraneUI

#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLocale;

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

// The clock arithmetic of sun times that every sun display shares. Minute counts are minutes after
// local midnight of the day in the place's own zone and may lie before 0 or from 1440 on.
namespace SunTimesModel {

struct ClockParts {
    int hour = 0;                  // 0...23
    int minute = 0;                // 0...59
    std::int64_t dayOffset = 0;    // floor(minutes / 1440): -30 is 23:30 of the day before

    friend constexpr bool operator==(const ClockParts&, const ClockParts&) = default;
};

struct DaylightParts {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;

    friend constexpr bool operator==(const DaylightParts&, const DaylightParts&) = default;
};

// The zone's offset from UTC in minutes at 12:00 local time on `date`; 0 for an identifier that
// names no zone.
[[nodiscard]] std::int64_t utcOffsetMinutes(std::string_view timeZoneID, const CivilDate& date);
// The zone's offset from UTC in minutes at 12:00 local time on `date` (a noon skipped by a clock
// change moves on by the gap); a date that cannot be formed is judged at the Unix epoch.
[[nodiscard]] std::int64_t viewerOffsetMinutes(const CivilDate& date, const CalendarCore::TimeZone& timeZone);

// Hour, minute and day offset of a count; none for none.
[[nodiscard]] std::optional<ClockParts> clockParts(std::optional<std::int64_t> minutes) noexcept;
// "HH:MM" on the 24-hour clock of the count's own day; none for none.
[[nodiscard]] std::optional<std::string> clock(std::optional<std::int64_t> minutes);
// Whole hours and the minutes left of a non-negative day length.
[[nodiscard]] DaylightParts daylightParts(std::int64_t minutes) noexcept;
// Whether times show on the 24-hour clock: the style, or for `system` the locale's own clock.
[[nodiscard]] bool uses24Hour(AppPreferences::ClockStyle style, const QLocale& locale);

} // namespace SunTimesModel

// The texts of the sun-times features, one switch over the language each; pure, any thread.
namespace SunTimesCopy {

// The city's name; any key that is no built-in city comes back unchanged.
[[nodiscard]] std::string cityName(std::string_view key, Language language);

[[nodiscard]] std::string multiCityTitle(Language language);
[[nodiscard]] std::string currentCityHeader(Language language);
[[nodiscard]] std::string addedCitiesHeader(Language language);
[[nodiscard]] std::string noCitiesNote(Language language);
[[nodiscard]] std::string polarNote(Language language);
// The line of a day the sun does not rise or does not set: "Sun never sets", "Sun never rises".
[[nodiscard]] std::string_view midnightSun(Language language) noexcept;
[[nodiscard]] std::string_view polarNight(Language language) noexcept;
[[nodiscard]] std::string useCurrentLocationTitle(Language language);
[[nodiscard]] std::string fixFailedNote(Language language);
[[nodiscard]] std::string restrictedNote(Language language);
[[nodiscard]] std::string deniedNote(Language language);
[[nodiscard]] std::string alreadyShownNote(Language language);
// "You can add up to 9 cities — that is the limit".
[[nodiscard]] std::string cityLimitMessage(std::int64_t limit, Language language);
// "2025-03-09", "2025 年 3 月 9 日".
[[nodiscard]] std::string dateLine(std::int64_t year, std::int64_t month, std::int64_t day, Language language);

// The time of day of a count on the style's clock (system: the desktop locale's), without the day
// offset: "05:30", "1:05 PM", "下午 12:30"; none for none.
[[nodiscard]] std::optional<std::string> clockText(std::optional<std::int64_t> minutes,
                                                   AppPreferences::ClockStyle clockStyle, Language language);
// The mark of a day offset: none for 0, "next day", "prev day", "2d".
[[nodiscard]] std::optional<std::string> dayOffsetText(std::int64_t dayOffset, Language language);
// The clock text followed by the count's day-offset mark when it has one: "00:30 next day".
[[nodiscard]] std::optional<std::string> clockWithDayOffset(std::optional<std::int64_t> minutes,
                                                            AppPreferences::ClockStyle clockStyle, Language language);
// "Sunrise 06:12   Sunset 18:03", "日出 06:12　日落 18:03"; "—" stands for an absent time.
[[nodiscard]] std::string riseSetLine(std::optional<std::int64_t> sunrise, std::optional<std::int64_t> sunset,
                                      AppPreferences::ClockStyle clockStyle, Language language);
// The city's offset minus the viewer's: none for 0, "Local time +5 h 30 min", "Local time −8 h" (U+2212).
[[nodiscard]] std::optional<std::string> offsetText(std::int64_t deltaMinutes, Language language);
// "24 h 0 m", "13 小時 5 分": both parts always.
[[nodiscard]] std::string daylightText(std::int64_t hours, std::int64_t minutes, Language language);

} // namespace SunTimesCopy

} // namespace VeltraneUI

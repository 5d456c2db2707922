#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

namespace SunTimesModel {

// The zone's offset from UTC in minutes at 12:00 local time on `date`; 0 for an identifier that
// names no zone.
[[nodiscard]] std::int64_t utcOffsetMinutes(std::string_view timeZoneID, const CivilDate& date);

} // namespace SunTimesModel

namespace SunTimesPage {

// "Sunrise 06:12   Sunset 18:03", "日出 06:12　日落 18:03": each time its minute of the day on the clock
// of `clockStyle` (system: the desktop locale's), a day-offset note after a time outside the day,
// "—" for an absent one.
[[nodiscard]] std::string riseSetLine(std::optional<std::int64_t> sunrise, std::optional<std::int64_t> sunset,
                                      AppPreferences::ClockStyle clockStyle, Language language);

} // namespace SunTimesPage

} // namespace VeltraneUI

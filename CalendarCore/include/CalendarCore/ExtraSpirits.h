#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Day spirits of the almanac that fixed tables place, keyed by the day branch, the day pillar, or the
// month branch together with the day stem, branch or pillar. Which of them are auspicious is decided
// by their activities (SpiritThings), not here.
namespace CalendarCore::ExtraSpirits {

// The 82 names, table by table: by day branch, by day pillar, then by month and day stem, branch and
// pillar.
extern const std::array<std::string_view, 82> allNames;

// Names of the extra spirits that fall on a day, sorted ascending by UTF-8 bytes (code points).
// monthBranch: branch index of the almanac month (子 = 0, 寅 = 2 for the month of the start of spring);
// daySexagenary: the day's index in the 60-day cycle (甲子 = 0). Any value is accepted and reduced
// with a non-negative remainder. Between 3 and 18 names; the views refer to static storage.
[[nodiscard]] std::vector<std::string_view> spirits(std::int64_t monthBranch, std::int64_t daySexagenary);

} // namespace CalendarCore::ExtraSpirits

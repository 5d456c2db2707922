#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The spoken labels of the calendar grids.
namespace VeltraneUI::DayAccessibility {

// "Sunday, March 1", "3月1日 日曜日", "3월 1일 일요일", "3月1日 星期日"; the year is not spoken. A month
// outside 1-12 is spoken as its number.
[[nodiscard]] std::string spokenDate(const CivilDate& date, Language language);

// "2 events", "予定2件" ...
[[nodiscard]] std::string eventCountText(std::int64_t count, Language language);

[[nodiscard]] std::string_view separator(Language language) noexcept;

// Date, sub-line (when not empty), today, events (when any), selected, joined by the separator.
[[nodiscard]] std::string label(const CivilDate& date, const std::optional<std::string>& secondary, bool isToday,
                                std::int64_t eventCount, bool isSelected, Language language);

// "March 2026", "2026년 3월", "2026年3月".
[[nodiscard]] std::string monthLabel(std::int64_t year, std::int64_t month, Language language);

[[nodiscard]] std::string_view openMonthHint(Language language) noexcept;

// The word that marks a chosen item ("selected").
[[nodiscard]] std::string_view selectedWord(Language language) noexcept;

} // namespace VeltraneUI::DayAccessibility

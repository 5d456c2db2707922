#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VeltraneUI::DayDetail {

// "March 5", "3月5日", "3월 5일": a month (1-12; others in digits) and a day without the year.
[[nodiscard]] std::string monthDayText(std::int64_t month, std::int64_t day, Language language);

} // namespace VeltraneUI::DayDetail

namespace VeltraneUI {

// A month and day as lists, alerts and headers write them inside Chinese, Japanese and Korean text:
// "3 月 5 日" (every Chinese), "3月5日" (ja), "3월 5일" (ko), numbers as plain digits whatever their
// value. None in English, where each screen keeps its own numeric form ("03-05", "3/5", a full date).
[[nodiscard]] std::optional<std::string> eastAsianMonthDay(std::int64_t month, std::int64_t day, Language language);

} // namespace VeltraneUI

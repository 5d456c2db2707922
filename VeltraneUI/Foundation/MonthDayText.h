#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>

namespace VeltraneUI::DayDetail {

// "March 5", "3月5日", "3월 5일": a month (1-12; others in digits) and a day without the year.
[[nodiscard]] std::string monthDayText(std::int64_t month, std::int64_t day, Language language);

} // namespace VeltraneUI::DayDetail

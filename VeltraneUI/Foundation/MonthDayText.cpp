#include "Foundation/MonthDayText.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

std::string DayDetail::monthDayText(std::int64_t month, std::int64_t day, Language language)
{
    static constexpr std::array<std::string_view, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                             "July",    "August",   "September", "October", "November", "December"};
    const std::string dayText = std::to_string(day);
    switch (language) {
    case Language::en:
        return (month >= 1 && month <= 12 ? std::string(months[static_cast<std::size_t>(month - 1)]) : std::to_string(month)) +
               " " + dayText;
    case Language::ko: return std::to_string(month) + "월 " + dayText + "일";
    case Language::ja:
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return std::to_string(month) + "月" + dayText + "日";
}

std::optional<std::string> eastAsianMonthDay(std::int64_t month, std::int64_t day, Language language)
{
    const std::string m = std::to_string(month);
    const std::string d = std::to_string(day);
    switch (language) {
    case Language::en: return std::nullopt;
    case Language::ja: return m + "月" + d + "日";
    case Language::ko: return m + "월 " + d + "일";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return m + " 月 " + d + " 日";
}

} // namespace VeltraneUI

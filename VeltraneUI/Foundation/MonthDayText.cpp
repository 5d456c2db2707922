#include "Foundation/MonthDayText.h"

#include "Foundation/LocalizedText.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

std::string DayDetail::monthDayText(std::int64_t month, std::int64_t day, Language language)
{
    // English names the month; the others count it.
    static constexpr std::array<LocalizedText, 12> months{{
        {"1月{}日", {}, "1月{}日", "January {}", "1月{}日", "1월 {}일"},
        {"2月{}日", {}, "2月{}日", "February {}", "2月{}日", "2월 {}일"},
        {"3月{}日", {}, "3月{}日", "March {}", "3月{}日", "3월 {}일"},
        {"4月{}日", {}, "4月{}日", "April {}", "4月{}日", "4월 {}일"},
        {"5月{}日", {}, "5月{}日", "May {}", "5月{}日", "5월 {}일"},
        {"6月{}日", {}, "6月{}日", "June {}", "6月{}日", "6월 {}일"},
        {"7月{}日", {}, "7月{}日", "July {}", "7月{}日", "7월 {}일"},
        {"8月{}日", {}, "8月{}日", "August {}", "8月{}日", "8월 {}일"},
        {"9月{}日", {}, "9月{}日", "September {}", "9月{}日", "9월 {}일"},
        {"10月{}日", {}, "10月{}日", "October {}", "10月{}日", "10월 {}일"},
        {"11月{}日", {}, "11月{}日", "November {}", "11月{}日", "11월 {}일"},
        {"12月{}日", {}, "12月{}日", "December {}", "12月{}日", "12월 {}일"},
    }};
    // A month outside 1-12 keeps its number.
    static constexpr LocalizedText otherMonth{"{}月{}日", {}, "{}月{}日", "{} {}", "{}月{}日", "{}월 {}일"};
    const std::string dayText = std::to_string(day);
    if (month < 1 || month > 12)
        return fillIn(otherMonth(language), {std::to_string(month), dayText});
    return fillIn(months[static_cast<std::size_t>(month - 1)](language), dayText);
}

std::optional<std::string> eastAsianMonthDay(std::int64_t month, std::int64_t day, Language language)
{
    static constexpr LocalizedText text{"{} 月 {} 日", {}, "{} 月 {} 日", "{}/{}", "{}月{}日", "{}월 {}일"};
    // English writes its dates in a form of its own and gets none; its cell is never shown.
    if (language == Language::en)
        return std::nullopt;
    return fillIn(text(language), {std::to_string(month), std::to_string(day)});
}

} // namespace VeltraneUI

#include "Foundation/ChineseNumeral.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

std::string chineseNumeral(std::int64_t value)
{
    if (value < 1 || value > 99)
        return std::to_string(value);
    static constexpr std::array<std::string_view, 10> digits{"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const auto tens = static_cast<std::size_t>(value / 10);   // [0, 9]
    const auto ones = static_cast<std::size_t>(value % 10);   // [0, 9], value is positive
    std::string text;
    if (tens > 1)
        text += digits[tens];
    if (tens > 0)
        text += "十";
    text += digits[ones];
    return text;
}

} // namespace VeltraneUI

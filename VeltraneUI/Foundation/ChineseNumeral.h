#pragma once

#include <cstdint>
#include <string>

namespace VeltraneUI {

// 1 to 99 in Chinese numerals (10 十, 11 十一, 20 二十, 99 九十九), in every language; any other value
// as decimal digits (0, 100, -3). Never fails.
[[nodiscard]] std::string chineseNumeral(std::int64_t value);

} // namespace VeltraneUI

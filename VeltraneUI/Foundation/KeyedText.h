#pragma once

#include "Foundation/LocalizedText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace VeltraneUI {

// A text in every language, found by a key that is no text of the interface (an almanac word, a city's
// identifier).
struct KeyedText {
    std::string_view key;
    LocalizedText text;
};

// The row of `key` in `table`; none when the table lacks it.
template <std::size_t N>
[[nodiscard]] constexpr const KeyedText* keyedText(const std::array<KeyedText, N>& table, std::string_view key) noexcept
{
    const auto row = std::ranges::find(table, key, &KeyedText::key);
    return row == table.end() ? nullptr : &*row;
}

} // namespace VeltraneUI

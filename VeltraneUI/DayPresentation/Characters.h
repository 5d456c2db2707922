#pragma once

#include <cstddef>
#include <string_view>

// Cutting single characters off almanac texts. Stems, branches and pillars are CJK characters of three
// UTF-8 bytes, but texts from elsewhere may not be, so the cuts follow UTF-8 lead bytes.
namespace VeltraneUI::Characters {

[[nodiscard]] constexpr bool isContinuationByte(char byte) noexcept
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first character of a text; empty for an empty text.
[[nodiscard]] constexpr std::string_view first(std::string_view text) noexcept
{
    std::size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && isContinuationByte(text[end]))
        ++end;
    return text.substr(0, end);
}

// The last character of a text; empty for an empty text.
[[nodiscard]] constexpr std::string_view last(std::string_view text) noexcept
{
    std::size_t start = text.size();
    while (start > 0 && isContinuationByte(text[--start])) {
    }
    return text.substr(start);
}

static_assert(first("甲子") == "甲" && last("甲子") == "子" && last("") == "" && first("") == "" && last("ab") == "b");

} // namespace VeltraneUI::Characters

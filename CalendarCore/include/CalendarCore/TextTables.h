#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Lookups and compile-time checks over constant tables of texts.
namespace CalendarCore::TextTables {

// Position of the first entry equal to `text`, exact match only.
template <std::size_t N>
[[nodiscard]] constexpr std::optional<int> indexOf(const std::array<std::string_view, N>& texts,
                                                   std::string_view text) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i] == text)
            return int(i);
    }
    return std::nullopt;
}

// True when no entry repeats: a key listed twice is a table typo.
template <class T, std::size_t N>
[[nodiscard]] constexpr bool allDistinct(const std::array<T, N>& entries) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (entries[i] == entries[j])
                return false;
        }
    }
    return true;
}

} // namespace CalendarCore::TextTables

#pragma once

#include <optional>
#include <string_view>

namespace CalendarCore {

// Exact match of a stored raw value text; absent for any other text. Each enumeration with stored raw
// values specialises it next to its rawValue() overload.
template <class E>
constexpr std::optional<E> fromRawValue(std::string_view text) noexcept;

// The case among `cases` whose rawValue() (found by argument-dependent lookup) equals the text.
template <class E, class Cases>
constexpr std::optional<E> caseWithRawValue(const Cases& cases, std::string_view text) noexcept
{
    for (const E value : cases) {
        if (rawValue(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace CalendarCore

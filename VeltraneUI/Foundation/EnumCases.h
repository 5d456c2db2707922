#pragma once

#include <optional>
#include <string_view>

namespace VeltraneUI {

// Raw values of stored enumerations, for every enumeration that specialises EnumCases with
// `static constexpr std::array values` (its cases in declared order) and has a `rawValue(E)` found
// by argument-dependent lookup.
template <class E>
struct EnumCases;

template <class E>
inline constexpr const auto& allCases = EnumCases<E>::values;

// The case whose raw value is exactly `raw` (case-sensitive), or none.
template <class E>
[[nodiscard]] constexpr std::optional<E> fromRawValue(std::string_view raw) noexcept
{
    for (const E value : EnumCases<E>::values) {
        if (rawValue(value) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

// True when no two cases share a raw value; for static_assert beside each specialisation.
template <class E>
[[nodiscard]] constexpr bool rawValuesAreDistinct() noexcept
{
    const auto& values = EnumCases<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j) {
            if (rawValue(values[i]) == rawValue(values[j])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace VeltraneUI

#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace CalendarCore {

// Raw values and case lists of the library's enumerations. Each enumeration specializes
// EnumTraits with `using Raw = ...`, `static constexpr std::array allCases` (declared order) and
// `static constexpr Raw rawValue(E)`; the three functions below are then available for it.
template <class E>
struct EnumTraits;

// The cases 0...count-1 of an enumeration whose enumerators take the default values.
template <class E, std::size_t count>
[[nodiscard]] constexpr std::array<E, count> sequentialCases() noexcept
{
    std::array<E, count> cases{};
    for (std::size_t i = 0; i < count; ++i)
        cases[i] = static_cast<E>(i);
    return cases;
}

// Every case, in declared order.
template <class E>
inline constexpr auto allCases = EnumTraits<E>::allCases;

// The stored raw value of a case.
template <class E>
[[nodiscard]] constexpr auto rawValue(E value) noexcept -> decltype(EnumTraits<E>::rawValue(value))
{
    return EnumTraits<E>::rawValue(value);
}

// The case whose raw value equals `raw` exactly; std::nullopt for any other value.
template <class E>
[[nodiscard]] constexpr std::optional<E> fromRawValue(const typename EnumTraits<E>::Raw& raw) noexcept
{
    for (const E value : EnumTraits<E>::allCases) {
        if (EnumTraits<E>::rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

// True when no two cases share a raw value: specializations static_assert it.
template <class E>
[[nodiscard]] constexpr bool rawValuesAreUnique() noexcept
{
    const auto& cases = EnumTraits<E>::allCases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t j = i + 1; j < cases.size(); ++j) {
            if (EnumTraits<E>::rawValue(cases[i]) == EnumTraits<E>::rawValue(cases[j]))
                return false;
        }
    }
    return true;
}

} // namespace CalendarCore

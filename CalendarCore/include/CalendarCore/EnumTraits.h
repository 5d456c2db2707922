#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace CalendarCore {

// Raw values and case lists of stored enumerations, for this library and the ones above it. Each
// enumeration specializes EnumTraits with `using Raw = ...`, `static constexpr std::array allCases`
// (declared order) and `static constexpr Raw rawValue(E)`; the functions below are then available
// for it. The specialization must be written in the global or CalendarCore namespace.
template <class E>
struct EnumTraits;

namespace Detail {

// Declared before the library's own rawValue so that only argument-dependent lookup, at the point
// of use, finds the function beside the enumeration.
template <class E>
constexpr auto rawValueBeside(E value) noexcept -> decltype(rawValue(value))
{
    return rawValue(value);
}

} // namespace Detail

// A base for the traits of an enumeration whose raw value is a free `rawValue(E)` declared beside
// it: the specialization derives from it and lists `allCases`.
template <class E, class RawType>
struct RawValueBeside {
    using Raw = RawType;
    static constexpr Raw rawValue(E value) noexcept { return Detail::rawValueBeside(value); }
};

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

// True when row i of a table holds case i of an enumeration in its `key` member, for every case: a
// table read by position cannot then drift from the enumeration. Tables static_assert it.
template <auto key, class Row, std::size_t count>
[[nodiscard]] constexpr bool rowsFollowCases(const std::array<Row, count>& rows) noexcept
{
    using E = std::remove_cvref_t<decltype(std::declval<const Row&>().*key)>;
    const auto& cases = EnumTraits<E>::allCases;
    if (cases.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].*key != cases[i])
            return false;
    }
    return true;
}

} // namespace CalendarCore

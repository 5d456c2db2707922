#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>

namespace CalendarCore {

// A short list of cycle indices (stems, branches or sexagenary days) held inline, so that the
// spirit rules build their targets without allocating and can be checked at compile time.
struct IndexList {
    static constexpr std::size_t capacity = 4;

    std::array<int, capacity> items{};
    std::size_t count = 0;

    constexpr IndexList() noexcept = default;
    // Preconditions: at most `capacity` values; more is a programming error and aborts.
    constexpr IndexList(std::initializer_list<int> values) noexcept;

    constexpr void push_back(int value) noexcept;
    [[nodiscard]] constexpr const int* begin() const noexcept { return items.data(); }
    [[nodiscard]] constexpr const int* end() const noexcept { return items.data() + count; }
    [[nodiscard]] constexpr std::size_t size() const noexcept { return count; }
    [[nodiscard]] constexpr bool empty() const noexcept { return count == 0; }
    [[nodiscard]] constexpr int operator[](std::size_t i) const noexcept { return items[i]; }
    [[nodiscard]] constexpr bool contains(int value) const noexcept;

    // Equal when the same values stand in the same order; unused slots do not count.
    friend constexpr bool operator==(const IndexList& a, const IndexList& b) noexcept;
};

static_assert(std::is_trivially_copyable_v<IndexList>);

// Implementation

constexpr IndexList::IndexList(std::initializer_list<int> values) noexcept
{
    for (const int value : values)
        push_back(value);
}

constexpr void IndexList::push_back(int value) noexcept
{
    if (count == capacity)
        std::abort();   // a rule with more targets than room: fails to compile in constant evaluation
    items[count++] = value;
}

constexpr bool IndexList::contains(int value) const noexcept
{
    for (const int item : *this) {
        if (item == value)
            return true;
    }
    return false;
}

constexpr bool operator==(const IndexList& a, const IndexList& b) noexcept
{
    if (a.count != b.count)
        return false;
    for (std::size_t i = 0; i < a.count; ++i) {
        if (a.items[i] != b.items[i])
            return false;
    }
    return true;
}

} // namespace CalendarCore

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// A running hash that record types feed their fields into, in declaration order. Each value is mixed in
// the way of boost::hash_combine; an optional feeds a presence flag first, a list its count first, so
// that ("ab", "") and ("a", "b") or none and "" end in different states.
class HashFeed {
public:
    HashFeed& operator<<(std::string_view text) noexcept { return mix(std::hash<std::string_view>{}(text)); }
    HashFeed& operator<<(bool flag) noexcept { return mix(flag ? 1 : 0); }
    HashFeed& operator<<(std::int64_t number) noexcept { return mix(std::hash<std::int64_t>{}(number)); }

    template <class T>
    HashFeed& operator<<(const std::optional<T>& value) noexcept
    {
        *this << value.has_value();
        if (value)
            *this << *value;
        return *this;
    }

    template <class List>
        requires requires(const List& list) { list.begin(); list.size(); }
                 && (!std::is_convertible_v<List, std::string_view>)
    HashFeed& operator<<(const List& list) noexcept
    {
        *this << static_cast<std::int64_t>(list.size());
        for (const auto& element : list)
            *this << element;
        return *this;
    }

    [[nodiscard]] std::size_t value() const noexcept { return m_seed; }

private:
    HashFeed& mix(std::size_t hash) noexcept
    {
        m_seed ^= hash + 0x9e3779b97f4a7c15ULL + (m_seed << 6) + (m_seed >> 2);
        return *this;
    }

    std::size_t m_seed = 0;
};

} // namespace VeltraneUI

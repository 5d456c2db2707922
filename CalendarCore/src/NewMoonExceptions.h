#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace CalendarCore {

// New-moon days of the china reckoning that the calendars promulgated before 1929 placed one day
// earlier than the modern computation: each instant lies a few minutes after midnight at UTC+8.
// The other reckonings keep the computed days.
namespace NewMoonExceptions {

struct Override {
    std::int64_t k = 0;                   // lunation number, 0 = the new moon of 2000-01-06
    std::string_view promulgatedDay;      // YYYY-MM-DD, replaces the computed civil day
    std::string_view computed;            // YYYY-MM-DDTHH:MM:SS, the computed instant at UTC+8
    std::string_view affects;             // the lunar month whose span changes
    std::string_view reason;
    friend constexpr bool operator==(const Override&, const Override&) = default;
};

inline constexpr std::array<Override, 3> all{{
    {.k = -1053,
     .promulgatedDay = "1914-11-17",
     .computed = "1914-11-18T00:01:42",
     .affects = "1914-11-17 … 1914-12-16 共 30 天",
     .reason = "1929 年前颁行历基准差异；朔距 UTC+8 零点 1 分 42 秒"},
    {.k = -1038,
     .promulgatedDay = "1916-02-03",
     .computed = "1916-02-04T00:05:16",
     .affects = "1916-02-03 … 1916-03-03 共 30 天",
     .reason = "1929 年前颁行历基准差异；朔距 UTC+8 零点 5 分 16 秒"},
    {.k = -979,
     .promulgatedDay = "1920-11-10",
     .computed = "1920-11-11T00:04:49",
     .affects = "1920-11-10 … 1920-12-09 共 30 天",
     .reason = "1929 年前颁行历基准差异；朔距 UTC+8 零点 4 分 49 秒"},
}};

// Returns: the promulgated day of the first row whose lunation is k; absent for every other k.
[[nodiscard]] constexpr std::optional<std::string_view> day(std::int64_t k) noexcept;

// Implementation

constexpr std::optional<std::string_view> day(std::int64_t k) noexcept
{
    for (const Override& row : all) {
        if (row.k == k) {
            return row.promulgatedDay;
        }
    }
    return std::nullopt;
}

namespace Detail {
constexpr bool lunationsAreUnique() noexcept
{
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].k == all[j].k) {
                return false;
            }
        }
    }
    return true;
}
} // namespace Detail

static_assert(Detail::lunationsAreUnique(), "two overrides for one lunation");

} // namespace NewMoonExceptions
} // namespace CalendarCore

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace CalendarCore {

// Six historical solar-term days of the china reckoning that differ from the computed instant:
// before 1929 the published tables used another meridian, and the 1979 Major Cold falls a
// minute from midnight, inside the modern algorithms' error. The japan and korea reckonings
// never use them.
namespace SolarTermExceptions {

struct Override {
    std::int64_t year = 0;
    std::string_view term;       // the term's traditional-Chinese name
    std::string_view date;       // YYYY-MM-DD: the civil date that replaces the computed one
    std::string_view computed;   // YYYY-MM-DDTHH:MM: the computed instant at UTC+8, for display
    std::string_view reason;

    friend constexpr bool operator==(const Override&, const Override&) = default;
};
static_assert(std::is_trivially_copyable_v<Override>);

inline constexpr std::array<Override, 6> all{{
    {1912, "小雪", "1912-11-23", "1912-11-22T23:48", "1929 年前基准差异"},
    {1913, "秋分", "1913-09-24", "1913-09-23T23:52", "1929 年前基准差异"},
    {1917, "大雪", "1917-12-07", "1917-12-08T00:00", "1929 年前基准差异"},
    {1927, "白露", "1927-09-08", "1927-09-09T00:05", "1929 年前基准差异"},
    {1928, "夏至", "1928-06-21", "1928-06-22T00:06", "1929 年前基准差异"},
    {1979, "大寒", "1979-01-21", "1979-01-20T23:59",
     "午夜临界，距零点 1 分钟；现代推算与 HKO 取值差异在算法精度量级内"},
}};

// The first row for the year and the term's traditional-Chinese name, if any.
[[nodiscard]] constexpr std::optional<Override> override(std::int64_t year, std::string_view term) noexcept
{
    for (const Override& row : all) {
        if (row.year == year && row.term == term)
            return row;
    }
    return std::nullopt;
}

namespace Detail {
[[nodiscard]] constexpr bool keysAreDistinct() noexcept
{
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].year == all[j].year && all[i].term == all[j].term)
                return false;
        }
    }
    return true;
}
} // namespace Detail
static_assert(Detail::keysAreDistinct(), "two overrides for one year and term");

} // namespace SolarTermExceptions

} // namespace CalendarCore

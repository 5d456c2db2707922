#include "CalendarGrid/DayDistanceStrings.h"

#include "Foundation/LocalizedText.h"

#include <string_view>

namespace VeltraneUI {

namespace {

// Around the day count; English counts one "day".
constexpr LocalizedText daysAhead{"距今還有 {} 天", {}, "距今还有 {} 天", "In {} days", "あと{}日", "{}일 남음"};
constexpr LocalizedText oneDayAhead{"距今還有 {} 天", {}, "距今还有 {} 天", "In {} day", "あと{}日", "{}일 남음"};
constexpr LocalizedText daysPast{"已過去 {} 天", {}, "已过去 {} 天", "{} days ago", "{}日前", "{}일 지남"};
constexpr LocalizedText oneDayPast{"已過去 {} 天", {}, "已过去 {} 天", "{} day ago", "{}日前", "{}일 지남"};

} // namespace

std::optional<std::string> DayDistanceStrings::text(std::int64_t days) const
{
    if (days == 0)
        return std::nullopt;
    const bool future = days > 0;
    // The magnitude as unsigned, so that the most negative count has one too.
    const std::uint64_t count = future ? static_cast<std::uint64_t>(days) : 0 - static_cast<std::uint64_t>(days);
    const LocalizedText& words = future ? (count == 1 ? oneDayAhead : daysAhead) : (count == 1 ? oneDayPast : daysPast);
    return fillIn(words(language), std::to_string(count));
}

} // namespace VeltraneUI

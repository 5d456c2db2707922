#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// The texts of the month grid's own header.
namespace VeltraneUI::GridCopy {

// The short weekday names over the columns, Sunday first.
inline constexpr std::array<LocalizedText, 7> weekdayInitials{{
    {"日", {}, "日", "S", "日", "일"},
    {"一", {}, "一", "M", "月", "월"},
    {"二", {}, "二", "T", "火", "화"},
    {"三", {}, "三", "W", "水", "수"},
    {"四", {}, "四", "T", "木", "목"},
    {"五", {}, "五", "F", "金", "금"},
    {"六", {}, "六", "S", "土", "토"},
}};

} // namespace VeltraneUI::GridCopy

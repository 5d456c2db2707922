#include "CalendarGrid/CalendarPaging.h"

#include "Foundation/JumpLanding.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/Arithmetic.h>

#include <algorithm>
#include <cmath>

namespace VeltraneUI::CalendarPaging {

namespace {

// Any step beyond this leaves 1901-2100 whatever the start; refusing it first keeps the sums small.
constexpr std::int64_t maxSteps = 1'000'000;

std::optional<CivilDate> supported(const CivilDate& date) noexcept
{
    return contains(date) ? std::optional(date) : std::nullopt;
}

constexpr std::array<LocalizedText, 3> previousLabels{{
    {"上個月", {}, "上个月", "Previous month", "前月", "이전 달"},
    {"上一週", {}, "上一周", "Previous week", "前週", "이전 주"},
    {"上一年", {}, "上一年", "Previous year", "前年", "이전 해"},
}};
constexpr std::array<LocalizedText, 3> nextLabels{{
    {"下個月", {}, "下个月", "Next month", "翌月", "다음 달"},
    {"下一週", {}, "下一周", "Next week", "翌週", "다음 주"},
    {"下一年", {}, "下一年", "Next year", "翌年", "다음 해"},
}};

} // namespace

std::optional<CivilDate> shifted(const CivilDate& date, Mode mode, std::int64_t steps) noexcept
{
    if (steps < -maxSteps || steps > maxSteps || date.year < -maxSteps || date.year > maxSteps)
        return std::nullopt;
    switch (mode) {
    case Mode::month: {
        if (date.month < -maxSteps || date.month > maxSteps)
            return std::nullopt;
        const std::int64_t total = date.year * 12 + (date.month - 1) + steps;
        const std::int64_t year = CalendarCore::floorDiv(total, 12);
        const std::int64_t month = total - 12 * year + 1;
        return supported({year, month, std::min<std::int64_t>(date.day, JumpLanding::daysInMonth(year, month))});
    }
    case Mode::week: {
        const auto moved = CivilDate::shifted(date.year, date.month, date.day, 7 * steps);
        return moved ? supported(*moved) : std::nullopt;
    }
    case Mode::year: {
        const std::int64_t year = date.year + steps;
        return supported({year, date.month, std::min<std::int64_t>(date.day, JumpLanding::daysInMonth(year, date.month))});
    }
    }
    return std::nullopt;
}

bool canShift(const CivilDate& date, Mode mode, std::int64_t steps) noexcept
{
    return shifted(date, mode, steps).has_value();
}

std::optional<SwipeDirection> swipe(double dx, double dy) noexcept
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    if (std::abs(dx) < 60 || std::abs(dx) < 1.5 * std::abs(dy))
        return std::nullopt;
    return dx < 0 ? SwipeDirection::next : SwipeDirection::previous;
}

std::string_view previousLabel(Mode mode, Language language) noexcept
{
    return previousLabels[static_cast<std::size_t>(mode)](language);
}

std::string_view nextLabel(Mode mode, Language language) noexcept
{
    return nextLabels[static_cast<std::size_t>(mode)](language);
}

std::string_view todayTitle(Language language) noexcept
{
    static constexpr LocalizedText today{"今日", {}, "今日", "Today", "今日", "오늘"};
    return today(language);
}

} // namespace VeltraneUI::CalendarPaging

#pragma once

#include "DayPresentation/Tier.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Foundation/MonthDayText.h"
#include "Foundation/Region.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace CalendarCore {
class TimeZone;
}

// The small pure model behind the day views: block order per region, the running double-hour, the day
// step within the supported years, the day's title and the shared constants of the blocks. Instants are
// whole seconds since 1970-01-01T00:00:00Z. Any thread.
namespace VeltraneUI::DayDetail {

// The almanac blocks of a day, in declaration order.
enum class Block { grade, yiji, clash, hours };

// Items each favourable/unfavourable column shows while collapsed.
inline constexpr std::size_t yiJiCollapsedCount = 6;

// The grade pills, in the order shown.
inline constexpr std::array<AlmanacDayPresenter::Tier, 3> tiers{AlmanacDayPresenter::Tier::best,
                                                               AlmanacDayPresenter::Tier::good,
                                                               AlmanacDayPresenter::Tier::plain};

// Text on an auspicious or inauspicious fill.
inline constexpr DesignTokens::ColorPair onSemantic{"#FFFFFF", "#000000"};

// The first and last days the calendar computes.
inline constexpr CivilDate firstSupportedDay{1901, 1, 1};
inline constexpr CivilDate lastSupportedDay{2100, 12, 31};

// All four blocks once each: Hong Kong and Macau lead with the grade, every other region with the
// favourable and unfavourable activities.
[[nodiscard]] std::array<Block, 4> almanacOrder(Region region) noexcept;

// True for overseas, Japan and Korea, whose day screens show the sky before the almanac.
[[nodiscard]] bool astronomyFirst(Region region) noexcept;

// The double-hour index of a clock hour: 23 and 0 give 0, 1 and 2 give 1, ..., 21 and 22 give 11.
// Any hour; a negative one counts back from the previous day's.
[[nodiscard]] int hourIndex(std::int64_t hour) noexcept;

// The index of the running double-hour when `now` falls on `date` in `zone`; nothing on another day,
// during the day's last clock hour (23:00 starts the next day's first double-hour) or when the
// instant names no day.
[[nodiscard]] std::optional<int> currentHourIndex(const CivilDate& date, std::int64_t now, const CalendarCore::TimeZone& zone);

// The day `days` after `date` (negative: before), when it lies in 1901-2100; nothing otherwise, which
// is how day navigation knows that it has reached an end of the supported years.
[[nodiscard]] std::optional<CivilDate> shifted(const CivilDate& date, std::int64_t days) noexcept;

// The month-and-day title of a date; the year plays no part.
[[nodiscard]] std::string title(const CivilDate& date, Language language);

// True when either column holds more than `yiJiCollapsedCount` items.
[[nodiscard]] constexpr bool yiJiNeedsExpand(std::size_t good, std::size_t bad) noexcept
{
    return std::max(good, bad) > yiJiCollapsedCount;
}

// The next instant strictly after `now` at which a "now" mark can change: the start of the next
// double-hour (every odd clock hour) or the next midnight in `zone`, whichever comes first. A clock
// hour that the zone skips gives the first instant after the change. Nothing when `now` names no day.
[[nodiscard]] std::optional<std::int64_t> nextNowBoundary(std::int64_t now, const CalendarCore::TimeZone& zone);

} // namespace VeltraneUI::DayDetail

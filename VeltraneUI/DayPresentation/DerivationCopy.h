#pragma once

#include "DayPresentation/ListSide.h"
#include "Foundation/Language.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/LunarDate.h>
#include <CalendarCore/SpiritOrigin.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::DerivationCopy {

// The twelve earthly branches, 子 first.
inline constexpr std::array<std::string_view, 12> branchOrder{"子", "丑", "寅", "卯", "辰", "巳",
                                                              "午", "未", "申", "酉", "戌", "亥"};

// Season of a month branch: 0 spring (寅 卯 辰), 1 summer, 2 autumn, 3 winter (亥 子 丑); none for a
// text that is not exactly one branch.
[[nodiscard]] std::optional<int> seasonIndex(std::string_view branch) noexcept;

// The season's name in the language; the empty text for none.
[[nodiscard]] std::string_view seasonName(std::optional<int> season, Language language) noexcept;

// "윤" for a leap month, then month and day in digits: 윤4월 15일.
[[nodiscard]] std::string koreanLunarDate(const CalendarCore::LunarDate& date);

// One sentence: how a spirit found under `origin` follows from the day's pillars or lunar date. The
// pillars are quoted as the record holds them, in every language.
[[nodiscard]] std::string originText(CalendarCore::SpiritOrigin origin, const CalendarCore::Almanac::Day& day,
                                     Language language);

// The line listing the shown texts of the items a spirit put on one of today's lists, in the order given.
[[nodiscard]] std::string carriedItems(ListSide side, const std::vector<std::string>& items, Language language);

// Fixed lines of a spirit's note: none of its items stayed; it carries none; where the tables come from.
[[nodiscard]] std::string_view noneKept(Language language) noexcept;
[[nodiscard]] std::string_view carriesNothing(Language language) noexcept;
[[nodiscard]] std::string_view tableSource(Language language) noexcept;

// The god on duty in a double-hour (branch `hour`, god name in traditional characters) and its path.
[[nodiscard]] std::string hourGodLine(std::string_view hour, std::string_view god, bool isYellowPath,
                                      Language language);

// The text of a double-hour's item: the hour and the luck word (`good` or `bad`, already in the language).
[[nodiscard]] std::string hourLine(std::string_view branch, bool isAuspicious, std::string_view good,
                                   std::string_view bad, Language language);

} // namespace VeltraneUI::DerivationCopy

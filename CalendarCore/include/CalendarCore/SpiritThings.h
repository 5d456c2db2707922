#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// What the almanac says spirits, the day officer and the day pillar's characters make suitable (宜) and
// unsuitable (忌). Every word is the traditional-Chinese key of one term of YongshiVocabulary.
namespace CalendarCore::SpiritThings {

// An unordered set of activity words; kept sorted by UTF-8 bytes so that listings are stable.
using Words = std::set<std::string, std::less<>>;

struct Things {
    Words auspicious;     // suitable activities
    Words inauspicious;   // unsuitable activities; disjoint from `auspicious`

    friend bool operator==(const Things&, const Things&) = default;
};

using Table = std::map<std::string, Things, std::less<>>;

// 168 spirits by name. An entry with two empty sets is a known spirit that brings no activity, which is
// not the same as a missing entry.
[[nodiscard]] const Table& bySpirit();

// The twelve day officers 建 除 滿 平 定 執 破 危 成 收 開 閉.
[[nodiscard]] const Table& byOfficer();

// Single characters of the day pillar: six stems and ten branches (none for 丙 戊 己 癸 辰 戌).
[[nodiscard]] const Table& byDayPillarChar();

// Spirit names that have no entry in bySpirit(): 八風 and 觸水龍 appear there joined as 八風觸水龍, and
// 月忌日 as 月忌. Nothing in the engine consults this list.
extern const std::array<std::string_view, 3> withoutMapping;

// The bySpirit() entry whose key equals the name exactly; absent otherwise.
[[nodiscard]] std::optional<Things> things(std::string_view spiritName);

} // namespace CalendarCore::SpiritThings

// Independent of insertion order: the sets iterate in sorted order.
template <>
struct std::hash<CalendarCore::SpiritThings::Things> {
    std::size_t operator()(const CalendarCore::SpiritThings::Things& things) const noexcept;
};

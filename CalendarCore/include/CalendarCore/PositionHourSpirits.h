#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Directions of the lucky spirits of a day or an hour (joy, wealth, fortune, yang and yin noble)
// from a stem, and the spirits of a clock hour: its pillar, its god on the yellow or black path,
// the pillar that clashes with it, its evil direction and its two void branches.
//
// Octants are 0-7 clockwise from the north. Every stem and branch argument is reduced with
// floorMod first (-1 as a stem is 癸). Clock hours of a date run 0-23; 23 and later belong to
// the next day. Dates are read leniently; one that CivilDate::dayNumber cannot form throws
// CalendarCoreError::invalidGregorianDate.
namespace CalendarCore::PositionHourSpirits {

inline constexpr std::array<std::string_view, 8> octantNames{
    "正北", "東北", "正東", "東南", "正南", "西南", "正西", "西北",
};
inline constexpr std::array<std::string_view, 8> octantTrigrams{"坎", "艮", "震", "巽", "離", "坤", "兌", "乾"};

// Octants of the joy spirit (by stem mod 5), the wealth spirit (by stem / 2) and the fortune
// spirit as the day pages show it (by stem mod 5).
inline constexpr std::array<int, 5> xiOctants{1, 7, 5, 4, 3};
inline constexpr std::array<int, 5> caiOctants{1, 5, 0, 2, 4};
inline constexpr std::array<int, 5> fuOctants{0, 5, 7, 3, 1};
// Fortune spirit of the first school, by stem.
inline constexpr std::array<int, 10> fuOctantsSect1{3, 3, 2, 2, 0, 4, 5, 5, 7, 6};
// Branch of the yang noble spirit, by stem.
inline constexpr std::array<int, 10> yangGuiBranches{7, 8, 9, 11, 1, 0, 6, 2, 3, 5};

struct BranchPair {
    int first = 0;
    int second = 0;
    friend constexpr bool operator==(const BranchPair&, const BranchPair&) = default;
};

// Functions of a stem or a branch.
[[nodiscard]] constexpr int octant(std::int64_t branch) noexcept;
[[nodiscard]] constexpr int xiOctant(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int caiOctant(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int fuOctant(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int fuOctantSect1(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int yangGuiBranch(std::int64_t stem) noexcept;
// The yang and yin noble branches of a stem add up to 8 modulo 12.
[[nodiscard]] constexpr int yinGuiBranch(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int yangGuiOctant(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int yinGuiOctant(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int clashStem(std::int64_t stem) noexcept;       // 甲 clashes with 戊
[[nodiscard]] constexpr int clashBranch(std::int64_t branch) noexcept;   // 子 clashes with 午
// The two void branches of the pillar's decade: 甲子 gives (戌, 亥).
[[nodiscard]] constexpr BranchPair xunKongBranches(std::int64_t stem, std::int64_t branch) noexcept;
// The decade 0-5 of the cycle holding the pillar: 0 begins at 甲子, 1 at 甲戌, ... 5 at 甲寅.
[[nodiscard]] constexpr int xunIndex(std::int64_t stem, std::int64_t branch) noexcept;

// Branch of a clock hour, not reduced: 0 for 23, else (hour + 1) / 2 truncated (0 → 子, 1-2 → 丑).
[[nodiscard]] constexpr std::int64_t hourBranch(std::int64_t hour) noexcept;
[[nodiscard]] constexpr int hourStem(std::int64_t dayStem, std::int64_t hourBranch) noexcept;
// Evil direction of the hour alone: 子 辰 申 hours "南", 丑 巳 酉 "東", 寅 午 戌 "北", 卯 未 亥 "西".
[[nodiscard]] constexpr std::string_view hourEvilDirection(std::int64_t hour) noexcept;

// Functions of a clock hour of a civil date.
[[nodiscard]] int dayStemForHourPillar(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourStem(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourPillarIndex(CivilDate date, std::int64_t hour);
[[nodiscard]] std::string_view hourPillarName(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourGodIndex(CivilDate date, std::int64_t hour);
[[nodiscard]] std::string_view hourGod(CivilDate date, std::int64_t hour);
[[nodiscard]] bool isHourYellowPath(CivilDate date, std::int64_t hour);
// "沖(" + clashing pillar + ")" + its zodiac animal, for example 沖(戊午)馬 for a 甲子 hour.
[[nodiscard]] std::string hourClashText(CivilDate date, std::int64_t hour);
[[nodiscard]] BranchPair hourXunKong(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourXiOctant(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourCaiOctant(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourFuOctant(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourYangGuiOctant(CivilDate date, std::int64_t hour);
[[nodiscard]] int hourYinGuiOctant(CivilDate date, std::int64_t hour);

// Implementation

constexpr int octant(std::int64_t branch) noexcept
{
    return (2 * floorMod(branch, 12) + 1) / 3;
}

constexpr int xiOctant(std::int64_t stem) noexcept
{
    return xiOctants[floorMod(stem, 5)];
}

constexpr int caiOctant(std::int64_t stem) noexcept
{
    return caiOctants[floorMod(stem, 10) / 2];
}

constexpr int fuOctant(std::int64_t stem) noexcept
{
    return fuOctants[floorMod(stem, 5)];
}

constexpr int fuOctantSect1(std::int64_t stem) noexcept
{
    return fuOctantsSect1[floorMod(stem, 10)];
}

constexpr int yangGuiBranch(std::int64_t stem) noexcept
{
    return yangGuiBranches[floorMod(stem, 10)];
}

constexpr int yinGuiBranch(std::int64_t stem) noexcept
{
    return floorMod(8 - yangGuiBranch(stem), 12);
}

constexpr int yangGuiOctant(std::int64_t stem) noexcept
{
    return octant(yangGuiBranch(stem));
}

constexpr int yinGuiOctant(std::int64_t stem) noexcept
{
    return octant(yinGuiBranch(stem));
}

constexpr int clashStem(std::int64_t stem) noexcept
{
    return (floorMod(stem, 10) + 4) % 10;
}

constexpr int clashBranch(std::int64_t branch) noexcept
{
    return (floorMod(branch, 12) + 6) % 12;
}

constexpr BranchPair xunKongBranches(std::int64_t stem, std::int64_t branch) noexcept
{
    const int k = floorMod(floorMod(branch, 12) - floorMod(stem, 10), 12);   // branch of the decade's 甲
    return {(k + 10) % 12, (k + 11) % 12};
}

constexpr int xunIndex(std::int64_t stem, std::int64_t branch) noexcept
{
    return floorMod(floorMod(stem, 10) - floorMod(branch, 12), 12) / 2;
}

constexpr std::int64_t hourBranch(std::int64_t hour) noexcept
{
    if (hour == 23)
        return 0;
    // (hour + 1) / 2 without overflowing at the top of the range.
    return hour < 0 ? (hour + 1) / 2 : hour / 2 + hour % 2;
}

constexpr int hourStem(std::int64_t dayStem, std::int64_t hourBranch) noexcept
{
    return floorMod(2 * floorMod(dayStem, 10) + floorMod(hourBranch, 12), 10);
}

constexpr std::string_view hourEvilDirection(std::int64_t hour) noexcept
{
    constexpr std::array<std::string_view, 4> directions{"南", "東", "北", "西"};
    return directions[floorMod(hourBranch(hour), 4)];
}

static_assert(octant(0) == 0 && octant(1) == 1 && octant(2) == 1 && octant(8) == 5 && octant(11) == 7);
static_assert(yinGuiOctant(1) == 0 && clashStem(-1) == 3);
static_assert(xunKongBranches(0, 0) == BranchPair{10, 11} && xunIndex(4, 6) == 5);
static_assert(hourBranch(0) == 0 && hourBranch(23) == 0 && hourBranch(22) == 11 && hourBranch(-3) == -1);

} // namespace CalendarCore::PositionHourSpirits

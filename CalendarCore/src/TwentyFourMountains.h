#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/TextTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The compass of twenty-four mountains, 15 degrees each, clockwise from the north: the twelve
// branches, eight of the ten stems (戊 and 己 have none) and the four corner trigrams.
// Branch and stem arguments are reduced with floorMod first.
namespace CalendarCore::TwentyFourMountains {

inline constexpr std::array<std::string_view, 24> names{
    "壬", "子", "癸", "丑", "艮", "寅",   //   0-5   north to north-east
    "甲", "卯", "乙", "辰", "巽", "巳",   //   6-11  east to south-east
    "丙", "午", "丁", "未", "坤", "申",   //  12-17  south to south-west
    "庚", "酉", "辛", "戌", "乾", "亥",   //  18-23  west to north-west
};

// The stem texts in stem order, for finding a stem's mountain by its text.
inline constexpr const auto& stems = SexagenaryCycle::stems;

// Trigram palaces: branches divisible by 3 sit in the cardinal ones, the others in the corners.
inline constexpr std::array<std::string_view, 4> cardinalPalaces{"坎", "震", "離", "兌"};
inline constexpr std::array<std::string_view, 4> cornerPalaces{"艮", "巽", "坤", "乾"};

// Mountain index of a branch, (2b + 1) mod 24, and its text.
[[nodiscard]] constexpr int indexOfBranch(std::int64_t branch) noexcept;
[[nodiscard]] constexpr std::string_view mountainOfBranch(std::int64_t branch) noexcept;

// Mountain index of a stem found by text; absent for 戊 and 己.
[[nodiscard]] constexpr std::optional<int> indexOfStem(std::int64_t stem) noexcept;
[[nodiscard]] constexpr std::optional<std::string_view> mountainOfStem(std::int64_t stem) noexcept;

// Stem index of a mountain text; absent for branches and trigrams.
[[nodiscard]] constexpr std::optional<int> stemOfMountain(std::int64_t mountainIndex) noexcept;

// Trigram palace of a branch: 子 坎, 丑 寅 艮, 卯 震, 辰 巳 巽, 午 離, 未 申 坤, 酉 兌, 戌 亥 乾.
[[nodiscard]] constexpr std::string_view trigram(std::int64_t branch) noexcept;

// Implementation

constexpr int indexOfBranch(std::int64_t branch) noexcept
{
    return floorMod(2 * floorMod(branch, 12) + 1, 24);
}

constexpr std::string_view mountainOfBranch(std::int64_t branch) noexcept
{
    return names[indexOfBranch(branch)];
}

constexpr std::optional<int> indexOfStem(std::int64_t stem) noexcept
{
    return TextTables::indexOf(names, stems[floorMod(stem, 10)]);
}

constexpr std::optional<std::string_view> mountainOfStem(std::int64_t stem) noexcept
{
    if (const auto i = indexOfStem(stem))
        return names[*i];
    return std::nullopt;
}

constexpr std::optional<int> stemOfMountain(std::int64_t mountainIndex) noexcept
{
    return TextTables::indexOf(stems, names[floorMod(mountainIndex, 24)]);
}

constexpr std::string_view trigram(std::int64_t branch) noexcept
{
    const int b = floorMod(branch, 12);
    return b % 3 == 0 ? cardinalPalaces[b / 3] : cornerPalaces[(b - 1) / 3];
}

static_assert(indexOfBranch(0) == 1 && indexOfBranch(11) == 23 && indexOfBranch(-1) == 23);
static_assert(indexOfStem(0) == 6 && indexOfStem(8) == 0 && indexOfStem(9) == 2);
static_assert(!indexOfStem(4) && !indexOfStem(5));
static_assert(TextTables::allDistinct(names));
static_assert(trigram(0) == "坎" && trigram(2) == "艮" && trigram(11) == "乾");

} // namespace CalendarCore::TwentyFourMountains

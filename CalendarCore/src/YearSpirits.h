#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "TwentyFourMountains.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

// The spirits that a sexagenary year places on the compass of twenty-four mountains: Tai Sui,
// Sui Po, Sui De and Sui De He, Fu Bing, Da Huo and the three shas. Year branch and stem
// arguments are reduced with floorMod first.
namespace CalendarCore::YearSpirits {

// Branches of the robbery, disaster and year shas.
struct ThreeShas {
    int jieSha = 0;
    int zaiSha = 0;
    int suiSha = 0;

    [[nodiscard]] constexpr std::array<int, 3> branches() const noexcept { return {jieSha, zaiSha, suiSha}; }
    // True when the branch (reduced mod 12) is one of the three.
    [[nodiscard]] constexpr bool contains(std::int64_t branch) const noexcept;
    friend constexpr bool operator==(const ThreeShas&, const ThreeShas&) = default;
};

struct YearSpiritSet {
    int yearStem = 0;
    int yearBranch = 0;
    int taiSuiBranch = 0;
    std::string_view taiSuiMountain;
    std::string_view taiSuiPalace;
    int suiPoBranch = 0;
    std::string_view suiPoMountain;
    int suiDeStem = 0;
    std::optional<std::string_view> suiDeMountain;     // absent for 戊
    int suiDeHeStem = 0;
    std::optional<std::string_view> suiDeHeMountain;   // absent for 己
    int fuBingStem = 0;
    std::string_view fuBingMountain;
    int daHuoStem = 0;
    std::string_view daHuoMountain;
    ThreeShas threeShas;
    friend constexpr bool operator==(const YearSpiritSet&, const YearSpiritSet&) = default;
};

static_assert(std::is_trivially_copyable_v<YearSpiritSet>);

// Record of the start-of-spring year of a civil date (the start-of-spring day already belongs to
// the new year). Throws CalendarCoreError::yearOutOfRange for a year outside 1901-2100.
[[nodiscard]] YearSpiritSet spirits(CivilDate date);

// Record of a sexagenary year index (reduced mod 60).
[[nodiscard]] constexpr YearSpiritSet spirits(std::int64_t yearIndex) noexcept;

// Rules by year branch.
[[nodiscard]] constexpr int taiSuiBranch(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr std::string_view taiSuiMountain(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr std::string_view taiSuiPalace(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr int suiPoBranch(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr std::string_view suiPoMountain(std::int64_t yearBranch) noexcept;
// 午 for 申子辰 years, 卯 for 巳酉丑, 子 for 寅午戌, 酉 for 亥卯未.
[[nodiscard]] constexpr int zaiShaBranch(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr ThreeShas threeShas(std::int64_t yearBranch) noexcept;
// Fu Bing and Da Huo stand on the stem mountains just before and just after the disaster sha.
[[nodiscard]] constexpr int fuBingStem(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr std::string_view fuBingMountain(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr int daHuoStem(std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr std::string_view daHuoMountain(std::int64_t yearBranch) noexcept;
// The five consecutive mountains from the robbery sha to the year sha (wrapping past north).
[[nodiscard]] constexpr std::array<int, 5> fuBingChainMountainIndices(std::int64_t yearBranch) noexcept;

// Rules by year stem.
[[nodiscard]] constexpr int suiDeStem(std::int64_t yearStem) noexcept;
[[nodiscard]] constexpr std::optional<std::string_view> suiDeMountain(std::int64_t yearStem) noexcept;
[[nodiscard]] constexpr int suiDeHeStem(std::int64_t yearStem) noexcept;
[[nodiscard]] constexpr std::optional<std::string_view> suiDeHeMountain(std::int64_t yearStem) noexcept;

// Day tests.
[[nodiscard]] constexpr bool isSuiPoDay(std::int64_t dayBranch, std::int64_t yearBranch) noexcept;
[[nodiscard]] constexpr bool isSuiDeDay(std::int64_t dayStem, std::int64_t yearStem) noexcept;
[[nodiscard]] constexpr bool isSuiDeHeDay(std::int64_t dayStem, std::int64_t yearStem) noexcept;

// Implementation

constexpr bool ThreeShas::contains(std::int64_t branch) const noexcept
{
    const int b = floorMod(branch, 12);
    return b == jieSha || b == zaiSha || b == suiSha;
}

constexpr int taiSuiBranch(std::int64_t yearBranch) noexcept
{
    return floorMod(yearBranch, 12);
}

constexpr std::string_view taiSuiMountain(std::int64_t yearBranch) noexcept
{
    return TwentyFourMountains::mountainOfBranch(yearBranch);
}

constexpr std::string_view taiSuiPalace(std::int64_t yearBranch) noexcept
{
    return TwentyFourMountains::trigram(yearBranch);
}

constexpr int suiPoBranch(std::int64_t yearBranch) noexcept
{
    return floorMod(floorMod(yearBranch, 12) + 6, 12);
}

constexpr std::string_view suiPoMountain(std::int64_t yearBranch) noexcept
{
    return TwentyFourMountains::mountainOfBranch(suiPoBranch(yearBranch));
}

constexpr int zaiShaBranch(std::int64_t yearBranch) noexcept
{
    const int group = floorMod(yearBranch, 4);   // 0 申子辰, 1 巳酉丑, 2 寅午戌, 3 亥卯未
    const int c = group == 0 ? 0 : 12 - 3 * group;
    return (c + 6) % 12;                          // c in [0, 12): non-negative
}

constexpr ThreeShas threeShas(std::int64_t yearBranch) noexcept
{
    const int z = zaiShaBranch(yearBranch);
    return {.jieSha = floorMod(z - 1, 12), .zaiSha = z, .suiSha = (z + 1) % 12};
}

constexpr int fuBingStem(std::int64_t yearBranch) noexcept
{
    // Before a branch mountain (odd index) always stands a stem mountain.
    return *TwentyFourMountains::stemOfMountain(2 * zaiShaBranch(yearBranch));
}

constexpr std::string_view fuBingMountain(std::int64_t yearBranch) noexcept
{
    return TwentyFourMountains::names[2 * zaiShaBranch(yearBranch)];
}

constexpr int daHuoStem(std::int64_t yearBranch) noexcept
{
    return *TwentyFourMountains::stemOfMountain((2 * zaiShaBranch(yearBranch) + 2) % 24);
}

constexpr std::string_view daHuoMountain(std::int64_t yearBranch) noexcept
{
    return TwentyFourMountains::names[(2 * zaiShaBranch(yearBranch) + 2) % 24];
}

constexpr std::array<int, 5> fuBingChainMountainIndices(std::int64_t yearBranch) noexcept
{
    const ThreeShas shas = threeShas(yearBranch);
    const int z2 = 2 * shas.zaiSha;   // in [0, 22]
    return {TwentyFourMountains::indexOfBranch(shas.jieSha), z2, z2 + 1, (z2 + 2) % 24,
            TwentyFourMountains::indexOfBranch(shas.suiSha)};
}

constexpr int suiDeStem(std::int64_t yearStem) noexcept
{
    return (floorMod(yearStem, 5) * 6) % 10;
}

constexpr std::optional<std::string_view> suiDeMountain(std::int64_t yearStem) noexcept
{
    return TwentyFourMountains::mountainOfStem(suiDeStem(yearStem));
}

constexpr int suiDeHeStem(std::int64_t yearStem) noexcept
{
    return (suiDeStem(yearStem) + 5) % 10;
}

constexpr std::optional<std::string_view> suiDeHeMountain(std::int64_t yearStem) noexcept
{
    return TwentyFourMountains::mountainOfStem(suiDeHeStem(yearStem));
}

constexpr bool isSuiPoDay(std::int64_t dayBranch, std::int64_t yearBranch) noexcept
{
    return floorMod(dayBranch, 12) == suiPoBranch(yearBranch);
}

constexpr bool isSuiDeDay(std::int64_t dayStem, std::int64_t yearStem) noexcept
{
    return floorMod(dayStem, 10) == suiDeStem(yearStem);
}

constexpr bool isSuiDeHeDay(std::int64_t dayStem, std::int64_t yearStem) noexcept
{
    return floorMod(dayStem, 10) == suiDeHeStem(yearStem);
}

constexpr YearSpiritSet spirits(std::int64_t yearIndex) noexcept
{
    const int i = floorMod(yearIndex, 60);
    const int b = i % 12;
    const int s = i % 10;
    return {
        .yearStem = s,
        .yearBranch = b,
        .taiSuiBranch = taiSuiBranch(b),
        .taiSuiMountain = taiSuiMountain(b),
        .taiSuiPalace = taiSuiPalace(b),
        .suiPoBranch = suiPoBranch(b),
        .suiPoMountain = suiPoMountain(b),
        .suiDeStem = suiDeStem(s),
        .suiDeMountain = suiDeMountain(s),
        .suiDeHeStem = suiDeHeStem(s),
        .suiDeHeMountain = suiDeHeMountain(s),
        .fuBingStem = fuBingStem(b),
        .fuBingMountain = fuBingMountain(b),
        .daHuoStem = daHuoStem(b),
        .daHuoMountain = daHuoMountain(b),
        .threeShas = threeShas(b),
    };
}

static_assert(zaiShaBranch(0) == 6 && zaiShaBranch(1) == 3 && zaiShaBranch(2) == 0 && zaiShaBranch(3) == 9);
static_assert(fuBingStem(0) == 2 && daHuoStem(0) == 3);   // 子 year: 丙 and 丁
static_assert(fuBingChainMountainIndices(2) == std::array{23, 0, 1, 2, 3});
static_assert(suiDeStem(0) == 0 && suiDeHeStem(0) == 5 && !suiDeHeMountain(0) && !suiDeMountain(4));

} // namespace CalendarCore::YearSpirits

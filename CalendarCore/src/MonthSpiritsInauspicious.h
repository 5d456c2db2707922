#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"
#include "IndexList.h"
#include "MonthSpiritsAuspicious.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/TextTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// The 36 inauspicious spirits of the month system. For each spirit and month the rules give a
// judgment: the day branches, the day stem, a stem with branches, or the sexagenary days it hits.
//
// Month branches are reduced mod 12 and day indices mod 60 (floorMod) before use. In the rules
// m is the month branch and e = (m − 2) mod 12 the month's place in the year (寅 0 ... 丑 11).
namespace CalendarCore::MonthSpiritsInauspicious {

enum class Spirit {
    monthEstablish, monthBreaker, monthLoathing, loathingOpposite, beckoningSway, monthPunishment,
    monthHarm, robberySha, disasterSha, monthSha, monthVoid, grandTime,
    heavenClerk, deathAir, deathSpirit, tianGang, heKui, grandSha,
    roamingDisaster, wangWang, returnTaboo, bloodTaboo, bloodBranch, nineKan,
    nineScorch, earthTally, earthOffice, earthSack, fiveEmptiness, eightWinds,
    waterDragon, fiveSeparations, doubledDay, repeatedDay, soleFire, heavenThief,
};

// Display names (raw values) in case order.
inline constexpr std::array<std::string_view, 36> spiritNames{
    "月建", "月破", "月厭", "厭對", "招搖", "月刑", "月害", "劫煞", "災煞", "月煞", "月虛", "大時",
    "天吏", "死氣", "死神", "天罡", "河魁", "大煞", "遊禍", "往亡", "歸忌", "血忌", "血支", "九坎",
    "九焦", "土符", "土府", "地囊", "五虛", "八風", "觸水龍", "五離", "重日", "復日", "獨火", "天賊",
};

} // namespace CalendarCore::MonthSpiritsInauspicious

namespace CalendarCore {

// Raw values are the display names; allCases is the case order of every output list.
template <>
struct EnumTraits<MonthSpiritsInauspicious::Spirit> {
    using Raw = std::string_view;
    static constexpr std::array allCases = [] {
        std::array<MonthSpiritsInauspicious::Spirit, MonthSpiritsInauspicious::spiritNames.size()> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<MonthSpiritsInauspicious::Spirit>(i);
        return out;
    }();
    static constexpr Raw rawValue(MonthSpiritsInauspicious::Spirit spirit) noexcept
    {
        return MonthSpiritsInauspicious::spiritNames[static_cast<std::size_t>(spirit)];
    }
};
static_assert(rawValuesAreUnique<MonthSpiritsInauspicious::Spirit>());

} // namespace CalendarCore

namespace CalendarCore::MonthSpiritsInauspicious {

// Which days a spirit hits in one month.
struct Judgment {
    struct Branches {            // the day branch is in the list
        IndexList branches;
        friend constexpr bool operator==(const Branches&, const Branches&) = default;
    };
    struct Stem {                // the day stem equals it
        int stem = 0;
        friend constexpr bool operator==(const Stem&, const Stem&) = default;
    };
    struct StemWithBranches {    // the day stem equals it and the day branch is in the list
        int stem = 0;
        IndexList branches;
        friend constexpr bool operator==(const StemWithBranches&, const StemWithBranches&) = default;
    };
    struct Sexagenary {          // the day's index is in the list
        IndexList indices;
        friend constexpr bool operator==(const Sexagenary&, const Sexagenary&) = default;
    };

    std::variant<Branches, Stem, StemWithBranches, Sexagenary> value;

    [[nodiscard]] constexpr bool hits(int daySexagenary) const noexcept;   // index in [0, 60)
    friend constexpr bool operator==(const Judgment&, const Judgment&) = default;
};

// The punishment branch of each branch: 子→卯, 丑→戌, 寅→巳, 卯→子, 辰→辰, 巳→申, 午→午, 未→丑,
// 申→寅, 酉→酉, 戌→未, 亥→亥.
inline constexpr std::array<int, 12> punishmentTable{3, 10, 5, 0, 4, 8, 6, 1, 2, 9, 7, 11};

// Spirits of a civil date in case order, from its almanac month branch and day index.
// Throws CalendarCoreError::yearOutOfRange for a year outside 1901-2100.
[[nodiscard]] std::vector<Spirit> spirits(CivilDate date);
// Every spirit that hits the day, in case order.
[[nodiscard]] std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenaryIndex);

[[nodiscard]] constexpr Judgment judgment(Spirit spirit, std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr bool isHit(Spirit spirit, std::int64_t monthBranch, std::int64_t daySexagenaryIndex) noexcept;
// The list when the judgment is a list of branches; absent for every other kind.
[[nodiscard]] constexpr std::optional<IndexList> targetBranches(Spirit spirit, std::int64_t monthBranch) noexcept;

// 戊 for 辰 戌, 己 for 丑 未; the yang stem of the element for 寅 巳 申 亥 (甲 丙 庚 壬) and the
// yin stem for 子 卯 午 酉 (癸 乙 丁 辛).
[[nodiscard]] constexpr int principalStem(std::int64_t branch) noexcept;
// spring 巳 酉 丑, summer 申 子 辰, autumn 亥 卯 未, winter 寅 午 戌.
[[nodiscard]] constexpr std::array<int, 3> seasonTriad(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tianGangBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int monthOrdinal(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int seasonIndex(std::int64_t monthBranch) noexcept;

// Implementation

namespace Detail {

// Last branch of the month's triple-harmony group, by m mod 4: 辰 丑 戌 未.
inline constexpr std::array<int, 4> groupBaseBranches{4, 1, 10, 7};
// 大煞 offsets and 歸忌 branches (丑 寅 子), by e mod 3.
inline constexpr std::array<int, 3> grandShaOffsets{10, 5, 6};
inline constexpr std::array<int, 3> returnTabooBranches{1, 2, 0};

// 地囊 days by e (寅 first).
inline constexpr std::array<std::array<std::string_view, 2>, 12> earthSackDayNames{{
    {"庚子", "庚午"}, {"癸未", "癸丑"}, {"甲子", "甲寅"}, {"己卯", "己丑"}, {"戊辰", "戊午"}, {"癸未", "癸巳"},
    {"丙寅", "丙申"}, {"丁卯", "丁巳"}, {"戊辰", "戊子"}, {"庚戌", "庚子"}, {"辛未", "辛酉"}, {"乙酉", "乙未"},
}};
inline constexpr std::array<std::string_view, 3> waterDragonDayNames{"丙子", "癸未", "癸丑"};

// Sexagenary index of a stem-branch name such as "甲子": the first index whose name matches.
constexpr std::optional<int> indexOfPillarName(std::string_view name) noexcept
{
    for (int i = 0; i < 60; ++i) {
        if (SexagenaryCycle::name(i) == name)
            return i;
    }
    return std::nullopt;
}

// Names that match no pillar are left out (every stored name matches).
template <std::size_t N>
constexpr IndexList indicesOfPillarNames(const std::array<std::string_view, N>& names) noexcept
{
    IndexList out;
    for (const std::string_view name : names) {
        if (const auto i = indexOfPillarName(name))
            out.push_back(*i);
    }
    return out;
}

constexpr Judgment branchList(std::initializer_list<int> branches) noexcept
{
    IndexList out;
    for (const int b : branches)
        out.push_back(floorMod(b, 12));
    return {Judgment::Branches{out}};
}

} // namespace Detail

constexpr bool Judgment::hits(int daySexagenary) const noexcept
{
    const int dayStem = daySexagenary % 10;
    const int dayBranch = daySexagenary % 12;
    if (const auto* j = std::get_if<Branches>(&value))
        return j->branches.contains(dayBranch);
    if (const auto* j = std::get_if<Stem>(&value))
        return j->stem == dayStem;
    if (const auto* j = std::get_if<StemWithBranches>(&value))
        return j->stem == dayStem && j->branches.contains(dayBranch);
    return std::get<Sexagenary>(value).indices.contains(daySexagenary);
}

constexpr int principalStem(std::int64_t branch) noexcept
{
    const int b = floorMod(branch, 12);
    const int element = static_cast<int>(MonthSpiritsAuspicious::elementOfBranch(b));
    switch (b % 3) {
    case 1: return 4 + b % 2;          // 丑 辰 未 戌: 戊 or 己
    case 2: return 2 * element;        // 寅 巳 申 亥: the yang stem
    default: return 2 * element + 1;   // 子 卯 午 酉: the yin stem
    }
}

constexpr std::array<int, 3> seasonTriad(std::int64_t monthBranch) noexcept
{
    const int e = floorMod(floorMod(monthBranch, 12) - 2, 12);
    const int s = e - e % 3;
    return {(s + 5) % 12, (s + 9) % 12, (s + 1) % 12};
}

constexpr int tianGangBranch(std::int64_t monthBranch) noexcept
{
    const int m = floorMod(monthBranch, 12);
    if (m % 2 == 1)
        return floorMod(m - 3, 12);
    return m < 9 ? m + 3 : m - 9;
}

constexpr int monthOrdinal(std::int64_t monthBranch) noexcept
{
    return MonthSpiritsAuspicious::monthOrdinal(monthBranch);
}

constexpr int seasonIndex(std::int64_t monthBranch) noexcept
{
    return MonthSpiritsAuspicious::season(monthBranch);
}

constexpr Judgment judgment(Spirit spirit, std::int64_t monthBranch) noexcept
{
    using Detail::branchList;
    const int m = floorMod(monthBranch, 12);
    const int e = floorMod(m - 2, 12);
    const int b = Detail::groupBaseBranches[m % 4];
    const int f = e / 4 + 3 * (e % 4);
    const int s = e - e % 3;

    switch (spirit) {
    case Spirit::monthEstablish:
    case Spirit::earthOffice: return branchList({m});
    case Spirit::monthBreaker: return branchList({m + 6});
    case Spirit::monthLoathing: return branchList({-m});
    case Spirit::loathingOpposite:
    case Spirit::beckoningSway: return branchList({6 - m});
    case Spirit::monthPunishment: return branchList({punishmentTable[m]});
    case Spirit::monthHarm:
    case Spirit::soleFire: return branchList({7 - m});
    case Spirit::robberySha: return branchList({b + 1});
    case Spirit::disasterSha: return branchList({b + 2});
    case Spirit::monthSha:
    case Spirit::monthVoid: return branchList({b + 3});
    case Spirit::grandTime: return branchList({b + 5});
    case Spirit::heavenClerk: return branchList({b + 11});
    case Spirit::deathAir: return branchList({m + 4});
    case Spirit::deathSpirit: return branchList({m + 3});
    case Spirit::tianGang: return branchList({tianGangBranch(m)});
    case Spirit::heKui: return branchList({tianGangBranch(m) + 6});
    case Spirit::grandSha: return branchList({Detail::grandShaOffsets[e % 3] - s});
    case Spirit::roamingDisaster: return branchList({5 - 3 * e});
    case Spirit::wangWang: return branchList({f + 2});
    case Spirit::returnTaboo: return branchList({Detail::returnTabooBranches[e % 3]});
    case Spirit::bloodTaboo: return branchList({e / 2 + 1 + (e % 2 == 1 ? 6 : 0)});
    case Spirit::bloodBranch: return branchList({m - 1});
    case Spirit::nineKan:
    case Spirit::nineScorch: return branchList({4 - f});
    case Spirit::earthTally: return branchList({e / 3 + 4 * (e % 3) + 1});
    case Spirit::earthSack:
        return {Judgment::Sexagenary{Detail::indicesOfPillarNames(Detail::earthSackDayNames[e])}};
    case Spirit::fiveEmptiness: {
        const auto triad = seasonTriad(m);
        return branchList({triad[0], triad[1], triad[2]});
    }
    case Spirit::eightWinds:
        return {Judgment::StemWithBranches{(e / 3) % 2 == 0 ? 3 : 0, {(s + 1) % 12, (s + 5) % 12}}};
    case Spirit::waterDragon: return {Judgment::Sexagenary{Detail::indicesOfPillarNames(Detail::waterDragonDayNames)}};
    case Spirit::fiveSeparations: return branchList({8, 9});
    case Spirit::doubledDay: return branchList({5, 11});
    case Spirit::repeatedDay: return {Judgment::Stem{principalStem(m)}};
    case Spirit::heavenThief: return branchList({3 - m});
    }
    return {};
}

constexpr bool isHit(Spirit spirit, std::int64_t monthBranch, std::int64_t daySexagenaryIndex) noexcept
{
    return judgment(spirit, monthBranch).hits(floorMod(daySexagenaryIndex, 60));
}

constexpr std::optional<IndexList> targetBranches(Spirit spirit, std::int64_t monthBranch) noexcept
{
    const Judgment j = judgment(spirit, monthBranch);
    if (const auto* branches = std::get_if<Judgment::Branches>(&j.value))
        return branches->branches;
    return std::nullopt;
}

static_assert(rawValue(Spirit::waterDragon) == "觸水龍" && fromRawValue<Spirit>("觸水龍") == Spirit::waterDragon);
static_assert(judgment(Spirit::waterDragon, 0) == Judgment{Judgment::Sexagenary{{12, 19, 49}}});
static_assert(judgment(Spirit::bloodTaboo, 1) == Judgment{Judgment::Branches{{0}}});
static_assert(principalStem(4) == 4 && principalStem(1) == 5 && principalStem(2) == 0 && principalStem(0) == 9);

} // namespace CalendarCore::MonthSpiritsInauspicious

#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/DeterministicSystems.h"
#include "IndexList.h"
#include "MonthSpiritsAuspicious.h"
#include "MonthSpiritsInauspicious.h"
#include "CalendarCore/TextTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Day-level marks that follow from the day's sexagenary index, the season, the lunar day or the
// solar terms: 復日, 重日, 月忌日, 三娘煞, 四離 / 四絕, 觸水龍, 八風, 五離, 四廢, 四忌, 四窮, 四耗,
// 天轉 and 地轉.
//
// Branches are reduced mod 12, sexagenary indices mod 60 and seasons mod 4 (floorMod) before use.
// Seasons: 0 spring (寅卯辰), 1 summer (巳午未), 2 autumn (申酉戌), 3 winter (亥子丑). Element codes:
// 0 wood, 1 fire, 2 earth, 3 metal, 4 water.
namespace CalendarCore::DayCycleSpirits {

inline constexpr std::array<std::string_view, 5> elements{"木", "火", "土", "金", "水"};
inline constexpr std::array<std::string_view, 7> sevenLuminaries{"木", "金", "土", "日", "月", "火", "水"};

// The fourteen auspicious mansions, in mansion order.
inline constexpr std::array<std::string_view, 14> auspiciousMansions{
    "角", "房", "尾", "箕", "斗", "室", "壁", "婁", "胃", "畢", "參", "井", "張", "軫",
};

inline constexpr std::array<int, 6> sanNiangShaDays{3, 7, 13, 18, 22, 27};
inline constexpr std::array<int, 3> chuShuiLongIndices{12, 19, 49};   // 丙子 癸未 癸丑
inline constexpr std::array<int, 4> tianZhuanStems{1, 2, 7, 8};       // 乙 丙 辛 壬, by season
inline constexpr std::array<int, 4> diZhuanStems{7, 4, 9, 2};         // 辛 戊 癸 丙, by season

// The mansions not in auspiciousMansions, in mansion order.
[[nodiscard]] constexpr std::array<std::string_view, 14> inauspiciousMansions() noexcept;

// Marks of a civil date in their fixed order. `lunarDay` (1-30) adds 月忌日 and 三娘煞 when given.
// Throws CalendarCoreError::yearOutOfRange for a year outside 1901-2100.
[[nodiscard]] std::vector<std::string_view> spirits(CivilDate date,
                                                    std::optional<std::int64_t> lunarDay);

// The same marks from what they depend on, for a caller that has these at hand: the month branch, the
// day's place in the 60-day cycle (0 ... 59), the lunar day and the eve mark (separationOrTermination).
class Marks {
public:
    static constexpr std::size_t capacity = 14;   // every mark at most once

    [[nodiscard]] const std::string_view* begin() const noexcept { return m_names.data(); }
    [[nodiscard]] const std::string_view* end() const noexcept { return m_names.data() + m_count; }
    void add(std::string_view name) noexcept { m_names[m_count++] = name; }

private:
    std::array<std::string_view, capacity> m_names{};
    std::size_t m_count = 0;
};
[[nodiscard]] Marks marks(int monthBranch, int dayIndex, std::optional<std::int64_t> lunarDay,
                          std::optional<std::string_view> eve) noexcept;

// Element and season functions.
[[nodiscard]] constexpr int elementOfBranch(std::int64_t branch) noexcept;
[[nodiscard]] constexpr int elementOfStem(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int principalStem(std::int64_t branch) noexcept;
// Like principalStem, but 子 and 午 take the stem of their own polarity: 子 壬, 午 丙, 卯 乙, 酉 辛.
[[nodiscard]] constexpr int sameQiStem(std::int64_t branch) noexcept;
[[nodiscard]] constexpr std::optional<int> sexagenaryIndex(std::int64_t stem, std::int64_t branch) noexcept;
[[nodiscard]] constexpr int season(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr std::array<int, 3> threeMeetingBranches(std::int64_t season) noexcept;
[[nodiscard]] constexpr int prosperousBranch(std::int64_t season) noexcept;

struct StemPair {
    int yang = 0;
    int yin = 0;
    friend constexpr bool operator==(const StemPair&, const StemPair&) = default;
};
[[nodiscard]] constexpr StemPair prosperousStems(std::int64_t season) noexcept;

// Mansions and luminaries.
[[nodiscard]] constexpr std::string_view luminary(std::int64_t mansionIndex) noexcept;
// "吉" when the date's mansion is auspicious, else "凶".
[[nodiscard]] std::string_view mansionLuck(CivilDate date);
[[nodiscard]] bool isAuspiciousMansion(CivilDate date);

// Single day tests.
[[nodiscard]] constexpr bool isFuRi(std::int64_t monthBranch, std::int64_t dayStem) noexcept;
[[nodiscard]] constexpr bool isChongRi(std::int64_t dayBranch) noexcept;
[[nodiscard]] constexpr bool isWuLi(std::int64_t dayBranch) noexcept;
[[nodiscard]] constexpr bool isYueJiRi(std::int64_t lunarDay) noexcept;
[[nodiscard]] constexpr bool isSanNiangSha(std::int64_t lunarDay) noexcept;
[[nodiscard]] constexpr bool isChuShuiLong(std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr IndexList baFengIndices(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isBaFeng(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr IndexList siFeiIndices(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isSiFei(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr std::optional<int> siJiIndex(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isSiJi(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr std::optional<int> siQiongIndex(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isSiQiong(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr int siHaoIndex(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isSiHao(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr std::optional<int> tianZhuanIndex(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isTianZhuan(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr std::optional<int> diZhuanIndex(std::int64_t season) noexcept;
[[nodiscard]] constexpr bool isDiZhuan(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept;

// The same operation as DeterministicSystems::separationOrTermination.
[[nodiscard]] std::optional<std::string_view> separationOrTermination(CivilDate date) noexcept;

// Implementation

namespace Detail {

// Element of each season: wood, fire, metal, water.
inline constexpr std::array<int, 4> seasonElements{0, 1, 3, 4};

template <std::size_t N>
constexpr bool holds(const std::array<int, N>& values, int value) noexcept
{
    for (const int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

} // namespace Detail

constexpr std::array<std::string_view, 14> inauspiciousMansions() noexcept
{
    std::array<std::string_view, 14> out{};
    std::size_t n = 0;
    for (const std::string_view mansion : DeterministicSystems::twentyEightMansions) {
        if (!TextTables::indexOf(auspiciousMansions, mansion) && n < out.size())
            out[n++] = mansion;
    }
    return out;
}

static_assert(TextTables::allDistinct(auspiciousMansions));
static_assert(TextTables::allDistinct(inauspiciousMansions()) && inauspiciousMansions()[13] == "翼");

constexpr int elementOfBranch(std::int64_t branch) noexcept
{
    return static_cast<int>(MonthSpiritsAuspicious::elementOfBranch(branch));
}

constexpr int elementOfStem(std::int64_t stem) noexcept
{
    return floorMod(stem, 10) / 2;
}

constexpr int principalStem(std::int64_t branch) noexcept
{
    return MonthSpiritsInauspicious::principalStem(branch);
}

constexpr int sameQiStem(std::int64_t branch) noexcept
{
    const int b = floorMod(branch, 12);
    if (b % 3 == 1)   // 丑 辰 未 戌
        return principalStem(b);
    return 2 * elementOfBranch(b) + b % 2;
}

constexpr std::optional<int> sexagenaryIndex(std::int64_t stem, std::int64_t branch) noexcept
{
    return MonthSpiritsAuspicious::sexagenaryIndex(stem, branch);
}

constexpr int season(std::int64_t monthBranch) noexcept
{
    return MonthSpiritsAuspicious::season(monthBranch);
}

constexpr std::array<int, 3> threeMeetingBranches(std::int64_t season) noexcept
{
    const int s = floorMod(season, 4);
    return {(3 * s + 2) % 12, (3 * s + 3) % 12, (3 * s + 4) % 12};
}

constexpr int prosperousBranch(std::int64_t season) noexcept
{
    return (3 * floorMod(season, 4) + 3) % 12;
}

constexpr StemPair prosperousStems(std::int64_t season) noexcept
{
    const int element = Detail::seasonElements[floorMod(season, 4)];
    return {.yang = 2 * element, .yin = 2 * element + 1};
}

constexpr std::string_view luminary(std::int64_t mansionIndex) noexcept
{
    return sevenLuminaries[floorMod(mansionIndex, 7)];
}

constexpr bool isFuRi(std::int64_t monthBranch, std::int64_t dayStem) noexcept
{
    return floorMod(dayStem, 10) == principalStem(monthBranch);
}

constexpr bool isChongRi(std::int64_t dayBranch) noexcept
{
    const int b = floorMod(dayBranch, 12);
    return b == 5 || b == 11;   // 巳 亥
}

constexpr bool isWuLi(std::int64_t dayBranch) noexcept
{
    const int b = floorMod(dayBranch, 12);
    return b == 8 || b == 9;   // 申 酉
}

constexpr bool isYueJiRi(std::int64_t lunarDay) noexcept
{
    return lunarDay == 5 || lunarDay == 14 || lunarDay == 23;
}

constexpr bool isSanNiangSha(std::int64_t lunarDay) noexcept
{
    return lunarDay >= 0 && lunarDay <= 30 && Detail::holds(sanNiangShaDays, int(lunarDay));
}

constexpr bool isChuShuiLong(std::int64_t sexagenaryIndex) noexcept
{
    return Detail::holds(chuShuiLongIndices, floorMod(sexagenaryIndex, 60));
}

constexpr IndexList baFengIndices(std::int64_t season) noexcept
{
    const int s = floorMod(season, 4);
    const int stem = s % 2 == 0 ? 3 : 0;   // 丁 or 甲
    IndexList out;
    for (const int branch : {(3 * s + 1) % 12, (3 * s + 5) % 12}) {
        if (const auto i = sexagenaryIndex(stem, branch))
            out.push_back(*i);
    }
    return out;
}

constexpr bool isBaFeng(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return baFengIndices(season(monthBranch)).contains(floorMod(sexagenaryIndex, 60));
}

constexpr IndexList siFeiIndices(std::int64_t season) noexcept
{
    const int s = floorMod(season, 4);
    IndexList out;
    for (const int branch : {(3 * s + 8) % 12, (3 * s + 9) % 12}) {
        if (const auto i = sexagenaryIndex(sameQiStem(branch), branch))
            out.push_back(*i);
    }
    return out;
}

constexpr bool isSiFei(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return siFeiIndices(season(monthBranch)).contains(floorMod(sexagenaryIndex, 60));
}

constexpr std::optional<int> siJiIndex(std::int64_t season) noexcept
{
    return sexagenaryIndex(prosperousStems(season).yang, 0);   // with 子
}

constexpr bool isSiJi(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return siJiIndex(season(monthBranch)) == floorMod(sexagenaryIndex, 60);
}

constexpr std::optional<int> siQiongIndex(std::int64_t season) noexcept
{
    return sexagenaryIndex(prosperousStems(season).yin, 11);   // with 亥
}

constexpr bool isSiQiong(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return siQiongIndex(season(monthBranch)) == floorMod(sexagenaryIndex, 60);
}

constexpr int siHaoIndex(std::int64_t season) noexcept
{
    return 3 * floorMod(season, 4) + 48;
}

constexpr bool isSiHao(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return siHaoIndex(season(monthBranch)) == floorMod(sexagenaryIndex, 60);
}

constexpr std::optional<int> tianZhuanIndex(std::int64_t season) noexcept
{
    return sexagenaryIndex(tianZhuanStems[floorMod(season, 4)], prosperousBranch(season));
}

constexpr bool isTianZhuan(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return tianZhuanIndex(season(monthBranch)) == floorMod(sexagenaryIndex, 60);
}

constexpr std::optional<int> diZhuanIndex(std::int64_t season) noexcept
{
    return sexagenaryIndex(diZhuanStems[floorMod(season, 4)], prosperousBranch(season));
}

constexpr bool isDiZhuan(std::int64_t monthBranch, std::int64_t sexagenaryIndex) noexcept
{
    return diZhuanIndex(season(monthBranch)) == floorMod(sexagenaryIndex, 60);
}

static_assert(baFengIndices(0) == IndexList{13, 53} && baFengIndices(3) == IndexList{10, 50});
static_assert(siFeiIndices(1) == IndexList{59, 48} && siFeiIndices(3) == IndexList{53, 42});
static_assert(siJiIndex(2) == 36 && siQiongIndex(0) == 11 && siHaoIndex(3) == 57);
static_assert(tianZhuanIndex(0) == 51 && diZhuanIndex(2) == 9);

} // namespace CalendarCore::DayCycleSpirits

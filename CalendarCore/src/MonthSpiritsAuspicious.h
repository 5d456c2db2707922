/*
 * Decides by index arithmetic which spirits fall on a day, given the month branch and the day's
 * place in the 60-day cycle. Small helpers turn the month into a season, an element or a harmony
 * group; the rule functions build their targets from these or from short tables, and isActive
 * compares the target with the day's stem and branch. The counting functions run isActive over the
 * whole grid. The rules are constexpr and keep no state, so the assertions at the end test them
 * during compilation.
 */
#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"
#include "IndexList.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/TextTables.h"
#include "TwentyFourMountains.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The 33 auspicious spirits of the month system. Each is a rule from the month branch to a
// target: a day stem, a day branch, a set of stems or branches, or one sexagenary day.
//
// Month branches are reduced mod 12 and day indices mod 60 (floorMod) before use; the month 寅
// (2) is the first of the year.
namespace CalendarCore::MonthSpiritsAuspicious {

// The position of a case is its index into spiritNames, its place in every output list and its bit
// in MonthDayCells. A new case therefore needs its name at the same position, and a rule in
// isActive.
enum class Spirit {
    tianDe, yueDe, tianDeHe, yueDeHe, tianYuan, yueEn, siXiang, shiDe, tianShe, sanHe, liuHe,
    linRi, yiMa, tianHou, tianWu, tianCang, yaoAn, yuYu, jinTang, jingAn, puHu, fuSheng,
    shengXin, yiHou, xuShi, muCang, yangDe, yinDe, wangRi, guanRi, shouRi, xiangRi, minRi,
};

// Display names (raw values) in case order.
inline constexpr std::array<std::string_view, 33> spiritNames{
    "天德", "月德", "天德合", "月德合", "天願", "月恩", "四相", "時德", "天赦", "三合", "六合",
    "臨日", "驛馬", "天后", "天巫", "天倉", "要安", "玉宇", "金堂", "敬安", "普護", "福生",
    "聖心", "益後", "續世", "母倉", "陽德", "陰德", "王日", "官日", "守日", "相日", "民日",
};

// The numbers take part in the arithmetic: adding 1 mod 5 gives the element generated next, and
// twice the number is the element's first stem.
enum class Element { wood = 0, fire = 1, earth = 2, metal = 3, water = 4 };

// wood → fire → earth → metal → water → wood, and the way back.
[[nodiscard]] constexpr Element generates(Element element) noexcept;
[[nodiscard]] constexpr Element generatedBy(Element element) noexcept;

} // namespace CalendarCore::MonthSpiritsAuspicious

namespace CalendarCore {

// Raw values are the display names; allCases is the case order of every output list.
template <>
struct EnumTraits<MonthSpiritsAuspicious::Spirit> {
    using Raw = std::string_view;
    // The cases are made by casting 0, 1, 2 and so on, which holds only while the enumerators have
    // no explicit values and match spiritNames in number.
    static constexpr std::array allCases = [] {
        std::array<MonthSpiritsAuspicious::Spirit, MonthSpiritsAuspicious::spiritNames.size()> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<MonthSpiritsAuspicious::Spirit>(i);
        return out;
    }();
    static constexpr Raw rawValue(MonthSpiritsAuspicious::Spirit spirit) noexcept
    {
        // The enumerator must be one of the declared cases, because the array access is not
        // range-checked.
        return MonthSpiritsAuspicious::spiritNames[static_cast<std::size_t>(spirit)];
    }
};
// Names serve as raw values, so two equal ones would leave a lookup by name unable to tell the
// cases apart.
static_assert(rawValuesAreUnique<MonthSpiritsAuspicious::Spirit>());

template <>
struct EnumTraits<MonthSpiritsAuspicious::Element> {
    using Raw = std::int64_t;
    static constexpr std::array allCases{MonthSpiritsAuspicious::Element::wood, MonthSpiritsAuspicious::Element::fire,
                                         MonthSpiritsAuspicious::Element::earth, MonthSpiritsAuspicious::Element::metal,
                                         MonthSpiritsAuspicious::Element::water};
    static constexpr Raw rawValue(MonthSpiritsAuspicious::Element element) noexcept
    {
        return static_cast<Raw>(element);
    }
};
static_assert(rawValuesAreUnique<MonthSpiritsAuspicious::Element>());

} // namespace CalendarCore

namespace CalendarCore::MonthSpiritsAuspicious {

// Where a one-target rule points: a day stem or a day branch.
struct Target {
    // The kind is needed because stem and branch numbers overlap: index 3 is 丁 as a stem and 卯 as
    // a branch.
    enum class Kind { stem, branch };
    Kind kind = Kind::stem;
    // Runs 0-9 for a stem and 0-11 for a branch; the factories below do not reduce it.
    int index = 0;

    [[nodiscard]] static constexpr Target stem(int index) noexcept { return {Kind::stem, index}; }
    [[nodiscard]] static constexpr Target branch(int index) noexcept { return {Kind::branch, index}; }
    friend constexpr bool operator==(const Target&, const Target&) = default;
};

// A stem and a branch that must both match. They need equal parity to name a day of the cycle, as
// the four 天赦 pairs have: they are days 14, 30, 44 and 0.
struct DayPillar {
    int stem = 0;
    int branch = 0;
    friend constexpr bool operator==(const DayPillar&, const DayPillar&) = default;
};

// 時德 branch by season: 午 辰 子 寅.
inline constexpr std::array<int, 4> shiDeBranches{6, 4, 0, 2};
// 天赦 day by season: 戊寅, 甲午, 戊申, 甲子.
inline constexpr std::array<DayPillar, 4> tianSheDayPillars{{{4, 2}, {0, 6}, {4, 8}, {0, 0}}};
// The other reading of 天后, by month branch mod 4: 亥 寅 巳 申 (offered, not used by isActive).
inline constexpr std::array<int, 4> alternativeTianHouTable{11, 2, 5, 8};

// Branch offsets of the 要安 family from the 要安 branch, and of the 王日 series from the 王日 branch.
struct SpiritOffset {
    Spirit spirit;
    // Steps forward from the base branch, added mod 12 by the family functions.
    int offset;
};
// Steps 3, 4 and 8 belong to no spirit of this family, so in a given month its nine spirits take
// nine different branches.
inline constexpr std::array<SpiritOffset, 9> yaoAnFamilyOffsets{{
    {Spirit::yaoAn, 0}, {Spirit::yuYu, 1}, {Spirit::jinTang, 2}, {Spirit::jingAn, 5}, {Spirit::puHu, 6},
    {Spirit::fuSheng, 7}, {Spirit::shengXin, 9}, {Spirit::yiHou, 10}, {Spirit::xuShi, 11},
}};
// Five consecutive branches from the first of the season: in spring 寅 卯 辰 巳 午, the last two
// reaching into summer's branches.
inline constexpr std::array<SpiritOffset, 5> wangRiSeriesOffsets{{
    {Spirit::wangRi, 0}, {Spirit::guanRi, 1}, {Spirit::shouRi, 2}, {Spirit::xiangRi, 3}, {Spirit::minRi, 4},
}};

// Spirits of a civil date in case order, from its almanac month branch and day index.
// Throws CalendarCoreError::yearOutOfRange for a year outside 1901-2100.
[[nodiscard]] std::vector<Spirit> spirits(CivilDate date);
// Every spirit active on the day, in case order.
[[nodiscard]] std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenary);
// The body follows further down, and constant evaluation needs it, so assertions that call a rule
// have to stand after the definitions.
[[nodiscard]] constexpr bool isActive(Spirit spirit, std::int64_t monthBranch, std::int64_t daySexagenary) noexcept;
// Active (month, day) pairs out of 12 × 60, and active days of one month out of 60.
[[nodiscard]] constexpr int gridCount(Spirit spirit) noexcept;
[[nodiscard]] constexpr int perMonthCount(Spirit spirit, std::int64_t monthBranch) noexcept;

// Month and element functions.
[[nodiscard]] constexpr int monthOrdinal(std::int64_t monthBranch) noexcept;   // 寅 1 ... 丑 12
[[nodiscard]] constexpr int season(std::int64_t monthBranch) noexcept;         // 0 spring ... 3 winter
[[nodiscard]] constexpr Element elementOfBranch(std::int64_t branch) noexcept;
[[nodiscard]] constexpr Element elementOfStem(std::int64_t stem) noexcept;
[[nodiscard]] constexpr int stemOfElement(Element element, bool yang) noexcept;
[[nodiscard]] constexpr std::array<int, 3> tripleHarmonyGroup(std::int64_t branch) noexcept;
[[nodiscard]] constexpr int tripleHarmonyBirthBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tripleHarmonyPeakBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int seasonPeakBranch(std::int64_t monthBranch) noexcept;
// Absent when stem and branch differ in parity (no such pillar).
[[nodiscard]] constexpr std::optional<int> sexagenaryIndex(std::int64_t stem, std::int64_t branch) noexcept;

// Single rules: the target each spirit's test uses.
[[nodiscard]] constexpr std::optional<Target> tianDeTarget(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr std::optional<int> tianDeHeStem(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yueDeStem(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yueDeHeStem(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tianYuanSexagenary(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yueEnStem(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr std::array<int, 2> siXiangStems(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int shiDeBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr DayPillar tianShePillar(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr std::array<int, 2> sanHeBranches(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int liuHeBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int linRiBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yiMaBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tianHouBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int alternativeTianHouBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tianWuBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int tianCangBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yaoAnBranch(std::int64_t monthBranch) noexcept;
// Absent for a spirit outside the 要安 family.
[[nodiscard]] constexpr std::optional<int> yaoAnFamilyBranch(Spirit spirit, std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr IndexList muCangBranches(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yangDeBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int yinDeBranch(std::int64_t monthBranch) noexcept;
[[nodiscard]] constexpr int wangRiBranch(std::int64_t monthBranch) noexcept;
// Absent for a spirit outside the 王日 series.
[[nodiscard]] constexpr std::optional<int> wangRiSeriesBranch(Spirit spirit, std::int64_t monthBranch) noexcept;

// Implementation

namespace Detail {

// The first matching row wins. An empty result means that the spirit is not in this table, which
// differs from offset 0, the base spirit itself.
template <std::size_t N>
constexpr std::optional<int> offsetOf(const std::array<SpiritOffset, N>& rows, Spirit spirit) noexcept
{
    for (const SpiritOffset& row : rows) {
        if (row.spirit == spirit)
            return row.offset;
    }
    return std::nullopt;
}

// 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
inline constexpr std::array<Element, 12> branchElements{
    Element::water, Element::earth, Element::wood, Element::wood,  Element::earth, Element::fire,
    Element::fire,  Element::earth, Element::metal, Element::metal, Element::earth, Element::water,
};

// The key column of an offset table, for the duplicate-key check.
template <std::size_t N>
constexpr std::array<Spirit, N> spiritsOf(const std::array<SpiritOffset, N>& rows) noexcept
{
    std::array<Spirit, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = rows[i].spirit;
    return out;
}

} // namespace Detail

// A spirit listed twice would have its second offset silently ignored by offsetOf; these checks
// stop the build instead.
static_assert(TextTables::allDistinct(Detail::spiritsOf(yaoAnFamilyOffsets)));
static_assert(TextTables::allDistinct(Detail::spiritsOf(wangRiSeriesOffsets)));

constexpr Element generates(Element element) noexcept
{
    return static_cast<Element>((static_cast<int>(element) + 1) % 5);
}

// Adding 4 is one step back mod 5 without a negative remainder: wood (0) gives water (4).
constexpr Element generatedBy(Element element) noexcept
{
    return static_cast<Element>((static_cast<int>(element) + 4) % 5);
}

// Subtracting 2 puts 寅 at 0, and floorMod wraps the two branches before it: 丑 (1) becomes -1, then
// 11, then ordinal 12.
constexpr int monthOrdinal(std::int64_t monthBranch) noexcept
{
    return floorMod(floorMod(monthBranch, 12) - 2, 12) + 1;
}

// Three months to a season counted from 寅: 辰 (4) gives 2 / 3 = 0, while 子 (0) gives 10 / 3 = 3,
// winter.
constexpr int season(std::int64_t monthBranch) noexcept
{
    return floorMod(floorMod(monthBranch, 12) - 2, 12) / 3;
}

constexpr Element elementOfBranch(std::int64_t branch) noexcept
{
    return Detail::branchElements[floorMod(branch, 12)];
}

// Stems go in pairs, two to an element: 6 and 7 are both metal (3).
constexpr Element elementOfStem(std::int64_t stem) noexcept
{
    return static_cast<Element>(floorMod(stem, 10) / 2);
}

// The inverse of elementOfStem, with the even stem of the pair as yang: metal gives 6 for yang and
// 7 for yin.
constexpr int stemOfElement(Element element, bool yang) noexcept
{
    return 2 * static_cast<int>(element) + (yang ? 0 : 1);
}

// Branches four apart share a group, returned in ascending order: 午 (6) has remainder 2 and gives
// 2, 6, 10.
constexpr std::array<int, 3> tripleHarmonyGroup(std::int64_t branch) noexcept
{
    const int first = floorMod(branch, 4);
    return {first, first + 4, first + 8};
}

constexpr int tripleHarmonyBirthBranch(std::int64_t monthBranch) noexcept
{
    // Indexed by the remainder mod 4 that names the group; each entry is itself a member of that
    // group, for example 8 % 4 = 0.
    constexpr std::array<int, 4> birth{8, 5, 2, 11};   // 申 巳 寅 亥
    return birth[floorMod(monthBranch, 4)];
}

constexpr int tripleHarmonyPeakBranch(std::int64_t monthBranch) noexcept
{
    // Same index as the birth table, so the two must keep the same group order.
    constexpr std::array<int, 4> peak{0, 9, 6, 3};   // 子 酉 午 卯
    return peak[floorMod(monthBranch, 4)];
}

constexpr int seasonPeakBranch(std::int64_t monthBranch) noexcept
{
    const int x = floorMod(floorMod(monthBranch, 12) - 2, 12);
    // Rounding x down to its season start and adding 3 gives the middle branch. For 辰 x is 2,
    // giving 3 (卯); for 子 x is 10, and 9 + 3 wraps to 0.
    return (x - x % 3 + 3) % 12;
}

constexpr std::optional<int> sexagenaryIndex(std::int64_t stem, std::int64_t branch) noexcept
{
    const int s = floorMod(stem, 10);
    const int b = floorMod(branch, 12);
    // Both cycles have even length, so stem and branch change parity together each day and a mixed
    // pair does not occur.
    if (s % 2 != b % 2)
        return std::nullopt;
    return SexagenaryCycle::indexOf(s, b);
}

// Finds the month's mountain on the ring of 24, then looks its name up among the branches and
// stems to learn which kind of target it is.
constexpr std::optional<Target> tianDeTarget(std::int64_t monthBranch) noexcept
{
    const int m = floorMod(monthBranch, 12);
    constexpr std::array<int, 3> shift{10, 15, 9};   // by m mod 3
    // Month 寅 (2) takes shift 9 and reaches position 5 + 9 = 14, a stem; month 卯 (3) takes shift
    // 10 and reaches 7 + 10 = 17, a branch. The first assertions at the end pin both.
    const std::string_view mountain = TwentyFourMountains::names[(2 * m + 1 + shift[m % 3]) % 24];
    if (const auto b = TextTables::indexOf(SexagenaryCycle::branches, mountain))
        return Target::branch(*b);
    if (const auto s = TextTables::indexOf(SexagenaryCycle::stems, mountain))
        return Target::stem(*s);
    return std::nullopt;   // a trigram mountain: no day carries it
}

// The partner stem stands five places on: month 寅 has stem 3, so the result is 8. A branch target
// has no such partner, which leaves the month without this spirit.
constexpr std::optional<int> tianDeHeStem(std::int64_t monthBranch) noexcept
{
    const auto target = tianDeTarget(monthBranch);
    if (!target || target->kind != Target::Kind::stem)
        return std::nullopt;
    return (target->index + 5) % 10;
}

constexpr int yueDeStem(std::int64_t monthBranch) noexcept
{
    // Doubling the element number picks its yang stem. Month 寅 has peak 午, fire (1), hence stem 2
    // (丙). The four peaks cover every element but earth, so stem 4 does not come up.
    return 2 * static_cast<int>(elementOfBranch(tripleHarmonyPeakBranch(monthBranch)));
}

constexpr int yueDeHeStem(std::int64_t monthBranch) noexcept
{
    // Five on from an even stem is an odd one: 2 gives 7, and 8 wraps to 3.
    return (yueDeStem(monthBranch) + 5) % 10;
}

constexpr int tianYuanSexagenary(std::int64_t monthBranch) noexcept
{
    const int x = floorMod(floorMod(monthBranch, 12) - 2, 12);
    // From the second month on the day advances by 11: x = 1 gives 10, x = 2 gives 21, and x = 11
    // gives 120, which wraps to 0. At x = 0 the formula would give 59, so the first month has its
    // own value, 11.
    return x == 0 ? 11 : floorMod(11 * x - 1, 60);
}

constexpr int yueEnStem(std::int64_t monthBranch) noexcept
{
    const int m = floorMod(monthBranch, 12);
    const int p = m % 2;
    // The last month of each season takes the metal pair, 6 or 7 by parity, and leaves the season
    // table aside.
    if (m % 3 == 1)   // 丑 辰 未 戌
        return 6 + p;
    constexpr std::array<int, 4> base{2, 4, 8, 0};   // by season
    // Parity chooses within the season's pair: 寅 (2) gives 2 + 0 and 卯 (3) gives 2 + 1.
    return base[season(m)] + p;
}

constexpr std::array<int, 2> siXiangStems(std::int64_t monthBranch) noexcept
{
    // Uses the element that the season's own element generates. Spring is wood, which generates
    // fire, so the stems are 2 and 3; winter's water generates wood, so they are 0 and 1.
    const int t = 2 * static_cast<int>(generates(elementOfBranch(seasonPeakBranch(monthBranch))));
    return {t, t + 1};
}

constexpr int shiDeBranch(std::int64_t monthBranch) noexcept
{
    return shiDeBranches[season(monthBranch)];
}

constexpr DayPillar tianShePillar(std::int64_t monthBranch) noexcept
{
    return tianSheDayPillars[season(monthBranch)];
}

constexpr std::array<int, 2> sanHeBranches(std::int64_t monthBranch) noexcept
{
    // The month must be reduced before the loop: only then does it equal one member of its group,
    // leaving exactly two for the array. Month 6 leaves 2 and 10.
    const int m = floorMod(monthBranch, 12);
    std::array<int, 2> out{};
    std::size_t n = 0;
    for (const int b : tripleHarmonyGroup(m)) {
        if (b != m)
            out[n++] = b;
    }
    return out;
}

constexpr int liuHeBranch(std::int64_t monthBranch) noexcept
{
    // A month and its partner add up to 1 or 13: 0 pairs with 1, and 2 with 11. Applying the rule
    // twice returns the month.
    return floorMod(1 - floorMod(monthBranch, 12), 12);
}

constexpr int linRiBranch(std::int64_t monthBranch) noexcept
{
    const int m = floorMod(monthBranch, 12);
    // Either step is a multiple of 4, so the result stays in the month's harmony group: 寅 (2)
    // gives 6, and 卯 (3) gives 11.
    return (m + (m % 2 == 1 ? 8 : 4)) % 12;
}

constexpr int yiMaBranch(std::int64_t monthBranch) noexcept
{
    // The branch opposite the group's birth branch: month 寅 gives 2 + 6 = 8, and month 子 gives 8 +
    // 6, which wraps to 2.
    return (tripleHarmonyBirthBranch(monthBranch) + 6) % 12;
}

// Shares the 驛馬 rule, so isActive reports both spirits on the same days; a change to yiMaBranch
// moves this one too.
constexpr int tianHouBranch(std::int64_t monthBranch) noexcept
{
    return yiMaBranch(monthBranch);
}

constexpr int alternativeTianHouBranch(std::int64_t monthBranch) noexcept
{
    return alternativeTianHouTable[floorMod(monthBranch, 4)];
}

constexpr int tianWuBranch(std::int64_t monthBranch) noexcept
{
    return (floorMod(monthBranch, 12) + 2) % 12;
}

constexpr int tianCangBranch(std::int64_t monthBranch) noexcept
{
    // Steps back one branch as the month steps forward: 寅 (2) gives 2, 卯 (3) gives 1, and 巳 (5)
    // wraps to 11.
    return floorMod(4 - floorMod(monthBranch, 12), 12);
}

constexpr int yaoAnBranch(std::int64_t monthBranch) noexcept
{
    const int x = floorMod(floorMod(monthBranch, 12) - 2, 12);
    // Odd and even months follow two tracks six branches apart, each advancing one branch every
    // two months. Starting at 寅 the results run 2, 8, 3, 9, and all twelve months get different
    // branches.
    const int y = x / 2 + 6 * (x % 2);
    return (y + 2) % 12;
}

constexpr std::optional<int> yaoAnFamilyBranch(Spirit spirit, std::int64_t monthBranch) noexcept
{
    if (const auto offset = Detail::offsetOf(yaoAnFamilyOffsets, spirit))
        return (yaoAnBranch(monthBranch) + *offset) % 12;
    return std::nullopt;
}

constexpr IndexList muCangBranches(std::int64_t monthBranch) noexcept
{
    // The element that generates the season's own: for spring's wood it is water.
    const Element mother = generatedBy(elementOfBranch(seasonPeakBranch(monthBranch)));
    IndexList out;
    // Scans every branch because the number of matches varies: earth, the mother of autumn's
    // metal, has four branches (1, 4, 7, 10), while the other seasons find two.
    for (int b = 0; b < 12; ++b) {
        if (elementOfBranch(b) == mother)
            out.push_back(b);
    }
    return out;
}

constexpr int yangDeBranch(std::int64_t monthBranch) noexcept
{
    // Doubling moves two branches a month, so only even branches occur and the sequence repeats
    // after six months: 寅 (2) and 申 (8) both give 10.
    return (2 * floorMod(monthBranch, 12) + 6) % 12;
}

constexpr int yinDeBranch(std::int64_t monthBranch) noexcept
{
    // Runs two branches back each month over the odd branches. The difference is often negative,
    // hence floorMod: month 寅 gives 1 - 4 = -3, which becomes 9.
    return floorMod(1 - 2 * floorMod(monthBranch, 12), 12);
}

constexpr int wangRiBranch(std::int64_t monthBranch) noexcept
{
    const int x = floorMod(floorMod(monthBranch, 12) - 2, 12);
    // No final remainder is needed, since the largest value is 9 + 2 = 11.
    return x - x % 3 + 2;   // first branch of the season: 寅 巳 申 亥
}

constexpr std::optional<int> wangRiSeriesBranch(Spirit spirit, std::int64_t monthBranch) noexcept
{
    if (const auto offset = Detail::offsetOf(wangRiSeriesOffsets, spirit))
        return (wangRiBranch(monthBranch) + *offset) % 12;
    return std::nullopt;
}

// The single test behind the spirit lists and the counts. It reduces both arguments once, so
// negative or large values are accepted and the day's stem and branch come from plain remainders.
constexpr bool isActive(Spirit spirit, std::int64_t monthBranch, std::int64_t daySexagenary) noexcept
{
    const int m = floorMod(monthBranch, 12);
    const int d = floorMod(daySexagenary, 60);
    const int dayStem = d % 10;
    const int dayBranch = d % 12;
    // An absent branch matches no day.
    const auto hitsBranch = [dayBranch](std::optional<int> b) { return b && *b == dayBranch; };

    // There is no default label, which lets a compiler warn about a case without a rule; the
    // return after the switch answers for a value outside the enumeration.
    switch (spirit) {
    case Spirit::tianDe: {
        const auto target = tianDeTarget(m);
        if (!target)
            return false;
        // The kind decides whether the index is compared with the day's stem or its branch.
        return target->index == (target->kind == Target::Kind::stem ? dayStem : dayBranch);
    }
    case Spirit::yueDe: return dayStem == yueDeStem(m);
    // An empty optional compares unequal to every stem, so months without a target answer false.
    case Spirit::tianDeHe: return tianDeHeStem(m) == dayStem;
    case Spirit::yueDeHe: return dayStem == yueDeHeStem(m);
    case Spirit::tianYuan: return d == tianYuanSexagenary(m);
    case Spirit::yueEn: return dayStem == yueEnStem(m);
    case Spirit::siXiang: {
        const auto stems = siXiangStems(m);
        return dayStem == stems[0] || dayStem == stems[1];
    }
    case Spirit::shiDe: return dayBranch == shiDeBranch(m);
    // Stem and branch together fix one day of the 60, so this spirit comes once per cycle in a
    // month.
    case Spirit::tianShe: return tianShePillar(m) == DayPillar{dayStem, dayBranch};
    case Spirit::sanHe: {
        const auto branches = sanHeBranches(m);
        return dayBranch == branches[0] || dayBranch == branches[1];
    }
    case Spirit::liuHe: return dayBranch == liuHeBranch(m);
    case Spirit::linRi: return dayBranch == linRiBranch(m);
    case Spirit::yiMa: return dayBranch == yiMaBranch(m);
    case Spirit::tianHou: return dayBranch == tianHouBranch(m);
    case Spirit::tianWu: return dayBranch == tianWuBranch(m);
    case Spirit::tianCang: return dayBranch == tianCangBranch(m);
    case Spirit::yaoAn:
    case Spirit::yuYu:
    case Spirit::jinTang:
    case Spirit::jingAn:
    case Spirit::puHu:
    case Spirit::fuSheng:
    case Spirit::shengXin:
    case Spirit::yiHou:
    case Spirit::xuShi: return hitsBranch(yaoAnFamilyBranch(spirit, m));
    case Spirit::muCang: return muCangBranches(m).contains(dayBranch);
    case Spirit::yangDe: return dayBranch == yangDeBranch(m);
    case Spirit::yinDe: return dayBranch == yinDeBranch(m);
    case Spirit::wangRi:
    case Spirit::guanRi:
    case Spirit::shouRi:
    case Spirit::xiangRi:
    case Spirit::minRi: return hitsBranch(wangRiSeriesBranch(spirit, m));
    }
    return false;
}

// Over a full cycle a single-stem rule counts 6 days, a single-branch rule 5, and a rule for one
// sexagenary day 1.
constexpr int perMonthCount(Spirit spirit, std::int64_t monthBranch) noexcept
{
    int count = 0;
    for (int d = 0; d < 60; ++d)
        count += isActive(spirit, monthBranch, d) ? 1 : 0;
    return count;
}

constexpr int gridCount(Spirit spirit) noexcept
{
    int count = 0;
    for (int m = 0; m < 12; ++m)
        count += perMonthCount(spirit, m);
    return count;
}

static_assert(rawValue(Spirit::minRi) == "民日" && fromRawValue<Spirit>("天德合") == Spirit::tianDeHe);
static_assert(tianDeTarget(2) == Target::stem(3) && tianDeTarget(3) == Target::branch(8));
// Eight months with a stem target give 6 days each and four with a branch target 5 each: 48 + 20 =
// 68. Only the stem months have a 天德合, which leaves 8 x 6 = 48.
static_assert(gridCount(Spirit::tianDe) == 68 && gridCount(Spirit::tianDeHe) == 48);
// Checks the last pillar of the cycle and a pair of mixed parity.
static_assert(sexagenaryIndex(9, 11) == 59 && !sexagenaryIndex(0, 1));

} // namespace CalendarCore::MonthSpiritsAuspicious

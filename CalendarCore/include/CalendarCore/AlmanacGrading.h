#pragma once

#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/WordSet.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

// Grades a day from its officer, its inauspicious spirits and their companions in the month, and
// settles the words that stand on both the suitable and the unsuitable side. Grades run from 0 (best)
// to 5 (worst); -1 means that no entry of the grading table applies.
namespace CalendarCore::AlmanacGrading {

enum class Disposition : std::int64_t {
    followGoodNotBad = 0,   // 從宜不從忌
    followBoth = 1,         // 從宜亦從忌
    followBadNotGood = 2,   // 從忌不從宜
    allInauspicious = 3,    // 諸事皆忌
};

[[nodiscard]] constexpr std::string_view name(Disposition disposition) noexcept
{
    constexpr std::array<std::string_view, 4> names{"從宜不從忌", "從宜亦從忌", "從忌不從宜", "諸事皆忌"};
    return names[static_cast<std::size_t>(disposition)];
}

// One entry of the grading table: under `key` (an officer character followed by 日, or an
// inauspicious spirit), in the months `monthBranches` (branch characters run together), when at least
// one companion is present, the day has at least grade `level`.
struct GradingEntry {
    std::string_view key;
    std::string_view monthBranches;
    std::array<std::string_view, 3> companions;   // unused places empty
    std::int64_t level;
};

extern const std::array<GradingEntry, 56> gradingTable;

// The six virtue spirits.
[[nodiscard]] const std::set<std::string, std::less<>>& deSet();

// Companions of the grading table that no spirit family of the engine produces; offered as data.
[[nodiscard]] const std::set<std::string, std::less<>>& deadCompanions();

// Text of each grade -1 ... 5.
[[nodiscard]] const std::map<std::int64_t, std::string_view>& levelNames();

// The grade -1 ... 5: the largest level among the entries that apply. monthBranch is reduced mod 12.
[[nodiscard]] std::int64_t todayLevel(std::span<const std::string_view> goodGods, std::span<const std::string_view> badGods,
                                      std::string_view officer, std::int64_t monthBranch);

[[nodiscard]] std::int64_t todayLevel(const WordSet& goodGods, const WordSet& badGods, std::string_view officer,
                                      std::int64_t monthBranch);

// Whether the year's gods 歲德 and 歲德合 count among the virtue and maximum-power spirits.
enum class YearGods { counted, ignored };

// Whether goodGods holds a virtue spirit.
[[nodiscard]] bool isDe(std::span<const std::string_view> goodGods, YearGods yearGods);
[[nodiscard]] bool isDe(const WordSet& goodGods, YearGods yearGods) noexcept;

// Any level outside 0 ... 5 gives followBoth.
[[nodiscard]] constexpr Disposition disposition(std::int64_t level, bool isDe) noexcept
{
    using enum Disposition;
    switch (level) {
    case 0: return followGoodNotBad;
    case 1: return isDe ? followGoodNotBad : followBoth;
    case 2: return isDe ? followGoodNotBad : followBadNotGood;
    case 3: return isDe ? followBoth : followBadNotGood;
    case 4: return isDe ? followBadNotGood : allInauspicious;
    case 5: return allInauspicious;
    default: return followBoth;
    }
}

// Applies the disposition to the day's two sets of activity words and records grade... steps.
void apply(Disposition disposition, WordSet& good, WordSet& bad, RuleTrace::Recorder& trace);
void apply(Disposition disposition, WordSet& good, WordSet& bad);

} // namespace CalendarCore::AlmanacGrading

namespace CalendarCore {

template <>
struct EnumTraits<AlmanacGrading::Disposition> {
    using Raw = std::int64_t;
    static constexpr std::array allCases{AlmanacGrading::Disposition::followGoodNotBad,
                                         AlmanacGrading::Disposition::followBoth,
                                         AlmanacGrading::Disposition::followBadNotGood,
                                         AlmanacGrading::Disposition::allInauspicious};
    static constexpr Raw rawValue(AlmanacGrading::Disposition disposition) noexcept
    {
        return static_cast<Raw>(disposition);
    }
};
static_assert(rawValuesAreUnique<AlmanacGrading::Disposition>());

} // namespace CalendarCore

#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The sixty-step cycle of heavenly stems and earthly branches.
//
// A sexagenary index is 0...59 with stem = index mod 10 and branch = index mod 12 (甲子 = 0,
// 癸亥 = 59). Every index argument accepts any integer and is reduced with a floored remainder,
// so name(-1) is 癸亥. Nothing here throws, allocates or knows about solar terms: which branch a
// month has and which year a date belongs to is decided by the callers.
namespace CalendarCore::SexagenaryCycle {

namespace Detail {

// Splits a UTF-8 text of exactly N characters (code points) into N views. A text of another
// length stops the compilation where the table is built. Defined here because the tables below
// are built from it.
template <std::size_t N>
constexpr std::array<std::string_view, N> splitCharacters(std::string_view text)
{
    std::array<std::string_view, N> characters{};
    std::size_t position = 0;
    for (auto& character : characters) {
        if (position >= text.size()) {
            throw "the text has fewer characters than the table";
        }
        const auto lead = static_cast<unsigned char>(text[position]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        character = text.substr(position, length);
        position += length;
    }
    if (position != text.size()) {
        throw "the text has more characters than the table";
    }
    return characters;
}

// The sixty two-character names, stem then branch, packed without separators.
constexpr std::array<char, 360> packNames() noexcept;

} // namespace Detail

// The ten heavenly stems, 甲 = 0.
inline constexpr auto stems = Detail::splitCharacters<10>("甲乙丙丁戊己庚辛壬癸");

// The twelve earthly branches, 子 = 0.
inline constexpr auto branches = Detail::splitCharacters<12>("子丑寅卯辰巳午未申酉戌亥");

// The twelve zodiac animals in branch order, traditional forms.
inline constexpr auto zodiac = Detail::splitCharacters<12>("鼠牛虎兔龍蛇馬羊猴雞狗豬");

// Day number of 1949-10-01, a 甲子 day.
inline constexpr std::int64_t dayAnchorJDN = 2433191;

// 1984 is a 甲子 year.
inline constexpr std::int64_t yearAnchor = 1984;

// Index 0...59 of the pillar of the day with this day number (CivilDate::dayNumber):
// (dayNumber − dayAnchorJDN) mod 60. Any day number; the remainder is floored.
constexpr int dayIndex(std::int64_t dayNumber) noexcept;
constexpr std::string_view dayName(std::int64_t dayNumber) noexcept;

// Index 0...59 of a year: (year − 1984) mod 60. The caller chooses which year it names (the
// lunar year for the zodiac, the start-of-spring year for the almanac's year pillar).
constexpr int yearIndex(std::int64_t lunarYear) noexcept;
constexpr std::string_view yearName(std::int64_t lunarYear) noexcept;

// The year's zodiac animal, one character.
constexpr std::string_view zodiacName(std::int64_t lunarYear) noexcept;

// Index 0...59 of the month pillar of a month with branch monthBranchIndex (寅 = 2 starts the
// year) in a year whose stem is yearStemIndex (only its value mod 5 matters). The 子 and 丑
// months continue the stem count of the year that began at the 寅 month. A branch outside
// 0...11 gives 0.
constexpr int monthIndex(std::int64_t yearStemIndex, std::int64_t monthBranchIndex) noexcept;
constexpr std::string_view monthName(std::int64_t yearStemIndex, std::int64_t monthBranchIndex) noexcept;

// Two-character name of an index, stem first; the index is taken mod 60.
constexpr std::string_view name(std::int64_t index) noexcept;

// The index whose stem is stemIndex and whose branch is branchIndex (each taken mod 10 and
// mod 12). Preconditions: both share their parity; a pair of different parity has no index and
// gives an unspecified value in 0...59.
constexpr int indexOf(int stemIndex, int branchIndex) noexcept;

// The day anchor and the year anchor agree; both are fixed constants, so this is always true.
constexpr bool anchorsAreConsistent() noexcept;

// Implementation

constexpr std::array<char, 360> Detail::packNames() noexcept
{
    std::array<char, 360> packed{};
    std::size_t out = 0;
    for (int i = 0; i < 60; ++i) {
        for (const std::string_view part : {stems[i % 10], branches[i % 12]}) {
            for (const char byte : part) {
                packed[out++] = byte;
            }
        }
    }
    return packed;
}

namespace Detail {
// Every stem and branch is one three-byte UTF-8 character, so a name is six bytes.
inline constexpr std::size_t nameBytes = 6;
constexpr bool allThreeBytes(const auto& table) noexcept
{
    for (const std::string_view character : table) {
        if (character.size() != nameBytes / 2) {
            return false;
        }
    }
    return true;
}
static_assert(allThreeBytes(stems) && allThreeBytes(branches) && allThreeBytes(zodiac));
inline constexpr auto packedNames = packNames();
} // namespace Detail

constexpr int dayIndex(std::int64_t dayNumber) noexcept
{
    // Reduce first: dayNumber − dayAnchorJDN overflows near the lower end of int64.
    return floorMod(floorMod(dayNumber, 60) - floorMod(dayAnchorJDN, 60), 60);
}

constexpr std::string_view dayName(std::int64_t dayNumber) noexcept
{
    return name(dayIndex(dayNumber));
}

constexpr int yearIndex(std::int64_t lunarYear) noexcept
{
    // Reduce first: year − 1984 overflows near the lower end of int64.
    return floorMod(floorMod(lunarYear, 60) - floorMod(yearAnchor, 60), 60);
}

constexpr std::string_view yearName(std::int64_t lunarYear) noexcept
{
    return name(yearIndex(lunarYear));
}

constexpr std::string_view zodiacName(std::int64_t lunarYear) noexcept
{
    return zodiac[static_cast<std::size_t>(yearIndex(lunarYear) % 12)];
}

constexpr int indexOf(int stemIndex, int branchIndex) noexcept
{
    // Chinese remainder over 10 and 12: 6 ≡ 1 (mod 10), 6 ≡ 0 (mod 12), −5 ≡ 0 (mod 10),
    // −5 ≡ 1 (mod 12) when stem and branch share their parity.
    return floorMod(6 * std::int64_t{floorMod(stemIndex, 10)} - 5 * std::int64_t{floorMod(branchIndex, 12)}, 60);
}

// Stem of the 寅 month for year stems 甲/己, 乙/庚, 丙/辛, 丁/壬, 戊/癸: 丙, 戊, 庚, 壬, 甲.
inline constexpr std::array<int, 5> firstMonthStems{2, 4, 6, 8, 0};

constexpr int monthIndex(std::int64_t yearStemIndex, std::int64_t monthBranchIndex) noexcept
{
    if (monthBranchIndex < 0 || monthBranchIndex > 11) {
        return 0;
    }
    const auto branch = static_cast<int>(monthBranchIndex);                                  // 0...11
    const int monthsSinceYin = floorMod(branch - 2, 12);                                     // 0...11
    const int firstStem = firstMonthStems[static_cast<std::size_t>(floorMod(yearStemIndex, 5))];
    const int monthStem = (monthsSinceYin + firstStem) % 10;                                 // 0...9
    return indexOf(monthStem, branch);
}

constexpr std::string_view monthName(std::int64_t yearStemIndex, std::int64_t monthBranchIndex) noexcept
{
    return name(monthIndex(yearStemIndex, monthBranchIndex));
}

constexpr std::string_view name(std::int64_t index) noexcept
{
    const auto offset = static_cast<std::size_t>(floorMod(index, 60)) * Detail::nameBytes;
    return {Detail::packedNames.data() + offset, Detail::nameBytes};
}

constexpr bool anchorsAreConsistent() noexcept
{
    return true;
}

static_assert(stems[0] == "甲" && stems[9] == "癸");
static_assert(branches[0] == "子" && branches[11] == "亥");
static_assert(zodiac[4] == "龍" && zodiac[11] == "豬");
static_assert(Detail::packedNames.size() == 60 * Detail::nameBytes);
static_assert(name(0) == "甲子" && name(59) == "癸亥" && name(-1) == "癸亥");
static_assert(CivilDate{1949, 10, 1}.dayNumber() == dayAnchorJDN);
static_assert(dayIndex(dayAnchorJDN) == 0 && yearIndex(yearAnchor) == 0);
static_assert(indexOf(2, 0) == 12 && indexOf(9, 11) == 59);

} // namespace CalendarCore::SexagenaryCycle

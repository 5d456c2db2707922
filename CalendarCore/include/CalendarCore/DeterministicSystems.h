#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/TextTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The almanac's day systems that follow from the date by fixed cycles alone: the twelve officers,
// the twenty-eight mansions, the twelve day gods and their yellow path, nayin, clash, the evil
// direction and the separation and termination days before the quarter days.
//
// Index conventions: branch 0-11 (子 = 0), stem 0-9 (甲 = 0), sexagenary 0-59 (甲子 = 0). Every
// index argument is reduced with floorMod first, so any integer is accepted.
namespace CalendarCore::DeterministicSystems {

inline constexpr std::array<std::string_view, 12> twelveOfficers{
    "建", "除", "滿", "平", "定", "執", "破", "危", "成", "收", "開", "閉",
};

inline constexpr std::array<std::string_view, 28> twentyEightMansions{
    "角", "亢", "氐", "房", "心", "尾", "箕",   // eastern palace
    "斗", "牛", "女", "虛", "危", "室", "壁",   // northern palace
    "奎", "婁", "胃", "昴", "畢", "觜", "參",   // western palace
    "井", "鬼", "柳", "星", "張", "翼", "軫",   // southern palace
};

// 1999-12-31 (day number 2451544) stands in 婁 (15).
inline constexpr std::int64_t mansionEpochJDN = 2451544;
inline constexpr std::int64_t mansionEpochIndex = 15;

inline constexpr std::array<std::string_view, 12> twelveGods{
    "青龍", "明堂", "天刑", "朱雀", "金匱", "天德", "白虎", "玉堂", "天牢", "玄武", "司命", "勾陳",
};

// God indices of the yellow (auspicious) path, ascending.
inline constexpr std::array<std::int64_t, 6> yellowPathIndices{0, 1, 4, 5, 7, 10};

// One nayin pair of the sexagenary cycle: entry k serves the indices 2k and 2k + 1.
struct NayinEntry {
    std::string_view element;   // one of 金 木 水 火 土
    std::string_view name;      // three characters ending in the element
};

inline constexpr std::array<NayinEntry, 30> nayinEntries{{
    {"金", "海中金"}, {"火", "爐中火"}, {"木", "大林木"}, {"土", "路旁土"}, {"金", "劍鋒金"},   // 甲子 ... 癸酉
    {"火", "山頭火"}, {"水", "澗下水"}, {"土", "城頭土"}, {"金", "白蠟金"}, {"木", "楊柳木"},   // 甲戌 ... 癸未
    {"水", "泉中水"}, {"土", "屋上土"}, {"火", "霹靂火"}, {"木", "松柏木"}, {"水", "長流水"},   // 甲申 ... 癸巳
    {"金", "沙中金"}, {"火", "山下火"}, {"木", "平地木"}, {"土", "壁上土"}, {"金", "金箔金"},   // 甲午 ... 癸卯
    {"火", "覆燈火"}, {"水", "天河水"}, {"土", "大驛土"}, {"金", "釵釧金"}, {"木", "桑柘木"},   // 甲辰 ... 癸丑
    {"水", "大溪水"}, {"土", "沙中土"}, {"火", "天上火"}, {"木", "石榴木"}, {"水", "大海水"},   // 甲寅 ... 癸亥
}};

// The two columns of nayinEntries as lists of their own, indexed by entry.
inline constexpr std::array<std::string_view, 30> nayinElements = [] {
    std::array<std::string_view, 30> out{};
    std::ranges::transform(nayinEntries, out.begin(), &NayinEntry::element);
    return out;
}();
inline constexpr std::array<std::string_view, 30> nayinNames = [] {
    std::array<std::string_view, 30> out{};
    std::ranges::transform(nayinEntries, out.begin(), &NayinEntry::name);
    return out;
}();

// Evil direction by day branch mod 4 (申子辰 south, 巳酉丑 east, 寅午戌 north, 亥卯未 west).
inline constexpr std::array<std::string_view, 4> evilDirections{"南", "東", "北", "西"};

// (monthBranch, dayBranch) -> officer index 0-11; the day whose branch equals the month's is 建.
[[nodiscard]] constexpr int officerIndex(std::int64_t monthBranch, std::int64_t dayBranch) noexcept;

// Officer of a civil date. A month-boundary day repeats the officer of the day before.
// Throws CalendarCoreError::yearOutOfRange for a year outside 1901-2100.
[[nodiscard]] std::string_view officer(CivilDate date);
// The same for a caller that has the date's almanac month branch and day branch at hand.
[[nodiscard]] std::string_view officer(CivilDate date, int monthBranch, int dayBranch);

// True when the date is the civil day (UTC+8) of one of the twelve month-boundary solar terms
// of its Gregorian year. False for years outside 1900-2101.
[[nodiscard]] bool officerRepeatsPreviousDay(CivilDate date) noexcept;

// Mansion of a civil date, index 0-27 and text; the date is read leniently.
// Throws CalendarCoreError::invalidGregorianDate for a date CivilDate::dayNumber cannot form.
[[nodiscard]] int mansionIndex(CivilDate date);
[[nodiscard]] std::string_view mansion(CivilDate date);

// (monthBranch, dayBranch) -> god index 0-11: 青龍 falls on the branch (2 × month + 8) mod 12.
[[nodiscard]] constexpr int godIndex(std::int64_t monthBranch, std::int64_t dayBranch) noexcept;
[[nodiscard]] constexpr bool isYellowPathIndex(std::int64_t godIndex) noexcept;
[[nodiscard]] constexpr bool isYellowPath(std::int64_t monthBranch, std::int64_t dayBranch) noexcept;

struct God {
    std::string_view name;
    bool isYellowPath = false;
    friend constexpr bool operator==(const God&, const God&) = default;
};

// Day god of a civil date. Throws CalendarCoreError::yearOutOfRange outside 1901-2100.
[[nodiscard]] God god(CivilDate date);

[[nodiscard]] constexpr std::string_view nayin(std::int64_t sexagenaryIndex) noexcept;
[[nodiscard]] constexpr std::string_view nayinName(std::int64_t sexagenaryIndex) noexcept;

[[nodiscard]] constexpr int clashBranch(std::int64_t dayBranch) noexcept;
// Zodiac animal of the clash branch: a 子 day clashes with 午, the horse "馬".
[[nodiscard]] std::string_view clashZodiac(std::int64_t dayBranch) noexcept;

[[nodiscard]] constexpr std::string_view evilDirection(std::int64_t dayBranch) noexcept;

// "四離" for the day before an equinox or solstice day, "四絕" for the day before a season-start
// day, both as civil days at UTC+8 in the date's own Gregorian year; absent otherwise and for
// years outside 1900-2101. Never throws.
[[nodiscard]] std::optional<std::string_view> separationOrTermination(CivilDate date) noexcept;

// Implementation

static_assert(twelveOfficers[0] == "建" && twelveOfficers[6] == "破" && twelveOfficers[11] == "閉");
static_assert(twentyEightMansions[0] == "角" && twentyEightMansions[15] == "婁" && twentyEightMansions[27] == "軫");
static_assert(TextTables::allDistinct(twelveOfficers) && TextTables::allDistinct(twentyEightMansions));
static_assert(TextTables::allDistinct(twelveGods) && std::ranges::is_sorted(yellowPathIndices));
static_assert(std::ranges::all_of(nayinEntries, [](const NayinEntry& e) { return e.name.ends_with(e.element); }));

constexpr int officerIndex(std::int64_t monthBranch, std::int64_t dayBranch) noexcept
{
    return floorMod(floorMod(dayBranch, 12) - floorMod(monthBranch, 12), 12);
}

constexpr int godIndex(std::int64_t monthBranch, std::int64_t dayBranch) noexcept
{
    const int qingLong = floorMod(2 * floorMod(monthBranch, 12) + 8, 12);   // branch ruled by 青龍
    return floorMod(floorMod(dayBranch, 12) - qingLong, 12);
}

constexpr bool isYellowPathIndex(std::int64_t godIndex) noexcept
{
    return std::ranges::binary_search(yellowPathIndices, std::int64_t{floorMod(godIndex, 12)});
}

constexpr bool isYellowPath(std::int64_t monthBranch, std::int64_t dayBranch) noexcept
{
    return isYellowPathIndex(godIndex(monthBranch, dayBranch));
}

constexpr std::string_view nayin(std::int64_t sexagenaryIndex) noexcept
{
    return nayinElements[floorMod(sexagenaryIndex, 60) / 2];
}

constexpr std::string_view nayinName(std::int64_t sexagenaryIndex) noexcept
{
    return nayinNames[floorMod(sexagenaryIndex, 60) / 2];
}

constexpr int clashBranch(std::int64_t dayBranch) noexcept
{
    return floorMod(floorMod(dayBranch, 12) + 6, 12);
}

constexpr std::string_view evilDirection(std::int64_t dayBranch) noexcept
{
    return evilDirections[floorMod(dayBranch, 4)];
}

static_assert(officerIndex(2, 2) == 0 && officerIndex(2, 8) == 6 && officerIndex(-10, 14) == 0);
static_assert(godIndex(2, 0) == 0 && godIndex(2, 2) == 2 && godIndex(0, 6) == 10);
static_assert(nayinName(54) == "天上火" && nayinName(-1) == "大海水" && nayinName(60) == "海中金");

} // namespace CalendarCore::DeterministicSystems

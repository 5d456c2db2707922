#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Where the fetal god stays on a day and in which direction, from the day pillar alone.
namespace CalendarCore::FetalGod {

// Places by stem mod 5 (甲己, 乙庚, 丙辛, 丁壬, 戊癸) and by branch mod 6 (子午, 丑未, 寅申, 卯酉, 辰戌, 巳亥).
inline constexpr std::array<std::string_view, 5> stemPlaces{"門", "碓磨", "廚灶", "倉庫", "房床"};
inline constexpr std::array<std::string_view, 6> branchPlaces{"碓", "廁", "爐", "門", "栖", "床"};

// The direction walks round the cycle in runs of consecutive days, starting at 甲子.
struct DirectionRun {
    std::string_view direction;
    int days;
};
inline constexpr std::array<DirectionRun, 13> directionRuns{{
    {"外東南", 2}, {"外正南", 5}, {"外西南", 6}, {"外正西", 5}, {"外西北", 6}, {"外正北", 5}, {"房內北", 5},
    {"房內中", 2}, {"房內南", 4}, {"房內東", 5}, {"外東北", 6}, {"外正東", 5}, {"外東南", 4},
}};

// The runs spelled out, one direction per sexagenary index.
inline constexpr std::array<std::string_view, 60> directions = [] {
    std::array<std::string_view, 60> out{};
    std::size_t i = 0;
    for (const DirectionRun& run : directionRuns) {
        for (int k = 0; k < run.days; ++k)
            out.at(i++) = run.direction;   // .at: a run too long fails to compile
    }
    return out;
}();

// Where the god is (占門碓, 碓磨廁, ...); the index is reduced mod 60.
[[nodiscard]] std::string place(std::int64_t sexagenaryIndex);
// In which direction (外東南, 房內中, ...).
[[nodiscard]] constexpr std::string_view direction(std::int64_t sexagenaryIndex) noexcept;
// Place, one space, direction: "占門碓 外東南".
[[nodiscard]] std::string describe(std::int64_t sexagenaryIndex);
// The same for a civil date through its day index; the date is not validated.
[[nodiscard]] std::string describe(CivilDate date);

// Implementation

static_assert([] {
    int total = 0;
    for (const DirectionRun& run : directionRuns)
        total += run.days;
    return total == 60;
}());

constexpr std::string_view direction(std::int64_t sexagenaryIndex) noexcept
{
    return directions[floorMod(sexagenaryIndex, 60)];
}

static_assert(direction(0) == "外東南" && direction(34) == "房內中" && direction(-1) == "外東南");

} // namespace CalendarCore::FetalGod

#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/SolarTerm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// What a Korean calendar prints beside the date, for the Gregorian years 1901-2100: the
// son-eomneun-nal (days free of roaming spirits, good for moving house) and twelve festivals and
// seasonal days fixed by the lunar date or the solar terms on the korea reckoning, or by counting
// 庚 days from a term. Pure functions of their arguments; nothing throws.
namespace CalendarCore::KoreanAlmanac {

enum class Festival {
    seollal,             // lunar 1-1
    jeongwolDaeboreum,   // lunar 1-15
    hansik,              // previous winter solstice + 105 days
    dano,                // lunar 5-5
    yudu,                // lunar 6-15
    chobok,              // 3rd 庚 day from the summer solstice
    jungbok,             // 4th 庚 day from the summer solstice
    malbok,              // 1st 庚 day from the start of autumn
    chilseok,            // lunar 7-7
    baekjung,            // lunar 7-15
    chuseok,             // lunar 8-15
    dongji,              // winter solstice
};

// Day number -> the festivals of that day, lunar ones first; days without one have no key.
using FestivalTable = std::map<std::int64_t, std::vector<Festival>>;

[[nodiscard]] std::string_view nameKo(Festival festival) noexcept;
[[nodiscard]] std::string_view nameHant(Festival festival) noexcept;
[[nodiscard]] std::string_view nameHans(Festival festival) noexcept;
[[nodiscard]] std::string_view nameEn(Festival festival) noexcept;

// Lunar days 9, 10, 19, 20, 29 and 30 (of any month, leap months included).
[[nodiscard]] constexpr bool isSonEomneunNal(std::int64_t lunarDay) noexcept;

// Through the date's lunar day on the korea reckoning; false outside 1901-2100 or when the year's
// table does not hold the date.
[[nodiscard]] bool isSonEomneunNal(CivilDate date);

// The festivals of a date (empty when none). Builds the year's table on every call: callers that
// need many days keep festivalsByDay(year).
[[nodiscard]] std::vector<Festival> festivals(CivilDate date);

// The year's table; empty outside 1901-2100 or when the year's lunisolar calendar cannot be built.
[[nodiscard]] FestivalTable festivalsByDay(std::int64_t year);

// Library-internal building blocks, public for tests.

// Day number of the civil day of a term on the korea reckoning's clock; absent outside 1900...2101.
[[nodiscard]] std::optional<std::int64_t> koreaTermDay(std::int64_t year, SolarTerm term) noexcept;

// The ordinal-th 庚 day counted from a day number, which counts as the first when it is a 庚 day
// itself. Throws CalendarCoreError::valueOutOfRange for a day number outside civilDayNumbers or
// an ordinal outside `gyeongOrdinals`.
[[nodiscard]] std::int64_t gyeongDay(std::int64_t onOrAfter, std::int64_t ordinal);

// Ordinals gyeongDay accepts: the festivals count to the fourth.
inline constexpr ClosedRange gyeongOrdinals{1, 1'000'000};

// Lunar month and day of the festivals by case position (0-10); 0 where the rule is solar.
inline constexpr std::array<int, 11> lunarFestivalMonths{1, 1, 0, 5, 6, 0, 0, 0, 7, 7, 8};
inline constexpr std::array<int, 11> lunarFestivalDays{1, 15, 0, 5, 15, 0, 0, 0, 7, 15, 15};

// Implementation

constexpr bool isSonEomneunNal(std::int64_t lunarDay) noexcept
{
    const std::int64_t lastDigit = lunarDay - 10 * (lunarDay / 10);   // truncating: negative days are never one
    return lastDigit == 0 || lastDigit == 9;
}

} // namespace CalendarCore::KoreanAlmanac

namespace CalendarCore {

template <>
struct EnumTraits<KoreanAlmanac::Festival> {
    using Raw = std::string_view;
    using Festival = KoreanAlmanac::Festival;
    static constexpr std::array<Festival, 12> allCases = sequentialCases<Festival, 12>();
    static constexpr Raw rawValue(Festival festival) noexcept
    {
        constexpr std::array<std::string_view, 12> raw{"seollal", "jeongwolDaeboreum", "hansik",   "dano",
                                                       "yudu",    "chobok",            "jungbok",  "malbok",
                                                       "chilseok", "baekjung",         "chuseok",  "dongji"};
        return raw[static_cast<std::size_t>(festival)];
    }
};
static_assert(rawValuesAreUnique<KoreanAlmanac::Festival>());

} // namespace CalendarCore

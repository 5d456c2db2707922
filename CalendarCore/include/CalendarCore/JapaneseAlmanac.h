#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/LunarDate.h"
#include "CalendarCore/SolarTerm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a Japanese calendar prints beside the date, for the Gregorian years 1901-2100: the six-day
// rokuyo cycle, the era and its year, the seasonal zassetsu days and the lucky kichijitsu days.
// Seasonal days are fixed on the Japanese clock, UTC+9 throughout, whatever reckoning a screen
// shows. Pure functions of their arguments; nothing throws.
namespace CalendarCore::JapaneseAlmanac {

enum class Rokuyo : std::int64_t {
    taian = 0,
    shakko = 1,
    sensho = 2,
    tomobiki = 3,
    senbu = 4,
    butsumetsu = 5,
};

enum class Zassetsu {
    setsubun,
    higanSpringStart,
    higanSpringEnd,
    shanichiSpring,
    hachijuhachiya,
    nyubai,
    hangesho,
    doyo,
    doyoUshi,
    nihyakutoka,
    nihyakuhatsuka,
    higanAutumnStart,
    higanAutumnEnd,
    shanichiAutumn,
};

enum class Kichijitsu {
    tenshanichi,
    ichiryuManbai,
    toraNoHi,
    miNoHi,
    tsuchinotoMi,
};

// An era and the year within it (1 for its first year).
struct Era {
    std::string_view nameJa;
    std::string_view romaji;
    std::int64_t year = 1;

    // "令和元年" for the first year, else the name, the year and "年" ("平成31年").
    [[nodiscard]] std::string textJa() const;
    // The romanized name, a space and the year ("Reiwa 1").
    [[nodiscard]] std::string textEn() const;

    friend constexpr bool operator==(const Era&, const Era&) = default;
};

struct EraStart {
    CivilDate firstDay;
    std::int64_t firstYear;   // the Gregorian year that counts as year 1
    std::string_view nameJa;
    std::string_view romaji;
};

// Newest first.
inline constexpr std::array<EraStart, 5> eraStarts{{
    {{2019, 5, 1},   2019, "令和", "Reiwa"},
    {{1989, 1, 8},   1989, "平成", "Heisei"},
    {{1926, 12, 25}, 1926, "昭和", "Shōwa"},
    {{1912, 7, 30},  1912, "大正", "Taishō"},
    {{1868, 1, 25},  1868, "明治", "Meiji"},
}};

// Day number -> the items of that day in the order the rules add them; days without items have no key.
using ZassetsuTable = std::map<std::int64_t, std::vector<Zassetsu>>;
using KichijitsuTable = std::map<std::int64_t, std::vector<Kichijitsu>>;

// Names. Rokuyo has nameJa, nameHant, nameHans, nameKo and romaji; Zassetsu and Kichijitsu have
// nameJa, nameHant, nameHans and nameEn.
[[nodiscard]] std::string_view nameJa(Rokuyo rokuyo) noexcept;
[[nodiscard]] std::string_view nameHant(Rokuyo rokuyo) noexcept;
[[nodiscard]] std::string_view nameHans(Rokuyo rokuyo) noexcept;
[[nodiscard]] std::string_view nameKo(Rokuyo rokuyo) noexcept;
[[nodiscard]] std::string_view romaji(Rokuyo rokuyo) noexcept;
[[nodiscard]] std::string_view nameJa(Zassetsu zassetsu) noexcept;
[[nodiscard]] std::string_view nameHant(Zassetsu zassetsu) noexcept;
[[nodiscard]] std::string_view nameHans(Zassetsu zassetsu) noexcept;
[[nodiscard]] std::string_view nameEn(Zassetsu zassetsu) noexcept;
[[nodiscard]] std::string_view nameJa(Kichijitsu kichijitsu) noexcept;
[[nodiscard]] std::string_view nameHant(Kichijitsu kichijitsu) noexcept;
[[nodiscard]] std::string_view nameHans(Kichijitsu kichijitsu) noexcept;
[[nodiscard]] std::string_view nameEn(Kichijitsu kichijitsu) noexcept;

// (lunar month + lunar day) mod 6; a leap month counts as its number.
[[nodiscard]] Rokuyo rokuyo(const LunarDate& date) noexcept;

// The rokuyo of a Gregorian date through its lunar date on the japan reckoning; absent outside
// 1901-2100 or when the year's table does not hold the date.
[[nodiscard]] std::optional<Rokuyo> rokuyo(CivilDate date);

// The era of a Gregorian date; absent before 1868-01-25.
[[nodiscard]] std::optional<Era> era(CivilDate date) noexcept;

// The zassetsu of a date (empty when none). Builds the year's table on every call: callers that
// need many days keep zassetsuByDay(year).
[[nodiscard]] std::vector<Zassetsu> zassetsu(CivilDate date);
// Empty outside 1901-2100.
[[nodiscard]] ZassetsuTable zassetsuByDay(std::int64_t year);

// The kichijitsu of a date; empty outside 1901-2100.
[[nodiscard]] std::vector<Kichijitsu> kichijitsu(CivilDate date);
// Empty outside 1901-2100.
[[nodiscard]] KichijitsuTable kichijitsuByDay(std::int64_t year);

// Library-internal building blocks, public for tests.

// Day number of the Japanese civil day (UTC+9) on which the Sun's apparent longitude reaches
// `solarLongitude` degrees in `year`; absent outside 1900...2101 or for a longitude that is not
// finite.
[[nodiscard]] std::optional<std::int64_t> japanDay(std::int64_t year, double solarLongitude) noexcept;
// The same for a solar term; absent outside 1901...2100.
[[nodiscard]] std::optional<std::int64_t> japanDay(std::int64_t year, SolarTerm term) noexcept;

// The 戊 day nearest a day number; of two equally near (from a 癸 day), the earlier.
// Throws CalendarCoreError::valueOutOfRange for a day number outside civilDayNumbers.
[[nodiscard]] std::int64_t nearestTsuchinoeDay(std::int64_t dayNumber);

// The branch (子 = 0) of the solar month, opened by the sectional terms on the Japanese clock,
// holding a date; absent outside 1901-2100.
[[nodiscard]] std::optional<int> solarMonthBranch(CivilDate date) noexcept;

// The lucky-day kinds of a day pillar (0-59) in a solar month branch (0-11); both reduced modulo.
[[nodiscard]] std::vector<Kichijitsu> kichijitsuKinds(std::int64_t dayIndex, std::int64_t monthBranch);

// Month branch -> the two day branches of its ichiryu-manbai days (子 = 0).
inline constexpr std::array<std::array<int, 2>, 12> ichiryuManbaiBranches{{
    {11, 0},   // 子: 亥 子
    {3, 0},    // 丑: 卯 子
    {1, 6},    // 寅: 丑 午
    {9, 2},    // 卯: 酉 寅
    {0, 3},    // 辰: 子 卯
    {3, 4},    // 巳: 卯 辰
    {5, 6},    // 午: 巳 午
    {9, 6},    // 未: 酉 午
    {0, 7},    // 申: 子 未
    {3, 8},    // 酉: 卯 申
    {9, 6},    // 戌: 酉 午
    {9, 10},   // 亥: 酉 戌
}};

} // namespace CalendarCore::JapaneseAlmanac

namespace CalendarCore {

template <>
struct EnumTraits<JapaneseAlmanac::Rokuyo> {
    using Raw = std::int64_t;
    using Rokuyo = JapaneseAlmanac::Rokuyo;
    static constexpr std::array allCases{Rokuyo::taian, Rokuyo::shakko,  Rokuyo::sensho,
                                         Rokuyo::tomobiki, Rokuyo::senbu, Rokuyo::butsumetsu};
    static constexpr Raw rawValue(Rokuyo rokuyo) noexcept { return static_cast<Raw>(rokuyo); }
};
static_assert(rawValuesAreUnique<JapaneseAlmanac::Rokuyo>());

template <>
struct EnumTraits<JapaneseAlmanac::Zassetsu> {
    using Raw = std::string_view;
    using Zassetsu = JapaneseAlmanac::Zassetsu;
    static constexpr std::array<Zassetsu, 14> allCases = sequentialCases<Zassetsu, 14>();
    static constexpr Raw rawValue(Zassetsu zassetsu) noexcept
    {
        constexpr std::array<std::string_view, 14> raw{
            "setsubun",   "higanSpringStart", "higanSpringEnd", "shanichiSpring",   "hachijuhachiya",
            "nyubai",     "hangesho",         "doyo",           "doyoUshi",         "nihyakutoka",
            "nihyakuhatsuka", "higanAutumnStart", "higanAutumnEnd", "shanichiAutumn",
        };
        return raw[static_cast<std::size_t>(zassetsu)];
    }
};
static_assert(rawValuesAreUnique<JapaneseAlmanac::Zassetsu>());

template <>
struct EnumTraits<JapaneseAlmanac::Kichijitsu> {
    using Raw = std::string_view;
    using Kichijitsu = JapaneseAlmanac::Kichijitsu;
    static constexpr std::array allCases{Kichijitsu::tenshanichi, Kichijitsu::ichiryuManbai, Kichijitsu::toraNoHi,
                                         Kichijitsu::miNoHi, Kichijitsu::tsuchinotoMi};
    static constexpr Raw rawValue(Kichijitsu kichijitsu) noexcept
    {
        constexpr std::array<std::string_view, 5> raw{"tenshanichi", "ichiryuManbai", "toraNoHi", "miNoHi",
                                                      "tsuchinotoMi"};
        return raw[static_cast<std::size_t>(kichijitsu)];
    }
};
static_assert(rawValuesAreUnique<JapaneseAlmanac::Kichijitsu>());

} // namespace CalendarCore

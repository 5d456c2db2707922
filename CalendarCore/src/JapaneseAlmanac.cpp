#include "CalendarCore/JapaneseAlmanac.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/LunarCalendar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "DayTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace CalendarCore::JapaneseAlmanac {

namespace {

// Names of one case, in the columns each enumeration has; the key is the case itself, so that a
// table read by raw value is checked against the case order.
template <class E>
struct Names {
    E key;
    std::string_view ja;
    std::string_view hant;
    std::string_view hans;
    std::string_view other;      // nameKo of a rokuyo, nameEn of a zassetsu or kichijitsu
    std::string_view romaji{};   // rokuyo only
};

using R = Rokuyo;
constexpr std::array<Names<Rokuyo>, 6> rokuyoNames{{
    {R::taian,      "大安", "大安", "大安", "대안", "Taian"},
    {R::shakko,     "赤口", "赤口", "赤口", "적구", "Shakkō"},
    {R::sensho,     "先勝", "先勝", "先胜", "선승", "Senshō"},
    {R::tomobiki,   "友引", "友引", "友引", "우인", "Tomobiki"},
    {R::senbu,      "先負", "先負", "先负", "선부", "Senbu"},
    {R::butsumetsu, "仏滅", "佛滅", "佛灭", "불멸", "Butsumetsu"},
}};

using Z = Zassetsu;
constexpr std::array<Names<Zassetsu>, 14> zassetsuNames{{
    {Z::setsubun,         "節分",         "節分",       "节分",       "Setsubun"},
    {Z::higanSpringStart, "彼岸入り",     "春彼岸始",   "春彼岸始",   "Spring Higan begins"},
    {Z::higanSpringEnd,   "彼岸明け",     "春彼岸終",   "春彼岸终",   "Spring Higan ends"},
    {Z::shanichiSpring,   "春社日",       "春社日",     "春社日",     "Spring Shanichi"},
    {Z::hachijuhachiya,   "八十八夜",     "八十八夜",   "八十八夜",   "Hachijū-hachiya (88th night)"},
    {Z::nyubai,           "入梅",         "入梅",       "入梅",       "Nyūbai (rainy season)"},
    {Z::hangesho,         "半夏生",       "半夏生",     "半夏生",     "Hangeshō"},
    {Z::doyo,             "土用入り",     "入土用",     "入土用",     "Doyō begins"},
    {Z::doyoUshi,         "土用の丑の日", "土用丑日",   "土用丑日",   "Doyō Day of the Ox"},
    {Z::nihyakutoka,      "二百十日",     "二百十日",   "二百十日",   "210th day"},
    {Z::nihyakuhatsuka,   "二百二十日",   "二百二十日", "二百二十日", "220th day"},
    {Z::higanAutumnStart, "秋彼岸入り",   "秋彼岸始",   "秋彼岸始",   "Autumn Higan begins"},
    {Z::higanAutumnEnd,   "秋彼岸明け",   "秋彼岸終",   "秋彼岸终",   "Autumn Higan ends"},
    {Z::shanichiAutumn,   "秋社日",       "秋社日",     "秋社日",     "Autumn Shanichi"},
}};

using K = Kichijitsu;
constexpr std::array<Names<Kichijitsu>, 5> kichijitsuNames{{
    {K::tenshanichi,   "天赦日",     "天赦日",     "天赦日",     "Tenshanichi"},
    {K::ichiryuManbai, "一粒万倍日", "一粒萬倍日", "一粒万倍日", "Ichiryū-manbai-bi"},
    {K::toraNoHi,      "寅の日",     "寅日",       "寅日",       "Day of the Tiger"},
    {K::miNoHi,        "巳の日",     "巳日",       "巳日",       "Day of the Snake"},
    {K::tsuchinotoMi,  "己巳の日",   "己巳日",     "己巳日",     "Tsuchinoto-mi day"},
}};

static_assert(rowsFollowCases<&Names<Rokuyo>::key>(rokuyoNames));
static_assert(rowsFollowCases<&Names<Zassetsu>::key>(zassetsuNames));
static_assert(rowsFollowCases<&Names<Kichijitsu>::key>(kichijitsuNames));

template <class E, std::size_t N>
constexpr bool namesAreDistinct(const std::array<Names<E>, N>& names) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (names[i].ja == names[j].ja || names[i].other == names[j].other)
                return false;
        }
    }
    return true;
}
static_assert(namesAreDistinct(rokuyoNames) && namesAreDistinct(zassetsuNames) && namesAreDistinct(kichijitsuNames));

// A doyo period begins when the Sun reaches the longitude and ends the day before the term.
struct DoyoRow {
    double longitude;   // degrees
    SolarTerm endedBy;
};
constexpr std::array<DoyoRow, 4> doyoRows{{
    {297.0, SolarTerm::startOfSpring},
    {27.0, SolarTerm::startOfSummer},
    {117.0, SolarTerm::startOfAutumn},
    {207.0, SolarTerm::startOfWinter},
}};

constexpr ClosedRange searchableYears{1900, 2101};
constexpr int branchOx = 1;      // 丑
constexpr int branchTiger = 2;   // 寅
constexpr int branchSnake = 5;   // 巳
constexpr int stemTsuchinoe = 4; // 戊

[[nodiscard]] int dayPillar(std::int64_t dayNumber) noexcept
{
    return SexagenaryCycle::dayIndex(dayNumber);
}

[[nodiscard]] int dayBranch(std::int64_t dayNumber) noexcept
{
    return dayPillar(dayNumber) % 12;
}

struct DayRange {
    std::int64_t first;
    std::int64_t last;
};

[[nodiscard]] std::vector<DayRange> doyoPeriods(std::int64_t year) noexcept
{
    std::vector<DayRange> periods;
    for (const DoyoRow& row : doyoRows) {
        const auto first = japanDay(year, row.longitude);
        const auto end = japanDay(year, row.endedBy);
        if (first && end && *end - 1 >= *first)
            periods.push_back({*first, *end - 1});
    }
    return periods;
}

// (first day, month branch) of the solar months that begin in year - 1 and year, by day.
[[nodiscard]] std::vector<std::pair<std::int64_t, int>> sectionalMonthStarts(std::int64_t year) noexcept
{
    std::vector<std::pair<std::int64_t, int>> starts;
    for (const std::int64_t y : {year - 1, year}) {
        if (!searchableYears.contains(y))
            continue;
        for (const SolarTerm term : allCases<SolarTerm>) {
            if (!isMonthBoundary(term))
                continue;
            if (const auto day = japanDay(y, solarLongitude(term)))
                starts.emplace_back(*day, floorMod(rawValue(term) / 2 + 1, 12));
        }
    }
    std::ranges::sort(starts);
    return starts;
}

[[nodiscard]] std::optional<int> branchOn(const std::vector<std::pair<std::int64_t, int>>& starts,
                                          std::int64_t dayNumber) noexcept
{
    const auto after = std::ranges::upper_bound(starts, dayNumber, {}, &std::pair<std::int64_t, int>::first);
    if (after == starts.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

[[nodiscard]] std::optional<std::int64_t> plus(std::optional<std::int64_t> dayNumber, std::int64_t days) noexcept
{
    return dayNumber ? std::optional(*dayNumber + days) : std::nullopt;
}

} // namespace

std::string Era::textJa() const
{
    return std::string(nameJa) + (year == 1 ? std::string("元") : std::to_string(year)) + "年";
}

std::string Era::textEn() const
{
    return std::string(romaji) + " " + std::to_string(year);
}

std::string_view nameJa(Rokuyo rokuyo) noexcept { return rokuyoNames[static_cast<std::size_t>(rokuyo)].ja; }
std::string_view nameHant(Rokuyo rokuyo) noexcept { return rokuyoNames[static_cast<std::size_t>(rokuyo)].hant; }
std::string_view nameHans(Rokuyo rokuyo) noexcept { return rokuyoNames[static_cast<std::size_t>(rokuyo)].hans; }
std::string_view nameKo(Rokuyo rokuyo) noexcept { return rokuyoNames[static_cast<std::size_t>(rokuyo)].other; }
std::string_view romaji(Rokuyo rokuyo) noexcept { return rokuyoNames[static_cast<std::size_t>(rokuyo)].romaji; }
std::string_view nameJa(Zassetsu zassetsu) noexcept { return zassetsuNames[static_cast<std::size_t>(zassetsu)].ja; }
std::string_view nameHant(Zassetsu zassetsu) noexcept { return zassetsuNames[static_cast<std::size_t>(zassetsu)].hant; }
std::string_view nameHans(Zassetsu zassetsu) noexcept { return zassetsuNames[static_cast<std::size_t>(zassetsu)].hans; }
std::string_view nameEn(Zassetsu zassetsu) noexcept { return zassetsuNames[static_cast<std::size_t>(zassetsu)].other; }
std::string_view nameJa(Kichijitsu kichijitsu) noexcept { return kichijitsuNames[static_cast<std::size_t>(kichijitsu)].ja; }
std::string_view nameHant(Kichijitsu kichijitsu) noexcept { return kichijitsuNames[static_cast<std::size_t>(kichijitsu)].hant; }
std::string_view nameHans(Kichijitsu kichijitsu) noexcept { return kichijitsuNames[static_cast<std::size_t>(kichijitsu)].hans; }
std::string_view nameEn(Kichijitsu kichijitsu) noexcept { return kichijitsuNames[static_cast<std::size_t>(kichijitsu)].other; }

Rokuyo rokuyo(const LunarDate& date) noexcept
{
    // Each part reduced first, so that no sum can overflow.
    return static_cast<Rokuyo>((floorMod(date.month, 6) + floorMod(date.day, 6)) % 6);
}

std::optional<Rokuyo> rokuyo(CivilDate date)
{
    const auto [year, month, day] = date;
    if (!SolarTermCalculator::supportedYears.contains(year) || !date.dayNumber())
        return std::nullopt;
    try {
        // The calendar comes from the library's per-year memo.
        const LunarCalendar calendar(year, CalendarBasis::japan);
        const std::optional<LunarDate> lunar = calendar.lunarDate(month, day);
        return lunar ? std::optional(rokuyo(*lunar)) : std::nullopt;
    } catch (const CalendarCoreError&) {
        return std::nullopt;
    }
}

std::optional<Era> era(CivilDate date) noexcept
{
    const std::int64_t year = date.year;
    for (const EraStart& start : eraStarts) {
        if (start.firstDay <= date)
            return Era{start.nameJa, start.romaji, year - start.firstYear + 1};
    }
    return std::nullopt;
}

std::optional<std::int64_t> japanDay(std::int64_t year, double solarLongitude) noexcept
{
    if (!searchableYears.contains(year) || !std::isfinite(solarLongitude))
        return std::nullopt;
    const double julianDayTT = SolarTermCalculator::termJDE(year, solarLongitude);
    const CivilMoment tt = SolarTermCalculator::gregorian(julianDayTT);
    const double julianDayUT = julianDayTT - SolarTermCalculator::deltaT(tt.year, tt.month) / 86400.0;
    const double japanClock = julianDayUT + 0.375;   // UTC+9
    return static_cast<std::int64_t>(std::floor(japanClock + 0.5));
}

std::optional<std::int64_t> japanDay(std::int64_t year, SolarTerm term) noexcept
{
    if (!SolarTermCalculator::supportedYears.contains(year))
        return std::nullopt;
    return japanDay(year, solarLongitude(term));
}

std::int64_t nearestTsuchinoeDay(std::int64_t dayNumber)
{
    if (!civilDayNumbers.contains(dayNumber))
        throw CalendarCoreError::valueOutOfRange("day number", dayNumber, civilDayNumbers);
    const int stem = dayPillar(dayNumber) % 10;
    const int back = floorMod(stem - stemTsuchinoe, 10);   // to the previous or same 戊 day
    const int forward = (10 - back) % 10;                   // to the next one
    return forward < back ? dayNumber + forward : dayNumber - back;
}

std::optional<int> solarMonthBranch(CivilDate date) noexcept
{
    const std::int64_t year = date.year;
    if (!SolarTermCalculator::supportedYears.contains(year) || !date.dayNumber())
        return std::nullopt;
    return branchOn(sectionalMonthStarts(year), *date.dayNumber());
}

std::vector<Kichijitsu> kichijitsuKinds(std::int64_t dayIndex, std::int64_t monthBranch)
{
    const int pillar = floorMod(dayIndex, 60);
    const int branch = pillar % 12;
    const int season = floorMod(floorMod(monthBranch, 12) - 2, 12) / 3;   // 0 寅卯辰, 1 巳午未, 2 申酉戌, 3 亥子丑
    constexpr std::array<int, 4> tenshaPillars{14, 30, 44, 0};            // 戊寅 甲午 戊申 甲子
    std::vector<Kichijitsu> kinds;
    if (pillar == tenshaPillars[static_cast<std::size_t>(season)])
        kinds.push_back(Kichijitsu::tenshanichi);
    const auto& manbai = ichiryuManbaiBranches[static_cast<std::size_t>(floorMod(monthBranch, 12))];
    if (std::ranges::find(manbai, branch) != manbai.end())
        kinds.push_back(Kichijitsu::ichiryuManbai);
    if (branch == branchTiger)
        kinds.push_back(Kichijitsu::toraNoHi);
    else if (pillar == 5)   // 己巳 is named for itself, not also as a snake day
        kinds.push_back(Kichijitsu::tsuchinotoMi);
    else if (branch == branchSnake)
        kinds.push_back(Kichijitsu::miNoHi);
    return kinds;
}

ZassetsuTable zassetsuByDay(std::int64_t year)
{
    ZassetsuTable table;
    if (!SolarTermCalculator::supportedYears.contains(year))
        return table;
    // The start of spring is day 1 of the count to the 88th night and the 210th and 220th days.
    const auto spring = japanDay(year, SolarTerm::startOfSpring);
    Detail::addOn(table, plus(spring, -1), Zassetsu::setsubun);
    Detail::addOn(table, plus(spring, 87), Zassetsu::hachijuhachiya);
    Detail::addOn(table, plus(spring, 209), Zassetsu::nihyakutoka);
    Detail::addOn(table, plus(spring, 219), Zassetsu::nihyakuhatsuka);

    const auto equinox = japanDay(year, SolarTerm::springEquinox);
    Detail::addOn(table, plus(equinox, -3), Zassetsu::higanSpringStart);
    Detail::addOn(table, plus(equinox, 3), Zassetsu::higanSpringEnd);
    if (equinox)
        Detail::addOn(table, std::optional(nearestTsuchinoeDay(*equinox)), Zassetsu::shanichiSpring);

    const auto autumn = japanDay(year, SolarTerm::autumnEquinox);
    Detail::addOn(table, plus(autumn, -3), Zassetsu::higanAutumnStart);
    Detail::addOn(table, plus(autumn, 3), Zassetsu::higanAutumnEnd);
    if (autumn)
        Detail::addOn(table, std::optional(nearestTsuchinoeDay(*autumn)), Zassetsu::shanichiAutumn);

    Detail::addOn(table, japanDay(year, 80.0), Zassetsu::nyubai);
    Detail::addOn(table, japanDay(year, 100.0), Zassetsu::hangesho);

    for (const DayRange& period : doyoPeriods(year)) {
        table[period.first].push_back(Zassetsu::doyo);
        for (std::int64_t day = period.first; day <= period.last; ++day) {
            if (dayBranch(day) == branchOx)
                table[day].push_back(Zassetsu::doyoUshi);
        }
    }
    return table;
}

std::vector<Zassetsu> zassetsu(CivilDate date)
{
    return Detail::itemsOn<Zassetsu>(date, zassetsuByDay);
}

std::vector<Kichijitsu> kichijitsu(CivilDate date)
{
    const std::optional<int> branch = solarMonthBranch(date);
    if (!branch)
        return {};
    return kichijitsuKinds(dayPillar(*date.dayNumber()), *branch);
}

KichijitsuTable kichijitsuByDay(std::int64_t year)
{
    KichijitsuTable table;
    if (!SolarTermCalculator::supportedYears.contains(year))
        return table;
    const auto starts = sectionalMonthStarts(year);
    const std::int64_t last = Detail::daysFromCivil(year, 12, 31);
    for (std::int64_t day = Detail::daysFromCivil(year, 1, 1); day <= last; ++day) {
        const std::optional<int> branch = branchOn(starts, day);
        if (!branch)
            continue;
        std::vector<Kichijitsu> kinds = kichijitsuKinds(dayPillar(day), *branch);
        if (!kinds.empty())
            table.emplace(day, std::move(kinds));
    }
    return table;
}

} // namespace CalendarCore::JapaneseAlmanac

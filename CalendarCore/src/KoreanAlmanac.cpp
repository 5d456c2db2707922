#include "CalendarCore/KoreanAlmanac.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/LunarCalendar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "DayTable.h"

namespace CalendarCore::KoreanAlmanac {

namespace {

struct Names {
    std::string_view ko;
    std::string_view hant;
    std::string_view hans;
    std::string_view en;
};

// In case order. The parentheses are the full-width U+FF08 and U+FF09.
constexpr std::array<Names, 12> festivalNames{{
    {"설날",       "설날（春節）", "설날（春节）", "Seollal"},
    {"정월대보름", "正月大滿月",   "正月大满月",   "Jeongwol Daeboreum"},
    {"한식",       "寒食",         "寒食",         "Hansik"},
    {"단오",       "端午",         "端午",         "Dano"},
    {"유두",       "流頭",         "流头",         "Yudu"},
    {"초복",       "初伏",         "初伏",         "Chobok"},
    {"중복",       "中伏",         "中伏",         "Jungbok"},
    {"말복",       "末伏",         "末伏",         "Malbok"},
    {"칠석",       "七夕",         "七夕",         "Chilseok"},
    {"백중",       "百中",         "百中",         "Baekjung"},
    {"추석",       "秋夕（中秋）", "秋夕（中秋）", "Chuseok"},
    {"동지",       "冬至",         "冬至",         "Dongji"},
}};

constexpr std::array lunarFestivals{Festival::seollal, Festival::jeongwolDaeboreum, Festival::dano,   Festival::yudu,
                                    Festival::chilseok, Festival::baekjung,         Festival::chuseok};

constexpr bool lunarDatesAreDistinct() noexcept
{
    for (std::size_t i = 0; i < lunarFestivals.size(); ++i) {
        const auto a = static_cast<std::size_t>(lunarFestivals[i]);
        if (lunarFestivalMonths[a] == 0)
            return false;
        for (std::size_t j = i + 1; j < lunarFestivals.size(); ++j) {
            const auto b = static_cast<std::size_t>(lunarFestivals[j]);
            if (lunarFestivalMonths[a] == lunarFestivalMonths[b] && lunarFestivalDays[a] == lunarFestivalDays[b])
                return false;
        }
    }
    return true;
}
static_assert(lunarDatesAreDistinct());

constexpr int stemGyeong = 6;   // 庚

} // namespace

std::string_view nameKo(Festival festival) noexcept { return festivalNames[static_cast<std::size_t>(festival)].ko; }
std::string_view nameHant(Festival festival) noexcept { return festivalNames[static_cast<std::size_t>(festival)].hant; }
std::string_view nameHans(Festival festival) noexcept { return festivalNames[static_cast<std::size_t>(festival)].hans; }
std::string_view nameEn(Festival festival) noexcept { return festivalNames[static_cast<std::size_t>(festival)].en; }

bool isSonEomneunNal(CivilDate date)
{
    const auto [year, month, day] = date;
    if (!SolarTermCalculator::supportedYears.contains(year) || !date.dayNumber())
        return false;
    try {
        const LunarCalendar calendar(year, CalendarBasis::korea);   // from the per-year memo
        const std::optional<LunarDate> lunar = calendar.lunarDate(month, day);
        return lunar && isSonEomneunNal(lunar->day);
    } catch (const CalendarCoreError&) {
        return false;
    }
}

std::optional<std::int64_t> koreaTermDay(std::int64_t year, SolarTerm term) noexcept
{
    try {
        const CivilMoment instant = SolarTermCalculator::civilInstant(year, term, CalendarBasis::korea);
        return *instant.date().dayNumber();
    } catch (const CalendarCoreError&) {
        return std::nullopt;
    }
}

std::int64_t gyeongDay(std::int64_t onOrAfter, std::int64_t ordinal)
{
    if (!civilDayNumbers.contains(onOrAfter))
        throw CalendarCoreError::valueOutOfRange("day number", onOrAfter, civilDayNumbers);
    if (!gyeongOrdinals.contains(ordinal))
        throw CalendarCoreError::valueOutOfRange("ordinal", ordinal, gyeongOrdinals);
    const int stem = SexagenaryCycle::dayIndex(onOrAfter) % 10;
    const std::int64_t first = onOrAfter + (stem <= stemGyeong ? stemGyeong - stem : 10 + stemGyeong - stem);
    return first + 10 * (ordinal - 1);
}

FestivalTable festivalsByDay(std::int64_t year)
{
    FestivalTable table;
    if (!SolarTermCalculator::supportedYears.contains(year))
        return table;
    std::optional<LunarCalendar> calendar;
    try {
        calendar.emplace(year, CalendarBasis::korea);   // from the per-year memo
    } catch (const CalendarCoreError&) {
        return table;
    }

    const std::int64_t last = Detail::daysFromCivil(year, 12, 31);
    for (std::int64_t day = Detail::daysFromCivil(year, 1, 1); day <= last; ++day) {
        const std::optional<LunarDate> lunar = calendar->table().lunarDate(day);
        if (!lunar || lunar->isLeap)
            continue;
        for (const Festival festival : lunarFestivals) {
            const auto position = static_cast<std::size_t>(festival);
            if (lunar->month == lunarFestivalMonths[position] && lunar->day == lunarFestivalDays[position])
                table[day].push_back(festival);
        }
    }

    Detail::addOn(table, koreaTermDay(year, SolarTerm::winterSolstice), Festival::dongji);
    if (const auto previousSolstice = koreaTermDay(year - 1, SolarTerm::winterSolstice))
        Detail::addOn(table, *previousSolstice + 105, Festival::hansik);
    const auto summerSolstice = koreaTermDay(year, SolarTerm::summerSolstice);
    const auto startOfAutumn = koreaTermDay(year, SolarTerm::startOfAutumn);
    if (summerSolstice && startOfAutumn) {
        Detail::addOn(table, gyeongDay(*summerSolstice, 3), Festival::chobok);
        Detail::addOn(table, gyeongDay(*summerSolstice, 4), Festival::jungbok);
        Detail::addOn(table, gyeongDay(*startOfAutumn, 1), Festival::malbok);
    }
    return table;
}

std::vector<Festival> festivals(CivilDate date)
{
    return Detail::itemsOn<Festival>(date, festivalsByDay);
}

} // namespace CalendarCore::KoreanAlmanac

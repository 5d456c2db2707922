#include "CalendarGrid/MonthGrid.h"

#include "Foundation/LocalAlmanac.h"
#include "Foundation/LocalAlmanacCache.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/ScriptConversion.h"
#include "Foundation/SolarTermNames.h"
#include "Foundation/Subslot.h"
#include "Holidays/HolidayStrings.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/LunarCalendar.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/TraditionalFestival.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <QLocale>

#include <algorithm>

namespace VeltraneUI::MonthGrid {

namespace {

std::string simplifiedLabel(const std::string& label)
{
    if (const auto word = CalendarCore::YongshiVocabulary::term(label))
        return std::string(word->zhHans);
    return ScriptConversion::simplified(label);
}

// Chinese and English show the calendar's own cell label; Japanese and Korean count in digits.
std::string localizedLunarLabel(const CalendarCore::LunarDate& date, Language language)
{
    switch (language) {
    case Language::zhHans: return simplifiedLabel(CalendarCore::Almanac::lunarCellLabel(date));
    case Language::zhHant:
    case Language::zhHK:
    case Language::en: return CalendarCore::Almanac::lunarCellLabel(date);
    case Language::ja:
    case Language::ko: break;
    }
    if (date.day != 1)
        return std::to_string(date.day);
    static constexpr LocalizedText monthStart{"{}月", {}, "{}月", "M{}", "{}月", "{}월"};
    static constexpr LocalizedText leapMonthStart{"閏{}月", {}, "闰{}月", "Leap M{}", "閏{}月", "윤{}월"};
    return fillIn((date.isLeap ? leapMonthStart : monthStart)(language), std::to_string(date.month));
}

struct LunarTexts {
    std::optional<std::string> month;   // on the first day of a lunar month
    std::optional<std::string> day;     // on every other day
};

LunarTexts lunarTexts(const CivilDate& date, Language language, CalendarCore::CalendarBasis basis)
{
    const CalendarCore::LunarCalendar* calendar = LunarLookup::shared(basis).calendar(date.year);
    if (!calendar)
        return {};
    const auto lunar = calendar->lunarDate(date.month, date.day);
    if (!lunar)
        return {};
    std::string label = localizedLunarLabel(*lunar, language);
    if (lunar->day == 1)
        return {std::move(label), std::nullopt};
    // Under the Japanese reckoning every other day shows its rokuyo.
    if (const auto rokuyo = LocalAlmanac::rokuyoLabel(*lunar, basis, language))
        return {std::nullopt, std::string(*rokuyo)};
    return {std::nullopt, std::move(label)};
}

std::optional<std::string> present(std::string_view text)
{
    return std::string(text);
}

constexpr std::string_view openGloss = "（";   // U+FF08

// The festival or regional almanac day a cell names; the Chinese festivals are named in Chinese in
// every language.
std::optional<std::string> festivalText(const CivilDate& date, Language language, CalendarCore::CalendarBasis basis)
{
    switch (basis) {
    case CalendarCore::CalendarBasis::china: {
        const auto festival = CalendarCore::traditionalFestivalOn(date, true, basis);
        if (!festival)
            return std::nullopt;
        return present(language == Language::zhHans ? CalendarCore::nameHans(*festival) : CalendarCore::nameHant(*festival));
    }
    case CalendarCore::CalendarBasis::japan: {
        const auto days = LocalAlmanacCache::shared().zassetsu(date.year, date.month, date.day);
        if (days.empty())
            return std::nullopt;
        return present(LocalAlmanac::zassetsuName(days.front(), language));
    }
    case CalendarCore::CalendarBasis::korea: {
        const auto festivals = LocalAlmanacCache::shared().koreanFestivals(date.year, date.month, date.day);
        if (festivals.empty())
            return std::nullopt;
        // Only the name: a gloss in full-width parentheses does not fit a cell.
        const std::string_view name = LocalAlmanac::koreanFestivalName(festivals.front(), language);
        std::size_t start = 0;
        while (start < name.size()) {
            const std::size_t cut = std::min(name.find(openGloss, start), name.size());
            if (cut > start)
                return present(name.substr(start, cut - start));
            start = cut + openGloss.size();
        }
        return std::string();
    }
    }
    return std::nullopt;
}

} // namespace

int leadingDays(int weekdayOfFirst, int firstWeekday) noexcept
{
    return CalendarCore::floorMod(std::int64_t{weekdayOfFirst} - (firstWeekday - 1), 7);
}

int systemFirstWeekday()
{
    // Qt numbers Monday 1 ... Sunday 7.
    return static_cast<int>(QLocale::system().firstDayOfWeek()) % 7 + 1;
}

int firstWeekday(AppPreferences::FirstWeekday preference)
{
    switch (preference) {
    case AppPreferences::FirstWeekday::sunday: return 1;
    case AppPreferences::FirstWeekday::monday: return 2;
    case AppPreferences::FirstWeekday::system: break;
    }
    return systemFirstWeekday();
}

std::optional<std::string> termText(CalendarCore::SolarTerm term, DesignTokens::Region region, Language language)
{
    using CalendarCore::SolarTerm;
    if (region == DesignTokens::Region::intl) {
        constexpr std::array<std::pair<SolarTerm, std::string_view>, 4> seasons{{
            {SolarTerm::springEquinox, "Spring"},
            {SolarTerm::summerSolstice, "Summer"},
            {SolarTerm::autumnEquinox, "Autumn"},
            {SolarTerm::winterSolstice, "Winter"},
        }};
        const auto season = std::ranges::find(seasons, term, &std::pair<SolarTerm, std::string_view>::first);
        if (season == seasons.end())
            return std::nullopt;
        if (language == Language::en)
            return present(season->second);
    }
    // An English cell keeps the traditional Chinese name.
    return present(solarTermName(term, language == Language::en ? Language::zhHant : language));
}

MonthCell makeCell(std::int64_t dayNumber, CellMonth month, const CellInputs& inputs)
{
    const auto& [region, language, basis, preferences, density, holidays] = inputs;
    const CivilDate civil = CivilDate::fromDayNumber(dayNumber).value_or(CivilDate{});
    MonthCell cell;
    cell.year = civil.year;
    cell.month = civil.month;
    cell.day = civil.day;
    cell.inMonth = month == CellMonth::shown;

    const auto term = CalendarCore::SolarTermCalculator::term(civil, basis);
    const std::optional<std::string> termLabel = term ? termText(*term, region, language) : std::nullopt;
    std::optional<std::string> festivalLabel;
    LunarTexts lunar;
    if (region == DesignTokens::Region::cn) {
        festivalLabel = festivalText(civil, language, basis);
        if (CalendarCore::SolarTermCalculator::supportedYears.contains(civil.year))
            lunar = lunarTexts(civil, language, basis);
    }

    cell.secondary = Subslot::pick(termLabel, festivalLabel, lunar.month, lunar.day, preferences);
    if (cell.secondary) {
        cell.secondaryIsTerm = cell.secondary == termLabel;
        if (cell.secondaryIsTerm)
            cell.secondaryKind = MonthCell::SecondaryKind::solarTerm;
        else if (cell.secondary == festivalLabel)
            cell.secondaryKind = MonthCell::SecondaryKind::festival;
        else if (cell.secondary == lunar.month)
            cell.secondaryKind = MonthCell::SecondaryKind::lunarMonth;
        else
            cell.secondaryKind = MonthCell::SecondaryKind::lunarDay;
    }

    if (holidays) {
        if (const auto mark = holidays(civil)) {
            const HolidayStrings strings(language);
            cell.badge = std::string(strings.badge(mark->kind));
            cell.badgeKind = mark->kind;
            cell.badgeNote = strings.line(*mark, civil);
        }
    }
    if (const auto events = density.find(civil); events != density.end())
        cell.eventCount = events->second;
    return cell;
}

std::vector<MonthCell> cells(const MonthInputs& inputs)
{
    const auto& [year, month, firstWeekday, cellInputs] = inputs;
    if (month < 1 || month > 12 || !CivilDate{year, month, 1}.dayNumber())
        return {};
    const std::int64_t first = *CivilDate{year, month, 1}.dayNumber();   // checked above
    const int leading = leadingDays(CalendarCore::weekdayOf(first), firstWeekday.value_or(systemFirstWeekday()));
    const int length = CalendarCore::daysInMonth(year, month);
    std::vector<MonthCell> list;
    list.reserve(fixedCellCount);
    for (int offset = -leading; offset < fixedCellCount - leading; ++offset) {
        const CellMonth cellMonth = offset >= 0 && offset < length ? CellMonth::shown : CellMonth::adjacent;
        list.push_back(makeCell(first + offset, cellMonth, cellInputs));
    }
    return list;
}

} // namespace VeltraneUI::MonthGrid

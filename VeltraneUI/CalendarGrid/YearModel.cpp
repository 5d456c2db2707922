#include "CalendarGrid/YearModel.h"

#include "CalendarGrid/MonthGrid.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/SolarTermNames.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SolarTerm.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <algorithm>
#include <charconv>

namespace VeltraneUI::YearModel {

namespace {

constexpr int sunday = 1;

} // namespace

AppPreferences miniMonthPreferences() noexcept
{
    AppPreferences preferences;
    preferences.showLunarDay = false;
    preferences.showFestivalAbbr = false;
    return preferences;
}

std::vector<MonthCell> miniMonth(std::int64_t year, std::int64_t month, DesignTokens::Region region, Language language,
                                 CalendarCore::CalendarBasis basis)
{
    return MonthGrid::cells({
        .year = year,
        .month = month,
        .firstWeekday = sunday,
        .cell = {.region = region, .language = language, .basis = basis, .preferences = miniMonthPreferences()},
    });
}

MiniMonths miniMonths(std::int64_t year, DesignTokens::Region region, Language language, CalendarCore::CalendarBasis basis)
{
    MiniMonths months;
    for (std::size_t i = 0; i < months.size(); ++i)
        months[i] = miniMonth(year, static_cast<std::int64_t>(i) + 1, region, language, basis);
    return months;
}

std::vector<TermEntry> solarTerms(std::int64_t year, Language language, CalendarCore::CalendarBasis basis)
{
    std::vector<TermEntry> list;
    if (year < 1901 || year > 2100)
        return list;
    for (const CalendarCore::SolarTerm term : CalendarCore::EnumTraits<CalendarCore::SolarTerm>::allCases) {
        CivilDate date;
        try {
            date = CalendarCore::SolarTermCalculator::date(year, term, basis);
        } catch (const CalendarCore::CalendarCoreError&) {
            continue;
        }
        list.push_back({std::string(solarTermName(term, language)), date});
    }
    std::ranges::stable_sort(list, {}, &TermEntry::date);
    return list;
}

std::string cardTitle(std::int64_t month, Language language)
{
    return Labels{language}.monthLabel(month);
}

std::string_view termsTitle(Language language) noexcept
{
    static constexpr LocalizedText title{"本年節氣", {}, "本年节气", "Solar terms this year", "今年の二十四節気",
                                         "올해 절기"};
    return title(language);
}

std::string termDateText(const CivilDate& date)
{
    return std::to_string(date.month) + "/" + std::to_string(date.day);
}

std::string edgeNote(std::int64_t year, Language language)
{
    static constexpr LocalizedText note{"{} 年為支援範圍的邊界（1901–2100）。", {}, "{} 年为支持范围的边界（1901–2100）。",
                                        "{} is the edge of the supported range (1901–2100).",
                                        "{}年は対応範囲（1901–2100）の端です。", "{}년은 지원 범위(1901–2100)의 경계입니다."};
    return fillIn(note(language), std::to_string(year));
}

} // namespace VeltraneUI::YearModel
